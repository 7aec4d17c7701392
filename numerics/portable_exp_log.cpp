#include "numerics/portable_exp_log.h"

#include <cmath>
#include <limits>

namespace {

// ln 2 as a head with its last 21 bits zero (so k ln2_hi is exact for
// |k| < 2^21) and the rest.
const double LN2_HI = 6.93147180369123816490e-01;
const double LN2_LO = 1.90821492927058770002e-10;
const double INVERSE_LN2 = 1.44269504088896338700e+00;
const double SQRT_HALF = 0.70710678118654752440;

// 2 / (2k + 3), k = 0..11: R / s^2 = 2/3 + 2/5 s^2 + ... + 2/25 s^22.
const double ATANH_TERMS[12] = {2.0 / 3,  2.0 / 5,  2.0 / 7,  2.0 / 9,  2.0 / 11, 2.0 / 13,
                                2.0 / 15, 2.0 / 17, 2.0 / 19, 2.0 / 21, 2.0 / 23, 2.0 / 25};

// 1 / n!, n = 0..13.
const double EXP_TERMS[14] = {1.0,
                              1.0,
                              1.0 / 2,
                              1.0 / 6,
                              1.0 / 24,
                              1.0 / 120,
                              1.0 / 720,
                              1.0 / 5040,
                              1.0 / 40320,
                              1.0 / 362880,
                              1.0 / 3628800,
                              1.0 / 39916800,
                              1.0 / 479001600,
                              1.0 / 6227020800};

} // namespace

double portable_log(double x)
{
    if (std::isnan(x) || x < 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0)
        return -std::numeric_limits<double>::infinity();
    if (std::isinf(x))
        return x;
    int e = 0;
    double m = std::frexp(x, &e); // [0.5, 1)
    if (m < SQRT_HALF) {
        m *= 2;
        e -= 1;
    }
    // m = 1 + f exactly; log(1 + f) = 2 atanh(s) = f - f^2/2 + s (f^2/2 + R),
    // s = f / (2 + f), R = sum over k >= 1 of 2 s^(2k) / (2k + 1), so that
    // the rounding of s touches only the small terms.
    const double f = m - 1;
    const double s = f / (2 + f);
    const double z = s * s;
    double r = 0;
    for (int n = 11; n >= 0; n--)
        r = r * z + ATANH_TERMS[n];
    r *= z;
    const double half_square = 0.5 * f * f;
    const double k = double(e);
    return k * LN2_HI - ((half_square - (s * (half_square + r) + k * LN2_LO)) - f);
}

double portable_exp(double x)
{
    if (std::isnan(x))
        return x;
    if (x > 709.782712893384)
        return std::numeric_limits<double>::infinity();
    if (x < -745.2)
        return 0.0;
    const double k = std::floor(x * INVERSE_LN2 + 0.5);
    const double r = (x - k * LN2_HI) - k * LN2_LO;
    // 1 + r + r^2/2! + ... + r^13/13!, by Horner's scheme.
    double sum = 0;
    for (int n = 13; n >= 0; n--)
        sum = sum * r + EXP_TERMS[n];
    return std::ldexp(sum, int(k));
}
