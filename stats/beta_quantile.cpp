// The beta quantile at a confidence level c:
//
//   x = I^-1(1 - c; a, b)          for c >= 1/2, the lower tail 1 - c exact
//   x = (1 - I)^-1(c; a, b)        for c < 1/2, the upper tail c inverted
//
// by Boost.Math's ibeta_inv and ibetac_inv (Halley's iteration from the
// asymptotic starting points of DiDonato and Morris, and Temme's for large
// shapes). The ends are the distribution's support: 0 at c = 1, 1 at c = 0.
#include <limits>

#include <boost/math/special_functions/beta.hpp>

#include "stats/beta_quantile.h"
#include "stats/double_policy.h"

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
