// Approximate critical value of the standard normal distribution for a tail
// probability p in (0, 1), the magnitude |z| of the p-quantile:
//
//   y = -ln(4 p (1 - p))
//   |z| = sqrt(y * sum over i = 0..10 of k_i y^i)
//
// The sum is built in increasing i, each power y^i correctly rounded (not by
// Horner's scheme), the logarithm correctly rounded too (numerics/),
// and so the result is the same for p and 1 - p up to rounding, 0 at p = 0.5.
// The formula is used unchanged far into the tail, where it departs from the
// exact quantile (about 11.0 at p = 1e-10 instead of 6.36). Nothing is tested.
#include <cmath>

#include "numerics/rounded_exp_log.h"
#include "numerics/whole_power.h"
#include "stats/distribution_functions.h"

static const double COEFFICIENTS[11] = {
    1.570796288,     0.03706987906,   -0.0008364353589, -0.0002250947176,
    6.841218299e-06, 5.824238515e-06, -1.04527497e-06,  8.360937017e-08,
    -3.231081277e-09, 3.657763036e-11, 6.936933982e-13,
};

double normal_quantile(double p)
{
    double y = -rounded_log((1 - p) * (4 * p));
    double sum = 0;
    for (int i = 0; i <= 10; i++)
        sum = whole_power(y, i) * COEFFICIENTS[i] + sum;
    return std::sqrt(sum * y);
}
