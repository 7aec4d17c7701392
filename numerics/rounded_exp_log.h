// The natural exponential and logarithm of a double, correctly rounded: the
// double nearest the exact value (which is never halfway between two doubles,
// being transcendental but at exp(0) = 1 and log(1) = 0). Each is evaluated in
// binary floating point of 160 bits (Boost.Multiprecision's cpp_bin_float,
// whole-number arithmetic on every platform) and rounded once, subnormals
// included; the cases that need 160 bits to round correctly lie far beyond the
// hardest known for doubles (about 2^-118 relative from a midpoint). So every
// build of the programs gives the same bits, the platform's own library aside.
#ifndef ORTAVIN_NUMERICS_ROUNDED_EXP_LOG_H
#define ORTAVIN_NUMERICS_ROUNDED_EXP_LOG_H

// e^x: 0 below the least subnormal's half, infinity beyond the largest double,
// NaN for NaN.
double rounded_exp(double x);

// ln x: -infinity at 0, NaN below 0 (with the sign bit set, as glibc gives it)
// and for NaN, infinity at infinity.
double rounded_log(double x);

#endif
