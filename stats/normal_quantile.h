// The standard normal quantile at a level c, Phi^-1(c), in the wider binary
// floating point the limits are checked in, through the inverse of the
// complementary error function (Boost.Math):
//
//   Phi^-1(c) =  sqrt(2) erfc^-1(2 (1 - c))    for c >= 1/2, 1 - c exact
//             = -sqrt(2) erfc^-1(2 c)          for c < 1/2
//
// so both tails keep their relative accuracy (1 - 1e-10 gives 6.3613...):
// negative below 1/2, 0 at 1/2, -infinity at 0, infinity at 1, NaN outside
// [0, 1]. In doubles it is the double nearest the exact quantile, the same
// bits on every platform (stats/normal_quantile.cpp).
#ifndef ORTAVIN_STATS_NORMAL_QUANTILE_H
#define ORTAVIN_STATS_NORMAL_QUANTILE_H

#include <cmath>
#include <limits>
#include <optional>

#include <boost/math/special_functions/erf.hpp>

#include "stats/double_policy.h"

// The quantile outside (0, 1): NaN outside [0, 1], infinity at 1, -infinity
// at 0; nullopt within.
template <class Real> std::optional<Real> normal_quantile_outside_the_open_unit(double level)
{
    if (!(level >= 0 && level <= 1))
        return std::numeric_limits<Real>::quiet_NaN();
    if (level == 1)
        return std::numeric_limits<Real>::infinity();
    if (level == 0)
        return -std::numeric_limits<Real>::infinity();
    return std::nullopt;
}

template <class Real> Real normal_quantile_at_level(double level)
{
    if (const std::optional<Real> end = normal_quantile_outside_the_open_unit<Real>(level))
        return *end;
    using std::sqrt;
    const Real root_two = sqrt(Real(2));
    if (level >= 0.5)
        return root_two * boost::math::erfc_inv(2 * (1 - Real(level)), double_policy());
    return -root_two * boost::math::erfc_inv(2 * Real(level), double_policy());
}

// The double nearest Phi^-1(c): Boost.Math's quantile in doubles refined and
// decided as stats/nearest_root.h says.
template <> double normal_quantile_at_level<double>(double level);

// The same from start (within 2^-30 of its size of the quantile), the same
// bits whatever the start's last bits; at and outside the ends, and at 1/2,
// the values above, whatever the start.
double nearest_normal_quantile(double start, double level);

#endif
