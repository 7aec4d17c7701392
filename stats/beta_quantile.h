// The beta quantile behind the Jeffreys and Clopper-Pearson limits, taken at a
// confidence level c in [0, 1] so that the tail 1 - c is never rounded: for
// c >= 1/2 it is formed exactly (Sterbenz), below 1/2 the upper tail c itself
// is inverted. Boost.Math computes it in doubles (stats/double_policy.h); the
// normal quantile is in stats/normal_quantile.h.
#ifndef ORTAVIN_STATS_BETA_QUANTILE_H
#define ORTAVIN_STATS_BETA_QUANTILE_H

// The x with P(X <= x) = 1 - level for X ~ beta(a, b), a, b > 0: 0 at level 1,
// 1 at level 0. NaN for a shape not above 0 or a level outside [0, 1].
double beta_quantile_at_level(double a, double b, double level);

#endif
