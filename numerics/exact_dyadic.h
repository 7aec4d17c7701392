// Dyadic numbers, numerator 2^exponent with a whole numerator of any size,
// held exactly (Boost.Multiprecision's cpp_int): every double is one, and so
// are sums and products of doubles. They serve where a result must be known
// exactly: to round it once to a double, or to five decimals.
#ifndef ORTAVIN_MODEL_EXACT_DYADIC_H
#define ORTAVIN_MODEL_EXACT_DYADIC_H

#include <cstdint>

#include "numerics/multiprecision.h"

struct dyadic {
    boost::multiprecision::cpp_int numerator;
    std::int64_t exponent;
};

// The value of a finite double, exactly.
dyadic exact_value(double x);

// 1 - value exactly, for a value from 0 to 1 (the exact value of a double
// there, whose exponent is at most 0).
dyadic complement_of(const dyadic &value);

// a + b and a b, exactly.
dyadic dyadic_sum(const dyadic &a, const dyadic &b);
dyadic dyadic_product(const dyadic &a, const dyadic &b);

// The double nearest to value, a tie to even, subnormals included; an
// infinity beyond the largest double.
double nearest_double(const dyadic &value);

// value * 10^5 rounded to a whole number, a tie to even: the five decimals
// that "%0.5lf" shows of value, as one whole number.
boost::multiprecision::cpp_int hundred_thousandths(const dyadic &value);

#endif
