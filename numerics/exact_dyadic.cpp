// Dyadic numbers rounded once. n 2^e with n > 0 rounds to the double whose last
// kept bit has the exponent max(bits(n) + e - 53, -1074): n shifted right by
// the difference, rounded to nearest by the bits shifted out, a tie to even.
// Five decimals: n 2^e 10^5 is n 10^5 2^e, rounded the same way to a whole number.
#include "numerics/exact_dyadic.h"

#include <algorithm>
#include <cmath>

using boost::multiprecision::cpp_int;

namespace {

// n 2^-shift (shift > 0) rounded to a whole number, a tie to even; n >= 0.
cpp_int rounded_shift(const cpp_int &n, std::int64_t shift)
{
    cpp_int kept = n >> unsigned(shift);
    cpp_int rest = n - (kept << unsigned(shift));
    cpp_int half = 1;
    half <<= unsigned(shift - 1);
    if (rest > half || (rest == half && boost::multiprecision::bit_test(kept, 0)))
        kept += 1;
    return kept;
}

// n 2^e (e >= 0) as a whole number, or rounded to one (e < 0).
cpp_int rounded_whole(const cpp_int &n, std::int64_t e)
{
    if (e >= 0)
        return n << unsigned(e);
    return rounded_shift(n, -e);
}

// |n|.
cpp_int magnitude_of(const cpp_int &n)
{
    cpp_int magnitude = n;
    if (magnitude < 0)
        magnitude.backend().negate();
    return magnitude;
}

} // namespace

dyadic exact_value(double x)
{
    int exponent = 0;
    double mantissa = std::frexp(x, &exponent); // |mantissa| in [0.5, 1), or 0
    return {cpp_int(std::int64_t(std::ldexp(mantissa, 53))), std::int64_t(exponent) - 53};
}

dyadic complement_of(const dyadic &value)
{
    return {(cpp_int(1) << unsigned(-value.exponent)) - value.numerator, value.exponent};
}

dyadic dyadic_sum(const dyadic &a, const dyadic &b)
{
    const std::int64_t exponent = std::min(a.exponent, b.exponent);
    return {(a.numerator << unsigned(a.exponent - exponent)) + (b.numerator << unsigned(b.exponent - exponent)),
            exponent};
}

dyadic dyadic_product(const dyadic &a, const dyadic &b)
{
    return {a.numerator * b.numerator, a.exponent + b.exponent};
}

double nearest_double(const dyadic &value)
{
    if (value.numerator == 0)
        return 0;
    cpp_int magnitude = magnitude_of(value.numerator);
    std::int64_t bits = std::int64_t(boost::multiprecision::msb(magnitude)) + 1;
    std::int64_t last_bit = std::max<std::int64_t>(bits + value.exponent - 53, -1074);
    double rounded = 0;
    if (last_bit > 1024) {
        rounded = HUGE_VAL;
    } else {
        // At most 2^53 after rounding: a double, scaled exactly.
        cpp_int kept = rounded_whole(magnitude, value.exponent - last_bit);
        rounded = std::ldexp(double(kept.convert_to<std::uint64_t>()), int(last_bit));
    }
    return value.numerator < 0 ? -rounded : rounded;
}

cpp_int hundred_thousandths(const dyadic &value)
{
    cpp_int magnitude = rounded_whole(magnitude_of(value.numerator) * 100000, value.exponent);
    if (value.numerator < 0)
        magnitude.backend().negate();
    return magnitude;
}
