#include "tests/reference/threshold_reference.h"

#include "tests/reference/correct_call_reference.h"

const trial_probability REFERENCE_E1_MULTINOMIAL = {reference_prob_e1_multinomial, nullptr};
const trial_probability REFERENCE_E1_BINOMIAL = {reference_prob_e1_binomial, nullptr};
const trial_probability REFERENCE_E2_HOMOZYGOTE = {reference_prob_e2, nullptr};
