/*
 * Adapts the three term-by-term sums to the signature the threshold searches call. Each lambda
 * captures nothing and forwards m, n and r unchanged, so a search can run on the reference sums
 * alone.
 */
#include "tests/reference/threshold_reference.h"

#include <cstdint>

#include "tests/reference/correct_call_reference.h"

// The reference forms keep nothing between calls: the workspace is not used.
const trial_probability REFERENCE_E1_MULTINOMIAL = {
    [](model_workspace &, std::int32_t m, std::int32_t n, double r) { return reference_prob_e1_multinomial(m, n, r); },
    nullptr};
const trial_probability REFERENCE_E1_BINOMIAL = {
    [](model_workspace &, std::int32_t m, std::int32_t n, double r) { return reference_prob_e1_binomial(m, n, r); },
    nullptr};
const trial_probability REFERENCE_E2_HOMOZYGOTE = {
    [](model_workspace &, std::int32_t m, std::int32_t n, double r) { return reference_prob_e2(m, n, r); }, nullptr};
