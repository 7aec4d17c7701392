// Multinomial and binomial coefficient quotients for n <= 100, computed once.
#ifndef ORTAVIN_MODEL_COEFFICIENT_TABLES_H
#define ORTAVIN_MODEL_COEFFICIENT_TABLES_H

#include <cstdint>

enum { COEFFICIENT_TABLE_MAX_N = 100 };

// The quotients multinomial_coefficient(n, i, k, n - i - k) for i = 0..n and,
// within each i, k = 0..n - i, in that order.
const double *multinomial_quotients_of(std::int32_t n);

// Index of (i, k) within the quotients of one n.
inline std::int32_t multinomial_index(std::int32_t n, std::int32_t i, std::int32_t k)
{
    return i * (n + 1) - i * (i - 1) / 2 + k;
}

// The quotients ((n! / k!) / (n - k)!) / 0!, divided in this order, of one
// n <= 100, indexed by k = 0..n.
const double *binomial_quotients_of(std::int32_t n);

#endif
