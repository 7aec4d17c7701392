// Lower limits L of the one-sided confidence interval [L, 1] for a binomial
// proportion, from x successes in n trials (0 <= x <= n, n >= 1), at a
// confidence level c in [0, 1]: P(the interval holds the proportion) is about
// c, so a level below 1/2 gives a limit above x / n.
//
// Each limit is the double whose five decimals are the exact limit's:
// computed in doubles, and where a rounding boundary of the fifth decimal lies
// within the computation's error bound, the side of the boundary the exact
// limit lies on is decided in 166-bit binary floating point
// (stats/settled_limit.h). NaN outside the domain above.
//
// At level 1 every limit is 0, the whole interval. At level 0 each is its
// limit as the level falls to 0, where it has one: Jeffreys 1, Wald 1 (0 at
// x = 0), score 1, Clopper-Pearson 1 (0 at x = 0); the second-order formula
// has none (its radicand turns negative for most x), NaN.
#ifndef ORTAVIN_STATS_LOWER_CONFIDENCE_LIMITS_H
#define ORTAVIN_STATS_LOWER_CONFIDENCE_LIMITS_H

#include <cstdint>

// Jeffreys: the (1 - c)-quantile of beta(x + 1/2, n - x + 1/2).
double lower_limit_jeffreys(std::int32_t x, std::int32_t n, double level);

// Clopper-Pearson: the (1 - c)-quantile of beta(x, n - x + 1), the L with
// P(X >= x) = 1 - c for X ~ Bin(n, L); 0 at x = 0 and (1 - c)^(1/n) at x = n.
double lower_limit_clopper_pearson(std::int32_t x, std::int32_t n, double level);

// The closed formulas in z = Phi^-1(c), p = x / n, each clamped to [0, 1]; a
// negative radicand leaves the limit not a number.

// Wald: p - z sqrt(p (1 - p) / n).
double lower_limit_wald(std::int32_t x, std::int32_t n, double level);

// Wilson score: (x + z^2 / 2 - z sqrt(n) sqrt(z^2 / (4n) + p (1 - p))) / (n + z^2).
double lower_limit_score(std::int32_t x, std::int32_t n, double level);

// Second-order corrected: the score centre with z^2 / 3 + 1/6 in place of
// z^2 / 2, and a spread corrected by terms of order 1 / n.
double lower_limit_second_order(std::int32_t x, std::int32_t n, double level);

struct lower_limits {
    double jeffreys;
    double wald;
    double score;
    double second_order;
    double clopper_pearson;
};

// The five lower limits at the confidence level.
lower_limits one_sided_lower_limits(std::int32_t x, std::int32_t n, double level);

#endif
