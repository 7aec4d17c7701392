// The five decimals that "%0.5lf" shows of a double, and how a computed value
// whose error is bounded is brought to show the exact value's five decimals.
// A rounding boundary of the fifth decimal is halfway between two five-decimal
// values, (2j + 1) / 200000 for a whole j.
#ifndef ORTAVIN_NUMERICS_FIVE_DECIMALS_H
#define ORTAVIN_NUMERICS_FIVE_DECIMALS_H

#include "numerics/multiprecision.h"

// g(k) = k u / (1 - k u), u = 2^-53: how far, relatively, a result of k
// roundings of exact operations on exact values can lie from the exact one.
double rounding_growth(double operations);

// True when a and b show the same five decimals.
bool same_five_decimals(double a, double b);

// True when every number within bound of value shows the same five decimals
// (and for a value that is not finite).
bool five_decimals_settled(double value, double bound);

// The j of the rounding boundary (2j + 1) / 200000 nearest value.
long nearest_five_decimal_boundary(double value);

// computed where it shows decimals (five decimals as one whole number of
// hundred-thousandths), else start moved double by double until it does.
double showing_five_decimals(double computed, double start, const boost::multiprecision::cpp_int &decimals);

#endif
