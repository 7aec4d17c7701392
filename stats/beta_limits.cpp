// The Jeffreys and Clopper-Pearson lower limits at confidence level c, the
// (1 - c)-quantiles of beta(x + 1/2, n - x + 1/2) and of beta(x, n - x + 1).
// The Clopper-Pearson limit has closed forms at the ends of x:
//
//   x = 0:  0, beta(0, n + 1) being the point mass at 0
//   x = n:  (1 - c)^(1 / n) = exp(ln(1 - c) / n), by log1p(-c) below c = 1/2
//
// The quantile in doubles is within 2^-30 of its size of the exact one (Boost's
// iteration ends within about 3e-12 relative for shapes up to 2^31, its
// distribution function's own error with them), and its last bits rest on the
// platform's own logarithm and exponential. Where a + b <= 2^14 it is refined
// by one Newton step in 96-bit binary floating point, x - (I_x - (1 - c)) / f(x),
// whose error (the square of the double's, and the 96-bit evaluation's) lies
// far below a unit in the last place, and rounded once: the double nearest the
// exact quantile, the same bits on every platform. Near a rounding boundary b
// of the fifth decimal the exact quantile lies below b exactly when
// I_b(a, b') > 1 - c, which is decided in 166-bit numbers.
#include <cmath>
#include <limits>
#include <optional>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/log1p.hpp>

#include "numerics/rounded_exp_log.h"
#include "stats/beta_quantile.h"
#include "stats/double_policy.h"
#include "stats/lower_confidence_limits.h"
#include "stats/settled_limit.h"

namespace {

bool outside_domain(std::int32_t x, std::int32_t n, double level)
{
    return n < 1 || x < 0 || x > n || !(level >= 0 && level <= 1);
}

using refining_real = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<96, boost::multiprecision::digit_base_2>, boost::multiprecision::et_off>;

// The largest a + b whose quantile is refined: the 96-bit evaluation costs
// about 15 us at a + b = 20 and 0.2 ms at 10^4, growing with the shapes.
const double REFINED_SHAPES = 16384;

// x rounded once to the nearest double, for x in the normal range of doubles.
double nearest_double_of(const refining_real &x)
{
    int exponent = 0;
    const refining_real mantissa = boost::multiprecision::frexp(x, &exponent);
    const refining_real units = boost::multiprecision::round(mantissa * refining_real(0x1p53));
    return std::ldexp(units.convert_to<double>(), exponent - 53);
}

// The quantile refined, where the shapes allow it and the step holds.
std::optional<double> refined_quantile(double computed, double a, double b, double level)
{
    if (a + b > REFINED_SHAPES || !(computed > 0x1p-1000 && computed < 1))
        return std::nullopt;
    const refining_real x = computed, shape_a = a, shape_b = b;
    // I_x - (1 - c), in the smaller tail.
    const refining_real residual =
        level >= 0.5 ? boost::math::ibeta(shape_a, shape_b, x, double_policy()) - (1 - refining_real(level))
                     : refining_real(level) - boost::math::ibetac(shape_a, shape_b, x, double_policy());
    const refining_real density = boost::math::ibeta_derivative(shape_a, shape_b, x, double_policy());
    if (!(density > 0))
        return std::nullopt;
    const double refined = nearest_double_of(x - residual / density);
    if (!(refined > 0 && refined < 1))
        return std::nullopt;
    return refined;
}

// The quantile refined and its fifth decimal settled: where the exact quantile
// lies against a boundary, from the distribution function there.
double settled_quantile(double computed, double a, double b, double level)
{
    const std::optional<double> refined = refined_quantile(computed, a, b, level);
    const double value = refined ? *refined : computed;
    return settled_limit(value, (refined ? 0x1p-50 : 0x1p-30) * value, [&](const reference_real &boundary) {
        const reference_real shape_a = a, shape_b = b;
        if (level >= 0.5) {
            const reference_real below = boost::math::ibeta(shape_a, shape_b, boundary, double_policy());
            const reference_real tail = 1 - reference_real(level);
            return below > tail ? -1 : below < tail ? 1 : 0;
        }
        const reference_real above = boost::math::ibetac(shape_a, shape_b, boundary, double_policy());
        const reference_real tail = level;
        return above < tail ? -1 : above > tail ? 1 : 0;
    });
}

// (1 - c)^(1 / n), the limit when every trial is a success.
double all_successes_limit(std::int32_t n, double level)
{
    if (level == 1)
        return 0;
    const double log_tail = level >= 0.5 ? rounded_log(1 - level) : boost::math::log1p(-level, double_policy());
    return rounded_exp(log_tail / double(n));
}

} // namespace

double lower_limit_jeffreys(std::int32_t x, std::int32_t n, double level)
{
    if (outside_domain(x, n, level))
        return std::numeric_limits<double>::quiet_NaN();
    const double a = double(x) + 0.5, b = double(n - x) + 0.5;
    return settled_quantile(beta_quantile_at_level(a, b, level), a, b, level);
}

double lower_limit_clopper_pearson(std::int32_t x, std::int32_t n, double level)
{
    if (outside_domain(x, n, level))
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0)
        return 0;
    const double a = double(x), b = double(n - x) + 1;
    const double computed = x == n ? all_successes_limit(n, level) : beta_quantile_at_level(a, b, level);
    return settled_quantile(computed, a, b, level);
}
