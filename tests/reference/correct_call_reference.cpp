/*
 * Computes three probabilities by plain summation over the possible counts, weighting each outcome
 * by its coefficient and powers. Arguments outside the accepted ranges give 0 before any table is
 * read. FACTORIAL_TABLE must be filled before the binomial sums run. The order of the operations
 * matters, since regrouping floating-point products or sums can change the last bits.
 */
#include "tests/reference/correct_call_reference.h"

#include "model/correct_call_probabilities.h"
#include "model/factorial_table.h"

double reference_prob_e1_multinomial(std::int32_t m, std::int32_t n, double r1)
{
    if (n < 1)
        return 0;
    if (r1 < 0)
        return 0;
    if (r1 > 1)
        return 0;
    if (m > n)
        return 0;
    double base = 0.5 - 0.5 * r1;
    double sum = 0;
    for (std::int32_t i = 0; i <= n; i++)
        for (std::int32_t k = 0; k <= n - i; k++) {
            std::int32_t j = n - i - k;
            // The k outcomes count towards both totals. With m = n = 2 only k = 2 passes, so the
            // sum is r1 squared.
            if (i + k >= m && j + k >= m) {
                double term =
                    (multinomial_coefficient(n, i, k, j) * power_or_one(base, i + j)) * power_or_one(r1, k);
                sum = sum + term;
            }
        }
    return sum;
}

double reference_prob_e1_binomial(std::int32_t m, std::int32_t n, double r1)
{
    if (n < 1)
        return 0;
    if (r1 < 0)
        return 0;
    if (r1 > 1)
        return 0;
    if (m > n)
        return 0;
    double q = 1 - r1;
    double sum = 0;
    // This adds the chances of m or more successes: m = 1, n = 2, r1 = 0.5 gives 0.5 + 0.25 =
    // 0.75.
    for (std::int32_t k = m; k <= n; k++) {
        double coef = ((factorial_at(n) / factorial_at(k)) / factorial_at(n - k)) / FACTORIAL_TABLE.entry[0];
        double term = (coef * power_or_one(q, n - k)) * power_or_one(r1, k);
        sum = sum + term;
    }
    return sum;
}

double reference_prob_e2(std::int32_t m, std::int32_t n, double r2)
{
    if (n < 1)
        return 0;
    if (r2 < 0)
        return 0;
    if (r2 > 1)
        return 0;
    if (m > n)
        return 0;
    // This holds exactly when m is below 1, where the sum would have no terms.
    if (n - m + 1 > n)
        return 0;
    double q = 1 - r2;
    double sum = 0;
    // For n = 5 and m = 2, i takes 4 and 5; with r2 = 0.8 that gives 0.4096 + 0.32768 = 0.73728.
    for (std::int32_t i = n - m + 1; i <= n; i++) {
        double coef = ((factorial_at(n) / factorial_at(i)) / factorial_at(n - i)) / FACTORIAL_TABLE.entry[0];
        double term = (coef * power_or_one(q, n - i)) * power_or_one(r2, i);
        sum = sum + term;
    }
    return sum;
}
