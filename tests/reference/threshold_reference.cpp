#include "tests/reference/threshold_reference.h"

#include "tests/reference/correct_call_reference.h"

static double reference_prob_e1_multinomial_of_approach(std::int32_t m, std::int32_t n, double r)
{
    return reference_prob_e1_multinomial(n, m, r);
}

const trial_probability REFERENCE_E1_THREE_OUTCOMES = {reference_prob_e1_multinomial_of_approach, nullptr};
const trial_probability REFERENCE_E1_EQUATION4 = {reference_prob_e1_binomial, nullptr};
const trial_probability REFERENCE_E2_HOMOZYGOTE = {reference_prob_e2, nullptr};
