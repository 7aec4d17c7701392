// Estimates of the correct-call probabilities that cost a fraction of the
// probabilities themselves and lie within a known distance of them.
#ifndef ORTAVIN_MODEL_CORRECT_CALL_ESTIMATES_H
#define ORTAVIN_MODEL_CORRECT_CALL_ESTIMATES_H

#include <cstdint>

// Every estimate differs from the probability it estimates (the same double the
// functions of correct_call_probabilities.h return) by less than this.
const double CORRECT_CALL_ESTIMATE_ERROR = 1e-10;

// Estimates of prob_e1_multinomial, prob_e1_binomial and prob_e2, with their
// arguments in the same order; 0 wherever the probability is 0 for being
// outside its domain.
double estimate_prob_e1_multinomial(std::int32_t n, std::int32_t m, double r1);
double estimate_prob_e1_binomial(std::int32_t m, std::int32_t n, double r1);
double estimate_prob_e2(std::int32_t m, std::int32_t n, double r2);

#endif
