// Whole powers x^k (k >= 0) rounded correctly: the double nearest the exact
// power of the double x, a tie to the even double, with x^0 = 1 for every x
// (0^0 included). The result depends on nothing but x and k, so every build of
// the programs, on every platform, forms the same bits.
//
// A table of powers is formed as a running product x, x^2, ..., x^k in
// double-double arithmetic (a pair hi + lo, products split exactly by Dekker's
// method), the mantissa of x kept in [0.5, 1) and the binary exponent apart,
// so no step under- or overflows. Each step adds a relative error below
// 3.02 u^2 (u = 2^-53), so hi + lo lies within (k + 2) 2^-104 |hi| of the
// exact power. A single power comes from binary powering, within
// (2k + 2) 2^-104 |hi|. hi is
// hi + lo rounded to nearest; it is the correctly rounded power whenever that
// whole interval lies strictly inside hi's rounding interval (between the
// midpoints to its neighbours). Otherwise, and where the result is subnormal,
// the power is formed exactly in integers and rounded once. That happens for
// about one power in 10^12 of those the programs form.
#ifndef ORTAVIN_MODEL_WHOLE_POWER_H
#define ORTAVIN_MODEL_WHOLE_POWER_H

#include <cstdint>

// x^k, correctly rounded; 0 <= k <= 1024. NaN for a NaN x (but x^0 = 1), an infinity
// or 0 with the sign of x^k for an infinite or zero x.
double whole_power(double x, std::int32_t k);

// powers[e] = whole_power(x, e) for e = 0..max_k (0 <= max_k <= 1024), from one
// running product.
void form_whole_powers(double x, std::int32_t max_k, double *powers);

#endif
