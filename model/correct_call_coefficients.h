// The quotients of factorials that the correct-call sums multiply by, for one n
// at a time: formed exactly as the term-by-term sums form them, so that every
// quotient is the same double, but once per n instead of once per term. A
// workspace (model/model_workspace.h) keeps the rows it has formed.
#ifndef ORTAVIN_MODEL_CORRECT_CALL_COEFFICIENTS_H
#define ORTAVIN_MODEL_CORRECT_CALL_COEFFICIENTS_H

#include <cstdint>

// The largest n whose coefficients are tabulated; beyond it every factorial is
// the sentinel -1 and the probabilities have no meaning.
enum { CORRECT_CALL_MAX_N = 100 };

// n! / i! / k! / j!, divided left to right, from factorial_at.
double multinomial_coefficient(std::int32_t n, std::int32_t i, std::int32_t k, std::int32_t j);

// Index of (i, k) within the multinomial coefficients of one n: i = 0..n and,
// within each i, k = 0..n - i, in that order.
inline std::int32_t multinomial_index(std::int32_t n, std::int32_t i, std::int32_t k)
{
    return i * (n + 1) - i * (i - 1) / 2 + k;
}

// The coefficients of n (0 <= n <= 100) in a block from malloc, which the
// caller frees; nullptr when the memory cannot be had. The multinomial row
// holds multinomial_coefficient(n, i, k, n - i - k) at multinomial_index(n, i,
// k); the binomial row holds ((n! / k!) / (n - k)!) / 0! at k.
double *formed_multinomial_row(std::int32_t n);
double *formed_binomial_row(std::int32_t n);

#endif
