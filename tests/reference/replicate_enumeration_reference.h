// The multiple-step enumeration transcribed step by step, the probability and the
// counts of the sequence formed afresh from its outcome codes at every stop test:
// the yardstick for the fast enumeration. Works on the same record.
#ifndef ORTAVIN_TESTS_REFERENCE_REPLICATE_ENUMERATION_REFERENCE_H
#define ORTAVIN_TESTS_REFERENCE_REPLICATE_ENUMERATION_REFERENCE_H

#include <cstdint>

void reference_enumerate_heterozygote(std::int32_t depth);
void reference_enumerate_homozygote(std::int32_t depth);

#endif
