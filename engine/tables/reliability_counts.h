// The successes and replicates that R1 and R2 are estimated from, for all loci
// together, for each locus and for each sample.
//
//   R1: over the heterozygous sample-loci (genotype a, b), an amplified
//       replicate is a success when it shows both a and b.
//   R2: over the homozygous sample-loci (genotype a), an amplified replicate is
//       a success when it shows no allele other than a.
//
// Failed replicates are counted apart and used for neither.
#ifndef ORTAVIN_ENGINE_TABLES_RELIABILITY_COUNTS_H
#define ORTAVIN_ENGINE_TABLES_RELIABILITY_COUNTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tables/replicate_tally.h"

// x successes in n replicates.
struct success_count {
    std::int64_t successes = 0;
    std::int64_t replicates = 0;
};

// The counts of a group of sample-loci: all of them, a locus's or a sample's.
struct group_counts {
    std::string name;
    success_count r1;                     // replicates of heterozygotes
    success_count r2;                     // replicates of homozygotes
    std::int64_t heterozygous = 0;        // sample-loci compared with a heterozygous genotype
    std::int64_t homozygous = 0;          // and with a homozygous one
    std::int64_t left_out = 0;            // sample-loci without a genotype
    std::int64_t left_out_replicates = 0; // amplified replicates of those
    std::int64_t failed = 0;              // replicates that failed to amplify
};

// A sample-locus that has no genotype to compare with, and why.
struct left_out_sample_locus {
    std::string sample;
    std::string locus;
    std::string reason;
};

// "all" for every locus together, then each locus and each sample in the order
// it first shows.
struct pilot_counts {
    group_counts all;
    std::vector<group_counts> loci;
    std::vector<group_counts> samples;
    std::vector<left_out_sample_locus> left_out;
    std::int64_t reference_unseen = 0; // sample-loci none of whose replicates shows an allele of the reference
};

// The counts of every sample-locus of the tally, against the reference
// genotypes (with_reference) or the consensus. With failed_only, only the
// groups, their failed replicates and reference_unseen: all a joint fit
// keeps of the counts, without a consensus formed for every sample-locus.
pilot_counts count_successes(const replicate_tally &tally, bool with_reference, bool failed_only = false);

#endif
