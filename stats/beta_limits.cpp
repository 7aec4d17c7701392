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
// platform's own logarithm and exponential. Where a + b <= 2^14 Newton's steps
// on x - (I_x - (1 - c)) / f(x), in long double and where needed in 113-bit
// binary floating point, bring it within a bound, and the double is decided
// there, a midpoint between doubles within that bound settled by I at the
// midpoint in wider numbers (stats/beta_quantile.cpp, stats/nearest_root.h):
// the double nearest the exact quantile, the same bits on every platform. Near a rounding boundary b of the fifth decimal
// the exact quantile lies below b exactly when I_b(a, b') > 1 - c, which is
// decided in 166-bit numbers.
#include <cmath>
#include <limits>
#include <optional>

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

// The nearest quantile with its fifth decimal settled: where the exact
// quantile lies against a boundary, from the distribution function there.
double settled_quantile(double computed, double a, double b, double level)
{
    const std::optional<double> nearest = nearest_beta_quantile(computed, a, b, level);
    const double value = nearest ? *nearest : computed;
    return settled_limit(value, (nearest ? 0x1p-50 : 0x1p-30) * value,
                         [&](const reference_real &boundary) { return beta_quantile_side(a, b, level, boundary); });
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
