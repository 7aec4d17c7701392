// One run of the multiple-step enumeration on the shared record, as the programs
// make it, with any pair of enumerations: the fast walk, the step-by-step
// transcription or the class-counted sums.
#ifndef ORTAVIN_TESTS_REFERENCE_ENUMERATION_RUN_H
#define ORTAVIN_TESTS_REFERENCE_ENUMERATION_RUN_H

#include <cstdint>

struct enumeration_sums {
    double het_expected_replicates, het_reliability, hom_expected_replicates, hom_reliability;
};

typedef void (*enumeration_from)(std::int32_t depth);

// The fast walk and the step-by-step transcription, each as a pair.
extern const enumeration_from FAST_WALK[2];
extern const enumeration_from TRANSCRIPTION[2];

// Resets the record for ms, ns, r1 and r2, with the outcome codes below depth
// taken from the prefixes, runs enumeration[0] (heterozygote) and then
// enumeration[1] (homozygote) from depth, and returns the four sums.
enumeration_sums run_enumeration(const enumeration_from enumeration[2], std::int32_t ms, std::int32_t ns,
                                 double r1, double r2, std::int32_t depth = 0,
                                 const std::int8_t *het_prefix = nullptr,
                                 const std::int8_t *hom_prefix = nullptr);

#endif
