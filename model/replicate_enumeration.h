// The multiple-step method: replicates are typed one after another until the
// call is decided or ns replicates have been typed. Every sequence of outcomes is
// enumerated up to its stop, giving the expected number of replicates typed and
// the probability of a correct call, for a heterozygote and for a homozygote.
#ifndef ORTAVIN_MODEL_REPLICATE_ENUMERATION_H
#define ORTAVIN_MODEL_REPLICATE_ENUMERATION_H

#include <cstdint>

enum { REPLICATE_OUTCOMES_SIZE = 100 };

struct replicate_enumeration_record {
    std::int32_t ms; // a count that reaches ms is confirmed
    std::int32_t ns; // the greatest number of replicates typed
    double R1;       // a heterozygote replicate shows both alleles
    double R2;       // a homozygote replicate shows no false allele
    // Outcome of each replicate of the sequence being enumerated, replicate 1 at index 0.
    // Heterozygote: 0 only the first allele, 1 both, 2 only the second.
    // Homozygote: 0 no false allele, 1 a false allele.
    std::int8_t het_outcomes[REPLICATE_OUTCOMES_SIZE];
    std::int8_t hom_outcomes[REPLICATE_OUTCOMES_SIZE];
    double het_expected_replicates;
    double het_reliability;
    double hom_expected_replicates;
    double hom_reliability;
};

// The one record of the program; zero at start, reset by the caller for every run.
extern replicate_enumeration_record replicate_enumeration;

// Prepares the record for a run: every outcome code 0, R1 and R2 set, the four
// sums 0. ms and ns are left as the caller has set them.
void reset_replicate_enumeration(double r1, double r2);

// Enumerate the sequences that extend the outcomes below depth; run with depth 0.
void enumerate_heterozygote(std::int32_t depth);
void enumerate_homozygote(std::int32_t depth);

#endif
