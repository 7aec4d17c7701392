// The natural exponential and logarithm of a double, fast and the same bits on
// every platform: only IEEE additions, multiplications and divisions in a
// fixed order, with frexp and ldexp (exact), where the platform's own library
// may round its last bit differently from build to build. Within about 2 units
// in the last place of the exact value; for the iterations of a fit, which
// would otherwise end on different bits on different platforms. Where the
// correctly rounded value matters, numerics/rounded_exp_log.h gives it, far
// more slowly.
//
//   log x = e ln 2 + log(1 + f),  x = (1 + f) 2^e with 1 + f in [sqrt(1/2), sqrt(2)),
//           log(1 + f) = 2 atanh(s) = f - f^2/2 + s (f^2/2 + R), s = f / (2 + f),
//           |s| < 0.172, R = 2 s^2/3 + 2 s^4/5 + ... + 2 s^24/25;
//   exp x = 2^k e^r,  k the whole number nearest x / ln 2, r = x - k ln 2
//           (ln 2 in two parts, k ln2_hi exact), |r| <= 0.347: the Taylor
//           sum of e^r to r^13 / 13!.
#ifndef ORTAVIN_NUMERICS_PORTABLE_EXP_LOG_H
#define ORTAVIN_NUMERICS_PORTABLE_EXP_LOG_H

// e^x: 0 far below the least subnormal, infinity beyond the largest double,
// NaN for NaN.
double portable_exp(double x);

// ln x: -infinity at 0, NaN below 0 and for NaN, infinity at infinity.
double portable_log(double x);

#endif
