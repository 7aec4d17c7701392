// The beta quantile at a confidence level c:
//
//   x = I^-1(1 - c; a, b)          for c >= 1/2, the lower tail 1 - c exact
//   x = (1 - I)^-1(c; a, b)        for c < 1/2, the upper tail c inverted
//
// by Boost.Math's ibeta_inv and ibetac_inv (Halley's iteration from the
// asymptotic starting points of DiDonato and Morris, and Temme's for large
// shapes). The ends are the distribution's support: 0 at c = 1, 1 at c = 0.
//
// The double nearest the exact quantile comes from that one by Newton's steps
// on g(x) = I_x - (1 - c), in the smaller tail, whose derivative is the
// density f and whose g'' / g' = f' / f is (a - 1) / x - (b - 1) / (1 - x)
// (stats/nearest_root.h): first in long double, whose error bound decides
// most quantiles at once, then where that bound spans more than one midpoint
// in 113-bit numbers. A midpoint within the bound is settled by I at it, in
// 113-bit numbers where that is far enough from the tail, else in 166-bit
// ones: I_m > 1 - c puts the quantile below m.
#include <cmath>
#include <limits>
#include <optional>

#include <boost/math/special_functions/beta.hpp>

#include "stats/beta_quantile.h"
#include "stats/double_policy.h"
#include "stats/nearest_root.h"

namespace {

// The largest a + b whose quantile is refined: each 113-bit evaluation of the
// distribution function costs about 30 to 140 us for a + b up to 2^14,
// growing with the shapes.
const double REFINED_SHAPES = 16384;

} // namespace

beta_tail tail_at_level(double level)
{
    return level >= 0.5 ? beta_tail{1 - level, true} : beta_tail{level, false};
}

beta_tail tail_at_probability(double p)
{
    return p <= 0.5 ? beta_tail{p, true} : beta_tail{1 - p, false};
}

double beta_quantile_of_tail(double a, double b, beta_tail tail)
{
    if (!(a > 0) || !(b > 0) || !(tail.probability >= 0 && tail.probability <= 1))
        return std::numeric_limits<double>::quiet_NaN();
    if (tail.probability == 0)
        return tail.lower ? 0 : 1;
    if (tail.lower)
        return boost::math::ibeta_inv(a, b, tail.probability, double_policy());
    return boost::math::ibetac_inv(a, b, tail.probability, double_policy());
}

double beta_quantile_at_level(double a, double b, double level)
{
    if (!(level >= 0 && level <= 1))
        return std::numeric_limits<double>::quiet_NaN();
    return beta_quantile_of_tail(a, b, tail_at_level(level));
}

int beta_quantile_side(double a, double b, beta_tail tail, const reference_real &point)
{
    const reference_real shape_a = a, shape_b = b, probability = tail.probability;
    if (tail.lower) {
        const reference_real below = boost::math::ibeta(shape_a, shape_b, point, double_policy());
        return below > probability ? -1 : below < probability ? 1 : 0;
    }
    const reference_real above = boost::math::ibetac(shape_a, shape_b, point, double_policy());
    return above < probability ? -1 : above > probability ? 1 : 0;
}

int beta_quantile_side(double a, double b, double level, const reference_real &point)
{
    return beta_quantile_side(a, b, tail_at_level(level), point);
}

