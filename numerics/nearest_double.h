// A number of Boost.Multiprecision's binary floating point (wider than a
// double) rounded once to a double: with y = m 2^e, m in [0.5, 1), the double
// keeps k = min(53, e + 1074) bits of m (fewer for a subnormal), so it is
// round(m 2^k) 2^(e - k), a half rounded away from zero. Whole-number
// arithmetic on every platform, so the same bits everywhere.
#ifndef ORTAVIN_NUMERICS_NEAREST_DOUBLE_H
#define ORTAVIN_NUMERICS_NEAREST_DOUBLE_H

#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/multiprecision.h"

// y (> 0, finite) rounded to the nearest double: 0 below the least
// subnormal's half, infinity beyond the largest double.
template <class Wide> double nearest_double(const Wide &y)
{
    int exponent = 0;
    const Wide mantissa = boost::multiprecision::frexp(y, &exponent);
    const int kept = std::min(53, exponent + 1074);
    if (kept < 0)
        return 0;
    if (exponent > 1024)
        return std::numeric_limits<double>::infinity();
    // mantissa 2^kept, the power of two a double (kept <= 53), the product exact.
    const Wide units = boost::multiprecision::round(mantissa * Wide(std::ldexp(1.0, kept)));
    return std::ldexp(units.template convert_to<double>(), exponent - kept);
}

#endif
