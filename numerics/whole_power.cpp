// Whole powers, correctly rounded (see numerics/whole_power.h for the method and
// its error bound).
//
// With x = f 2^ex, f in [0.5, 1), the powers of f are kept as hi + lo, rescaled
// by 2^400 whenever |hi| falls below 2^-400, so that every product and its
// exact error stay normal doubles. A step of the running product,
// (hi + lo) * f, is
//   p + e = hi * f exactly (Dekker's product of the halves of hi and f),
//   s = e + lo * f, then hi' = p + s and lo' = s - (hi' - p) exactly,
// whose two roundings (of lo * f and of e + lo * f) stay below (3 + 2u) u^2 |hi f|.
// A single power is formed by binary powering instead, with products of two
// double-doubles, each within 8.01 u^2; its bound is (2k + 2) 2^-104.
#include "numerics/whole_power.h"

#include "numerics/exact_dyadic.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

struct double_double {
    double hi, lo;
};

// Splits a (|a| <= 1) into a high part of 26 bits and the rest, exactly.
void split_halves(double a, double &high, double &low)
{
    const double splitter = 134217729.0; // 2^27 + 1
    double c = splitter * a;
    high = c - (c - a);
    low = a - high;
}

// (v.hi + v.lo) * f, with f = f_high + f_low split beforehand.
double_double times(double_double v, double f, double f_high, double f_low)
{
    double p = v.hi * f;
    double hi_high = 0, hi_low = 0;
    split_halves(v.hi, hi_high, hi_low);
    double e = ((hi_high * f_high - p) + hi_high * f_low + hi_low * f_high) + hi_low * f_low;
    double s = e + v.lo * f;
    double hi = p + s;
    return {hi, s - (hi - p)};
}

// (a.hi + a.lo) * (b.hi + b.lo), a.lo * b.lo left out: relative error below
// 8.01 u^2.
double_double times(double_double a, double_double b)
{
    double p = a.hi * b.hi;
    double a_high = 0, a_low = 0, b_high = 0, b_low = 0;
    split_halves(a.hi, a_high, a_low);
    split_halves(b.hi, b_high, b_low);
    double e = ((a_high * b_high - p) + a_high * b_low + a_low * b_high) + a_low * b_low;
    double s = e + (a.hi * b.lo + a.lo * b.hi);
    double hi = p + s;
    return {hi, s - (hi - p)};
}

// A double-double times 2^-scale, kept with |hi| >= 2^-400 (or 0) so that the
// exact errors of its products stay normal doubles.
struct scaled_double_double {
    double_double v;
    std::int64_t scale;
};

scaled_double_double rescaled(double_double v, std::int64_t scale)
{
    if (std::fabs(v.hi) < 0x1p-400)
        return {{v.hi * 0x1p400, v.lo * 0x1p400}, scale + 400};
    return {v, scale};
}

// x^k for finite, non-zero x and k >= 2 from exact integers: x = n 2^e, so
// x^k = n^k 2^(k e), rounded once.
double exact_whole_power(double x, std::int32_t k)
{
    dyadic base = exact_value(x);
    boost::multiprecision::cpp_int power = 1, square = base.numerator;
    for (std::int32_t rest = k; rest > 0; rest /= 2) {
        if (rest % 2 == 1)
            power *= square;
        if (rest > 1)
            square *= square;
    }
    return nearest_double({power, base.exponent * k});
}

// Whether hi is the correctly rounded value of a number within error of
// hi + lo, for a normal hi (read from its bits: half the spacing of the
// doubles above |hi| is 2^(E - 53) for |hi| in [2^E, 2^(E + 1)), and below it
// half that where |hi| is a power of two).
bool rounds_to_hi(double hi, double lo, double error)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &hi, sizeof bits);
    const std::uint64_t biased = bits >> 52 & 0x7ff;
    if (biased <= 54 || biased == 0x7ff)
        return false;
    std::uint64_t half_bits = (biased - 53) << 52;
    double half_above = 0;
    std::memcpy(&half_above, &half_bits, sizeof half_above);
    double half_below = (bits & ((std::uint64_t(1) << 52) - 1)) == 0 ? half_above / 2 : half_above;
    double towards_larger = hi < 0 ? -lo : lo;
    return towards_larger + error < half_above && error - towards_larger < half_below;
}

