// Exponential and logarithm through 160-bit binary floating point, rounded once
// to a double (numerics/nearest_double.h); no exact value lies halfway, so how
// a tie would be rounded does not matter.
#include "numerics/rounded_exp_log.h"

#include <cmath>
#include <limits>

#include "numerics/multiprecision.h"
#include "numerics/nearest_double.h"

namespace {

using wide_float = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<160, boost::multiprecision::digit_base_2>, boost::multiprecision::et_off>;

} // namespace

double rounded_exp(double x)
{
    if (std::isnan(x))
        return x;
    if (x == 0)
        return 1;
    if (x > 710)
        return std::numeric_limits<double>::infinity();
    if (x < -746)
        return 0;
    return nearest_double(boost::multiprecision::exp(wide_float(x)));
}

double rounded_log(double x)
{
    if (std::isnan(x))
        return x;
    if (x < 0)
        return -std::numeric_limits<double>::quiet_NaN();
    if (x == 0)
        return -std::numeric_limits<double>::infinity();
    if (std::isinf(x))
        return x;
    if (x == 1)
        return 0;
    wide_float y = boost::multiprecision::log(wide_float(x));
    double magnitude = nearest_double(boost::multiprecision::abs(y));
    return y < 0 ? -magnitude : magnitude;
}