namespace {

// The Newton step on g in long double at x in (0, 1). Boost's I_x in long
// double is left with an error of about eps T (1 + a |ln x| + b |ln(1 - x)|),
// eps its unit roundoff, T the tail inverted (the powers x^a (1 - x)^b
// rounded through their logarithms), and the root with that over f(x) and a
// few roundings of x: measured against 166-bit roots at 150,000 random shapes
// with a + b <= 2^14 and levels spread over (0, 1) and near 1, the error
// stays below 3.2 units of 2^-64 of (x + that); 16 units are taken
// (quick_allowance, stats/nearest_root.h).
std::optional<quick_newton_step> quick_beta_step(long double a, long double b, beta_tail tail, long double x)
{
    if (!(x > 0 && x < 1))
        return std::nullopt;
    const long double probability = tail.probability;
    const long double density = boost::math::ibeta_derivative(a, b, x, double_policy());
    const long double residual = tail.lower ? boost::math::ibeta(a, b, x, double_policy()) - probability
                                            : probability - boost::math::ibetac(a, b, x, double_policy());
    if (!(density > 0) || !std::isfinite(density) || !std::isfinite(residual))
        return std::nullopt;
    const long double amplification = 1 + a * std::fabs(std::log(x)) + b * std::fabs(std::log1p(-x));
    const long double evaluation = quick_allowance() * (x + amplification * probability / density);
    return quick_newton_step{residual / density, std::fabs((a - 1) / x - (b - 1) / (1 - x)) / 2, evaluation};
}

// Where the exact quantile lies against a midpoint m, from I_m in 113-bit
// numbers where it differs from the tail by more than 2^-100 T (1 + a |ln m|
// + b |ln(1 - m)|), its error as in long double above with a margin of 2^10;
// 0 where it does not, for the 166-bit test to settle.
int settled_side(const refining_real &a, const refining_real &b, const refining_real &probability, bool lower_tail,
                 const refining_real &midpoint)
{
    const double m = midpoint.convert_to<double>();
    const refining_real allowance =
        probability * (1 + a * std::fabs(std::log(m)) + b * std::fabs(std::log1p(-m))) * refining_real(0x1p-100);
    if (lower_tail) {
        const refining_real below = boost::math::ibeta(a, b, midpoint, double_policy()) - probability;
        return below > allowance ? -1 : below < -allowance ? 1 : 0;
    }
    const refining_real above = boost::math::ibetac(a, b, midpoint, double_policy()) - probability;
    return above < -allowance ? -1 : above > allowance ? 1 : 0;
}

} // namespace

std::optional<double> nearest_beta_quantile(double start, double a, double b, beta_tail tail)
{
    if (a + b > REFINED_SHAPES || !(start > 0x1p-1000) || !(tail.probability > 0 && tail.probability < 1))
        return std::nullopt;
    const refining_real shape_a = a, shape_b = b, probability = tail.probability;
    const auto side = [&](const refining_real &midpoint) {
        const int settled = settled_side(shape_a, shape_b, probability, tail.lower, midpoint);
        return settled != 0 ? settled : beta_quantile_side(a, b, tail, reference_real(midpoint));
    };
    const std::optional<double> quick = quickly_decided_root(
        std::fmin(start, 1 - 0x1p-53), [&](long double x) { return quick_beta_step(a, b, tail, x); }, side);
    if (quick && *quick > 0 && *quick <= 1)
        return quick;
    const auto step = [&](const refining_real &x) -> std::optional<newton_step> {
        if (!(x < 1))
            return std::nullopt;
        const refining_real density = boost::math::ibeta_derivative(shape_a, shape_b, x, double_policy());
        if (!(density > 0))
            return std::nullopt;
        const refining_real residual = tail.lower
                                           ? boost::math::ibeta(shape_a, shape_b, x, double_policy()) - probability
                                           : probability - boost::math::ibetac(shape_a, shape_b, x, double_policy());
        const refining_real slope_ratio = (shape_a - 1) / x - (shape_b - 1) / (1 - x);
        return newton_step{residual / density, boost::multiprecision::abs(slope_ratio) / 2};
    };
    const std::optional<double> nearest = nearest_root(std::fmin(start, 1 - 0x1p-53), step, side);
    if (!nearest || !(*nearest > 0 && *nearest <= 1))
        return std::nullopt;
    return nearest;
}

std::optional<double> nearest_beta_quantile(double start, double a, double b, double level)
{
    if (!(level > 0 && level < 1))
        return std::nullopt;
    return nearest_beta_quantile(start, a, b, tail_at_level(level));
}

double beta_quantile_at_probability(double a, double b, double p)
{
    if (!(p >= 0 && p <= 1))
        return std::numeric_limits<double>::quiet_NaN();
    const beta_tail tail = tail_at_probability(p);
    const double computed = beta_quantile_of_tail(a, b, tail);
    const std::optional<double> nearest = nearest_beta_quantile(computed, a, b, tail);
    return nearest ? *nearest : computed;
}
