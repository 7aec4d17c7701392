// The genotype each replicate of a sample at a locus is compared with: the one
// the reference file gives, or else the consensus of the sample's replicates.
#ifndef ORTAVIN_PILOT_SAMPLE_GENOTYPES_H
#define ORTAVIN_PILOT_SAMPLE_GENOTYPES_H

#include <string>
#include <vector>

#include "pilot/pilot_files.h"

// A sample-locus that has no genotype to compare with, and why.
struct left_out_sample_locus {
    std::string sample;
    std::string locus;
    std::string reason;
};

// The genotype of each sample-locus, in the order of pilot_replicates, empty for
// one that is left out.
struct sample_genotypes {
    std::vector<allele_set> genotypes;
    std::vector<left_out_sample_locus> left_out;
};

// The consensus of one sample-locus: the alleles that show in at least two of
// its amplified replicates, in the order they first show. Empty, with the reason
// set, when no allele shows in two replicates or more than two alleles do.
allele_set consensus_genotype(const sample_locus &replicates, std::string &reason);

// The consensus genotype of every sample-locus.
sample_genotypes consensus_genotypes(const pilot_replicates &replicates);

// The reference genotype of every sample-locus; genotypes of sample-loci that
// have no replicates are not used. False when a sample-locus has none, with a
// message naming the replicates file and the line of its first replicate.
bool reference_genotypes(const pilot_replicates &replicates, const std::string &replicates_path,
                         const std::vector<reference_genotype> &reference, const std::string &reference_path,
                         sample_genotypes &genotypes, std::string &error);

#endif
