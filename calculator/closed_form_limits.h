// Lower limits L of the one-sided confidence interval [L, 1] for a binomial
// proportion, x successes in n trials, by closed formulas in the normal
// critical value z of the tail probability alpha.
#ifndef ORTAVIN_CALCULATOR_CLOSED_FORM_LIMITS_H
#define ORTAVIN_CALCULATOR_CLOSED_FORM_LIMITS_H

#include <cstdint>

// Each gives 0 when x is 0 or the formula falls below 0, and -1 when
// alpha <= 0, alpha >= 1, x > n, x < 0 or n = 0.

// Wald: p - z sqrt(p (1 - p) / n), with p = x / n.
double lower_limit_wald(std::int32_t x, std::int32_t n, double alpha);

// Wilson score: (x + z^2 / 2 - z sqrt(n) sqrt(z^2 / (4n) + p (1 - p))) / (n + z^2).
double lower_limit_score(std::int32_t x, std::int32_t n, double alpha);

// Second-order corrected: the score centre with z^2 / 3 + 1/6 in place of
// z^2 / 2, and a spread corrected by terms of order 1 / n.
double lower_limit_second_order(std::int32_t x, std::int32_t n, double alpha);

#endif
