// Exponential and logarithm through 160-bit binary floating point, rounded once
// to a double: with y = m 2^e, m in [0.5, 1), the double keeps
// k = min(53, e + 1074) bits of m (fewer for a subnormal), so it is
// round(m 2^k) 2^(e - k); no exact value lies halfway, so how a tie would be
// rounded does not matter.
#include "numerics/rounded_exp_log.h"

#include <cmath>
#include <limits>

#include "numerics/multiprecision.h"

namespace {

using wide_float = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<160, boost::multiprecision::digit_base_2>, boost::multiprecision::et_off>;

// y (> 0, finite) rounded to the nearest double.
double nearest_double(const wide_float &y)
{
    int exponent = 0;
    wide_float mantissa = boost::multiprecision::frexp(y, &exponent);
    int kept = std::min(53, exponent + 1074);
    if (kept < 0)
        return 0;
    if (exponent > 1024)
        return std::numeric_limits<double>::infinity();
    // mantissa 2^kept, the power of two a double (kept <= 53), the product exact.
    wide_float units = boost::multiprecision::round(mantissa * wide_float(std::ldexp(1.0, kept)));
    return std::ldexp(units.convert_to<double>(), exponent - kept);
}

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
