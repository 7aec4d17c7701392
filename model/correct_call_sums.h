// What the sources of the correct-call probabilities share among themselves
// (model/correct_call_probabilities.h is the interface): their domain and the
// sums over powers supplied by the caller, so
// that one loop forms the terms, in one order, both for the probabilities
// (powers correctly rounded) and for their estimates (powers by multiplication).
#ifndef ORTAVIN_MODEL_CORRECT_CALL_SUMS_H
#define ORTAVIN_MODEL_CORRECT_CALL_SUMS_H

#include <cstdint>

#include "model/correct_call_coefficients.h"

// The domain shared by the correct-call probabilities, tested in this order:
// n >= 1, 0 <= r <= 1 and m <= n. Outside it each of them is 0.
bool outside_correct_call_domain(std::int32_t m, std::int32_t n, double r);

// powers[e] = power_or_one(base, e) for e = 0..max_n.
void form_powers(double base, std::int32_t max_n, double *powers);

// The three-outcome sum of P(E1) for 1 <= n <= 100 from the coefficients of n,
// with base_powers[e] standing for (0.5 - 0.5 r1)^e and r1_powers[e] for r1^e,
// e = 0..n.
double multinomial_sum_of_powers(std::int32_t m, std::int32_t n, const double *coefficients,
                                 const double *base_powers, const double *r1_powers);

// The binomial upper tail from first (0 <= first <= n <= 100) from the
// coefficients of n, with q_powers[e] standing for (1 - r)^e, e = 0..n - first,
// and r_powers[k] for r^k, k = first..n.
double binomial_tail_sum_of_powers(std::int32_t first, std::int32_t n, const double *coefficients,
                                   const double *q_powers, const double *r_powers);

#endif