// The power x^k from v = f^k 2^-scale, within a relative (error_steps + 2)
// 2^-104 of it: hi scaled, where hi is proven to be the correctly rounded
// value; the exact power otherwise.
double settled_power(double x, std::int32_t k, int ex, scaled_double_double power, double error_steps)
{
    const double_double v = power.v;
    const std::int64_t scale = power.scale;
    int hi_exponent = 0;
    std::frexp(v.hi, &hi_exponent);
    std::int64_t exponent = std::int64_t(k) * ex - scale; // x^k = (hi + lo) 2^exponent
    std::int64_t binade = hi_exponent + exponent;         // |x^k| below 2^binade
    double zero = x < 0 && k % 2 == 1 ? -0.0 : 0.0;
    if (binade <= -1075)
        return zero; // below half the least subnormal
    if (binade > 1024)
        return 1 / zero;
    if (binade >= -1021) {
        double error = std::fabs(v.hi) * ((error_steps + 2) * 0x1p-104);
        if (rounds_to_hi(v.hi, v.lo, error))
            return std::ldexp(v.hi, int(exponent));
    }
    return exact_whole_power(x, k);
}

// Calls emit(k, x^k) for k = 2..max_k, in order.
template <typename Emit> void running_powers(double x, std::int32_t max_k, Emit emit)
{
    // With 2^-8 <= |x| <= 1 and k <= 100 every power, and the exact error of
    // every product, stays above 2^-900: the running product needs neither the
    // mantissa apart nor rescaling.
    if (std::fabs(x) >= 0x1p-8 && std::fabs(x) <= 1 && max_k <= 100) {
        double x_high = 0, x_low = 0;
        split_halves(x, x_high, x_low);
        double_double power = {x, 0};
        for (std::int32_t k = 2; k <= max_k; k++) {
            power = times(power, x, x_high, x_low);
            double error = std::fabs(power.hi) * ((double(k) + 2) * 0x1p-104);
            emit(k, rounds_to_hi(power.hi, power.lo, error) ? power.hi : exact_whole_power(x, k));
        }
        return;
    }
    int ex = 0;
    const double f = std::frexp(x, &ex);
    double f_high = 0, f_low = 0;
    split_halves(f, f_high, f_low);
    scaled_double_double power = {{f, 0}, 0};
    for (std::int32_t k = 2; k <= max_k; k++) {
        power = rescaled(times(power.v, f, f_high, f_low), power.scale);
        emit(k, settled_power(x, k, ex, power, k));
    }
}

// x^k where no running product is needed (k < 2, or x zero, infinite or NaN).
bool plain_power(double x, std::int32_t k, double &power)
{
    if (k == 0) {
        power = 1;
        return true;
    }
    if (k == 1 || std::isnan(x)) {
        power = x;
        return true;
    }
    if (x == 0 || std::isinf(x)) {
        bool negative = std::signbit(x) && k % 2 == 1;
        double magnitude = x == 0 ? 0.0 : std::numeric_limits<double>::infinity();
        power = negative ? -magnitude : magnitude;
        return true;
    }
    return false;
}

} // namespace

double whole_power(double x, std::int32_t k)
{
    double power = 0;
    if (plain_power(x, k, power))
        return power;
    // Binary powering: every product adds below 8.01 u^2 = 2.01 2^-104 to the
    // relative error, and an error of a factor counts as often as the factor's
    // part in k, so the error stays below 2.01 (k - 1) 2^-104. Where every
    // power stays above 2^-900 (as for the running product) x is powered as it is.
    if (std::fabs(x) >= 0x1p-8 && std::fabs(x) <= 1 && k <= 100) {
        double_double result = {1, 0}, square = {x, 0};
        for (std::int32_t rest = k;;) {
            if (rest % 2 == 1)
                result = times(result, square);
            rest /= 2;
            if (rest == 0)
                break;
            square = times(square, square);
        }
        double error = std::fabs(result.hi) * ((2.0 * k + 2) * 0x1p-104);
        return rounds_to_hi(result.hi, result.lo, error) ? result.hi : exact_whole_power(x, k);
    }
    int ex = 0;
    const double f = std::frexp(x, &ex);
    scaled_double_double result = {{1, 0}, 0}, square = {{f, 0}, 0};
    for (std::int32_t rest = k;;) {
        if (rest % 2 == 1)
            result = rescaled(times(result.v, square.v), result.scale + square.scale);
        rest /= 2;
        if (rest == 0)
            break;
        square = rescaled(times(square.v, square.v), 2 * square.scale);
    }
    return settled_power(x, k, ex, result, 2.0 * k);
}

void form_whole_powers(double x, std::int32_t max_k, double *powers)
{
    for (std::int32_t k = 0; k <= max_k && k < 2; k++)
        plain_power(x, k, powers[k]);
    if (max_k < 2)
        return;
    double first = 0;
    if (plain_power(x, 2, first)) {
        for (std::int32_t k = 2; k <= max_k; k++)
            plain_power(x, k, powers[k]);
        return;
    }
    running_powers(x, max_k, [powers](std::int32_t k, double value) { powers[k] = value; });
}
