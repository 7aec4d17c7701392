// The normal quantile in doubles, correctly rounded. For the smaller tail
// t = min(c, 1 - c) (1 - c exact for c >= 1/2) the magnitude z = |Phi^-1(c)|
// is the root of
//
//   g(z) = t - Q(z),   Q(z) = erfc(z / sqrt 2) / 2,   g'(z) = phi(z),
//   g''(z) / g'(z) = -z,   phi(z) = exp(-z^2 / 2) / sqrt(2 pi),
//
// from Boost.Math's quantile in doubles (whose last bits rest on the
// platform's logarithm), by a Newton step in long double and, where its bound
// spans more than one midpoint, Newton's steps in 113-bit numbers; the double
// is decided as stats/nearest_root.h says, a midpoint within the bound
// settled by Q there, in 113-bit numbers where that is farther than 2^-100 t
// from t, else in 166-bit ones: Q(m) > t puts the root above m. The sign is
// that of c - 1/2.
#include <cmath>
#include <limits>
#include <optional>

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/erf.hpp>

#include "stats/double_policy.h"
#include "stats/nearest_root.h"
#include "stats/normal_quantile.h"
#include "stats/settled_limit.h"

namespace {

// The Newton step in long double at z > 0. Boost's Q in long double is
// within a few units of epsilon of its size, which leaves the root within
// that of Q / phi: measured against 166-bit roots at 20,000 tails spread
// over (0, 1/2), down to e^-700 and up to within 2^-50 of 1/2, the error
// stays below 2 units of 2^-64 of 1 + z + Q / phi; 16 units are taken
// (quick_allowance, stats/nearest_root.h).
std::optional<quick_newton_step> quick_normal_step(double tail, long double z)
{
    const long double root_two = std::sqrt(2.0L), root_two_pi = std::sqrt(2 * boost::math::constants::pi<long double>());
    const long double density = std::exp(-z * z / 2) / root_two_pi;
    const long double upper = boost::math::erfc(z / root_two, double_policy()) / 2;
    if (!(density > 0) || !std::isfinite(upper))
        return std::nullopt;
    const long double evaluation = quick_allowance() * (1 + z + upper / density);
    return quick_newton_step{((long double)tail - upper) / density, z / 2, evaluation};
}

} // namespace

double nearest_normal_quantile(double start, double level)
{
    if (const std::optional<double> end = normal_quantile_outside_the_open_unit<double>(level))
        return *end;
    if (level == 0.5)
        return 0;
    const double tail = level > 0.5 ? 1 - level : level;
    const auto side = [&](const refining_real &midpoint) {
        // Q at the midpoint in 113-bit numbers, within far less than 2^-100
        // of its size, where that settles it.
        const refining_real wide_upper =
            boost::math::erfc(midpoint / boost::multiprecision::sqrt(refining_real(2)), double_policy()) / 2;
        const refining_real allowance = refining_real(tail) * refining_real(0x1p-100);
        if (wide_upper - tail > allowance)
            return 1;
        if (tail - wide_upper > allowance)
            return -1;
        const reference_real point = reference_real(midpoint), exact_tail = tail;
        const reference_real upper =
            boost::math::erfc(point / boost::multiprecision::sqrt(reference_real(2)), double_policy()) / 2;
        return upper > exact_tail ? 1 : upper < exact_tail ? -1 : 0;
    };
    const double start_magnitude = std::fabs(start);
    const std::optional<double> quick = quickly_decided_root(
        start_magnitude, [&](long double z) { return quick_normal_step(tail, z); }, side);
    if (quick)
        return level > 0.5 ? *quick : -*quick;
    const refining_real wide_tail = tail, root_two = boost::multiprecision::sqrt(refining_real(2)),
                        root_two_pi = boost::multiprecision::sqrt(2 * boost::math::constants::pi<refining_real>());
    const auto step = [&](const refining_real &z) -> std::optional<newton_step> {
        const refining_real density = boost::multiprecision::exp(-z * z / 2) / root_two_pi;
        if (!(density > 0))
            return std::nullopt;
        const refining_real upper = boost::math::erfc(z / root_two, double_policy()) / 2;
        return newton_step{(wide_tail - upper) / density, z / 2};
    };
    const std::optional<double> nearest = nearest_root(start_magnitude, step, side);
    const double magnitude = nearest ? *nearest : start_magnitude;
    return level > 0.5 ? magnitude : -magnitude;
}

// Boost's start, sqrt(2) erfc^-1(2t), is NaN or infinite only where
// nearest_normal_quantile does not take it.
template <> double normal_quantile_at_level<double>(double level)
{
    const double tail = level > 0.5 ? 1 - level : level;
    return nearest_normal_quantile(std::sqrt(2.0) * boost::math::erfc_inv(2 * tail, double_policy()), level);
}
