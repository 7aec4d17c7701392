// Lower limits L of the one-sided confidence interval [L, 1] for a binomial
// proportion, from x successes in n trials: by the beta quantiles of
// stats/distribution_functions.h (Jeffreys, Clopper-Pearson) and by closed
// formulas in the normal critical value z of the tail probability alpha
// (Wald, score, second order).
#ifndef ORTAVIN_STATS_LOWER_CONFIDENCE_LIMITS_H
#define ORTAVIN_STATS_LOWER_CONFIDENCE_LIMITS_H

#include <cstdint>

// The closed formulas at tail probability alpha. Each gives 0 when x is 0 or
// the formula falls below 0, and -1 when alpha <= 0, alpha >= 1, x > n, x < 0
// or n = 0; a negative radicand leaves the limit not a number.

// Wald: p - z sqrt(p (1 - p) / n), with p = x / n.
double lower_limit_wald(std::int32_t x, std::int32_t n, double alpha);

// Wilson score: (x + z^2 / 2 - z sqrt(n) sqrt(z^2 / (4n) + p (1 - p))) / (n + z^2).
double lower_limit_score(std::int32_t x, std::int32_t n, double alpha);

// Second-order corrected: the score centre with z^2 / 3 + 1/6 in place of
// z^2 / 2, and a spread corrected by terms of order 1 / n.
double lower_limit_second_order(std::int32_t x, std::int32_t n, double alpha);

struct lower_limits {
    double jeffreys;        // the alpha-quantile of beta(x + 1/2, n - x + 1/2)
    double wald;
    double score;
    double second_order;
    double clopper_pearson; // the alpha-quantile of beta(x, n - x + 1)
};

// The five lower limits at the confidence level, alpha = 1 - confidence, for
// 1 <= x <= n. At a confidence of exactly 0 or 1 the closed formulas give -1.
lower_limits one_sided_lower_limits(std::int32_t x, std::int32_t n, double confidence);

#endif
