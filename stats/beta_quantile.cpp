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
// (stats/nearest_root.h); a midpoint within the bound is settled by
// I at it in 166-bit numbers: I_m > 1 - c puts the quantile below m.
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

double beta_quantile_at_level(double a, double b, double level)
{
    if (!(a > 0) || !(b > 0) || !(level >= 0 && level <= 1))
        return std::numeric_limits<double>::quiet_NaN();
    if (level == 1)
        return 0;
    if (level == 0)
        return 1;
    if (level >= 0.5)
        return boost::math::ibeta_inv(a, b, 1 - level, double_policy());
    return boost::math::ibetac_inv(a, b, level, double_policy());
}

int beta_quantile_side(double a, double b, double level, const reference_real &point)
{
    const reference_real shape_a = a, shape_b = b;
    if (level >= 0.5) {
        const reference_real below = boost::math::ibeta(shape_a, shape_b, point, double_policy());
        const reference_real tail = 1 - reference_real(level);
        return below > tail ? -1 : below < tail ? 1 : 0;
    }
    const reference_real above = boost::math::ibetac(shape_a, shape_b, point, double_policy());
    const reference_real tail = level;
    return above < tail ? -1 : above > tail ? 1 : 0;
}

std::optional<double> nearest_beta_quantile(double start, double a, double b, double level)
{
    if (a + b > REFINED_SHAPES || !(start > 0x1p-1000) || !(level > 0 && level < 1))
        return std::nullopt;
    const refining_real shape_a = a, shape_b = b, tail = level >= 0.5 ? 1 - refining_real(level) : level;
    const auto step = [&](const refining_real &x) -> std::optional<newton_step> {
        if (!(x < 1))
            return std::nullopt;
        const refining_real density = boost::math::ibeta_derivative(shape_a, shape_b, x, double_policy());
        if (!(density > 0))
            return std::nullopt;
        const refining_real residual = level >= 0.5 ? boost::math::ibeta(shape_a, shape_b, x, double_policy()) - tail
                                                    : tail - boost::math::ibetac(shape_a, shape_b, x, double_policy());
        const refining_real slope_ratio = (shape_a - 1) / x - (shape_b - 1) / (1 - x);
        return newton_step{residual / density, boost::multiprecision::abs(slope_ratio) / 2};
    };
    const auto side = [&](const refining_real &midpoint) {
        return beta_quantile_side(a, b, level, reference_real(midpoint));
    };
    const std::optional<double> nearest = nearest_root(std::fmin(start, 1 - 0x1p-53), step, side);
    if (!nearest || !(*nearest > 0 && *nearest <= 1))
        return std::nullopt;
    return nearest;
}
