// The beta quantile behind the Jeffreys and Clopper-Pearson limits, taken at a
// confidence level c in [0, 1] so that the tail 1 - c is never rounded: for
// c >= 1/2 it is formed exactly (Sterbenz), below 1/2 the upper tail c itself
// is inverted; the planner's posterior quantiles are taken at a probability
// the same way. Boost.Math computes it in doubles (stats/double_policy.h), and
// wider numbers bring it to the double nearest the exact quantile; the normal
// quantile is in stats/normal_quantile.h.
#ifndef ORTAVIN_STATS_BETA_QUANTILE_H
#define ORTAVIN_STATS_BETA_QUANTILE_H

#include <optional>

#include "stats/settled_limit.h"

// A tail probability of beta(a, b) to invert: P(X <= x) where lower, else
// P(X > x), each taken no larger than 1/2 so that it is never rounded.
struct beta_tail {
    double probability;
    bool lower;
};

// The tail a confidence level c inverts: 1 - c below (exact) for c >= 1/2,
// c above for c < 1/2.
beta_tail tail_at_level(double level);

// The tail a probability p inverts: p below for p <= 1/2, 1 - p (exact)
// above for p > 1/2.
beta_tail tail_at_probability(double p);

// The x whose tail is the one given, from Boost.Math in doubles: at a tail
// of 0, 0 below and 1 above; NaN for a shape not above 0 or a probability
// outside [0, 1].
double beta_quantile_of_tail(double a, double b, beta_tail tail);

// The x with P(X <= x) = 1 - level for X ~ beta(a, b), a, b > 0: 0 at level 1,
// 1 at level 0. NaN for a shape not above 0 or a level outside [0, 1].
double beta_quantile_at_level(double a, double b, double level);

// Where the exact quantile lies against a point in (0, 1): negative below it,
// positive above, 0 at it, from the distribution function there in 166-bit
// numbers.
int beta_quantile_side(double a, double b, double level, const reference_real &point);
int beta_quantile_side(double a, double b, beta_tail tail, const reference_real &point);

// The double nearest the exact quantile for 0 < level < 1, from start
// (within 2^-30 of the smaller of x and 1 - x of it, as beta_quantile_at_level
// gives it), the same bits whatever the start's last bits: nullopt where
// a + b > 2^14 (whose 113-bit evaluation costs too much), for a start not
// above 2^-1000, or where the steps do not settle.
std::optional<double> nearest_beta_quantile(double start, double a, double b, double level);
std::optional<double> nearest_beta_quantile(double start, double a, double b, beta_tail tail);

// The p-quantile of beta(a, b), the x with P(X <= x) = p for p in [0, 1]: the
// nearest double as above where a + b <= 2^14, Boost.Math's in doubles
// elsewhere; 0 at p = 0, 1 at p = 1, NaN outside.
double beta_quantile_at_probability(double a, double b, double p);

#endif
