// The multiple-step enumeration in its reference form, step by step as the
// method is stated: a record holds the run's ms, ns and probability, the outcome
// codes of the sequence being enumerated and the two sums, and the probability
// and counts of the sequence are formed afresh from its codes at every stop
// test. It uses no tails, no running product and no skipping of subtrees of
// probability 0: the yardstick for the fast enumeration.
#ifndef ORTAVIN_TESTS_REFERENCE_REPLICATE_ENUMERATION_REFERENCE_H
#define ORTAVIN_TESTS_REFERENCE_REPLICATE_ENUMERATION_REFERENCE_H

#include <cstdint>

#include "model/replicate_enumeration.h"

genotype_sums reference_enumerate_heterozygote(std::int32_t ms, std::int32_t ns, double r1,
                                               outcome_prefix prefix = {});
genotype_sums reference_enumerate_homozygote(std::int32_t ms, std::int32_t ns, double r2,
                                             outcome_prefix prefix = {});

#endif
