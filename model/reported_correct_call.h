// The correct-call probabilities P(E1) and P(E2) as the listings print them:
// the five decimals of the exact sum (model/correct_call_probabilities.h) for
// the doubles R1 and R2 the program read, with exact whole coefficients and
// the exact (1 - r) / 2 and 1 - r.
//
// The sums are formed in doubles of positive terms. Each term, a coefficient
// from factorials formed in doubles (at most 4 (n - 1) + 3 roundings), times
// powers of a base that may itself be rounded (0.5 - 0.5 r1 or 1 - r: a
// relative u, raised to an exponent of at most n) and correctly rounded, and
// two products, lies within g(5n + 10) of its exact value, g(k) = k u / (1 - k u),
// u = 2^-53; a sum of M such terms is then within
// (g(M - 1) + g(5n + 10) / (1 - g(5n + 10))) / (1 - g(M - 1)) of its size,
// M at most (n + 1)(n + 2) / 2. Where no rounding boundary of the fifth
// decimal lies within that distance, the computed double is reported;
// otherwise the exact sum, a dyadic number, decides.
#ifndef ORTAVIN_MODEL_REPORTED_CORRECT_CALL_H
#define ORTAVIN_MODEL_REPORTED_CORRECT_CALL_H

#include <cstdint>

enum correct_call_form { THREE_OUTCOME_E1, BINOMIAL_E1, BINOMIAL_E2 };

// The probability of form at (m, n) and r (R1 for P(E1), R2 for P(E2)), 1 <=
// m <= n <= 100, whose sum came out as computed: computed wherever it shows the
// exact sum's five decimals, else the double nearest the exact sum (or, should
// that one show other decimals, the next double towards it).
double reported_correct_call(correct_call_form form, std::int32_t m, std::int32_t n, double r, double computed);

#endif
