// The correct-call probabilities in their reference form, term by term, every
// coefficient and power formed afresh for each term: the yardstick for the
// tabulated forms.
#ifndef ORTAVIN_TESTS_REFERENCE_CORRECT_CALL_REFERENCE_H
#define ORTAVIN_TESTS_REFERENCE_CORRECT_CALL_REFERENCE_H

#include <cstdint>

double reference_prob_e1_multinomial(std::int32_t m, std::int32_t n, double r1);
double reference_prob_e1_binomial(std::int32_t m, std::int32_t n, double r1);
double reference_prob_e2(std::int32_t m, std::int32_t n, double r2);

#endif
