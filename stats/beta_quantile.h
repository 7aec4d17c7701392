// The beta quantile behind the Jeffreys and Clopper-Pearson limits, taken at a
// confidence level c in [0, 1] so that the tail 1 - c is never rounded: for
// c >= 1/2 it is formed exactly (Sterbenz), below 1/2 the upper tail c itself
// is inverted. Boost.Math computes it in doubles (stats/double_policy.h), and
// wider numbers bring it to the double nearest the exact quantile; the normal
// quantile is in stats/normal_quantile.h.
#ifndef ORTAVIN_STATS_BETA_QUANTILE_H
#define ORTAVIN_STATS_BETA_QUANTILE_H

#include <optional>

#include "stats/settled_limit.h"

// The x with P(X <= x) = 1 - level for X ~ beta(a, b), a, b > 0: 0 at level 1,
// 1 at level 0. NaN for a shape not above 0 or a level outside [0, 1].
double beta_quantile_at_level(double a, double b, double level);

// Where the exact quantile lies against a point in (0, 1): negative below it,
// positive above, 0 at it, from the distribution function there in 166-bit
// numbers.
int beta_quantile_side(double a, double b, double level, const reference_real &point);

// The double nearest the exact quantile for 0 < level < 1, from start
// (within 2^-30 of the smaller of x and 1 - x of it, as beta_quantile_at_level
// gives it), the same bits whatever the start's last bits: nullopt where
// a + b > 2^14 (whose 113-bit evaluation costs too much), for a start not
// above 2^-1000, or where the steps do not settle.
std::optional<double> nearest_beta_quantile(double start, double a, double b, double level);

#endif
