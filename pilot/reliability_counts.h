// The successes and replicates that R1 and R2 are estimated from, for all loci
// together and for each locus.
//
//   R1: over the heterozygous sample-loci (genotype a, b), an amplified
//       replicate is a success when it shows both a and b.
//   R2: over the homozygous sample-loci (genotype a), an amplified replicate is
//       a success when it shows no allele other than a.
//
// Failed replicates are counted apart and used for neither.
#ifndef ORTAVIN_PILOT_RELIABILITY_COUNTS_H
#define ORTAVIN_PILOT_RELIABILITY_COUNTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "pilot/pilot_files.h"
#include "pilot/sample_genotypes.h"

// x successes in n replicates.
struct success_count {
    std::int64_t successes = 0;
    std::int64_t replicates = 0;
};

struct locus_counts {
    std::string locus;
    success_count r1;                     // replicates of heterozygotes
    success_count r2;                     // replicates of homozygotes
    std::int64_t heterozygous = 0;        // sample-loci compared with a heterozygous genotype
    std::int64_t homozygous = 0;          // and with a homozygous one
    std::int64_t left_out = 0;            // sample-loci without a genotype
    std::int64_t left_out_replicates = 0; // amplified replicates of those
    std::int64_t failed = 0;              // replicates that failed to amplify
};

// "all" for every locus together, then each locus in the order it first shows.
struct pilot_counts {
    locus_counts all;
    std::vector<locus_counts> loci;
};

// True when a replicate showing shown counts as a success against genotype.
bool replicate_success(const allele_set &genotype, const allele_set &shown);

pilot_counts count_successes(const pilot_replicates &replicates, const sample_genotypes &genotypes);

#endif
