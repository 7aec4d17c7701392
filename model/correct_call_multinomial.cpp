// P(E1) by the three-outcome model.
//
// With base = 0.5 - 0.5 r1, the probability of a replicate that shows only one
// given allele, and i, k, j the numbers of replicates that show only the first
// allele, both, only the second (i + k + j = n):
//
//   P(E1) = sum over i = 0..n, k = 0..n-i with i + k >= m and j + k >= m of
//           (n! / (i! k! j!) * base^(i + j)) * r1^k
//
// summed with i ascending outside, k ascending inside. Each power is the
// correctly rounded one and each coefficient comes from the table, so every
// term, and hence the sum, is the same double as when both are formed afresh
// for every term. The powers of one r1 can be formed once and serve the sums of
// many n and m.
#include <algorithm>

#include "model/correct_call_probabilities.h"
#include "model/correct_call_sums.h"
#include "model/model_workspace.h"

// Every term formed afresh: beyond the table, where every factorial lookup is
// the sentinel -1 and the result has no meaning, and wherever the table cannot
// be had.
static double prob_e1_multinomial_term_by_term(std::int32_t m, std::int32_t n, double r1)
{
    double base = 0.5 - 0.5 * r1;
    double sum = 0;
    for (std::int32_t i = 0; i <= n; i++)
        for (std::int32_t k = 0; k <= n - i; k++) {
            std::int32_t j = n - i - k;
            if (i + k >= m && j + k >= m)
                sum = sum + (multinomial_coefficient(n, i, k, j) * power_or_one(base, i + j)) *
                                power_or_one(r1, k);
        }
    return sum;
}

double multinomial_sum_of_powers(std::int32_t m, std::int32_t n, const double *coefficients,
                                 const double *base_powers, const double *r1_powers)
{
    // The terms with i + k >= m and j + k = n - i >= m: i up to n - m and k from
    // m - i. A threshold of 0 or less admits every term.
    std::int32_t threshold = std::max(m, 0);
    double sum = 0;
    for (std::int32_t i = 0; i <= n - threshold; i++) {
        const double *row = coefficients + multinomial_index(n, i, 0);
        for (std::int32_t k = std::max(threshold - i, 0); k <= n - i; k++)
            sum = sum + (row[k] * base_powers[n - k]) * r1_powers[k];
    }
    return sum;
}

void prepare_e1_powers(double r1, std::int32_t max_n, e1_powers &powers)
{
    powers.r1 = r1;
    powers.max_n = max_n;
    form_powers(0.5 - 0.5 * r1, max_n, powers.base_powers);
    form_powers(r1, max_n, powers.r1_powers);
}

double prob_e1_multinomial_from_powers(model_workspace &workspace, std::int32_t m, std::int32_t n,
                                       const e1_powers &powers)
{
    if (outside_correct_call_domain(m, n, powers.r1))
        return 0;
    if (n > powers.max_n)
        return prob_e1_multinomial(workspace, m, n, powers.r1);
    const double *coefficients = multinomial_coefficients(workspace, n);
    if (coefficients == nullptr)
        return prob_e1_multinomial_term_by_term(m, n, powers.r1);
    return multinomial_sum_of_powers(m, n, coefficients, powers.base_powers, powers.r1_powers);
}

double prob_e1_multinomial(model_workspace &workspace, std::int32_t m, std::int32_t n, double r1)
{
    if (outside_correct_call_domain(m, n, r1))
        return 0;
    if (n > CORRECT_CALL_MAX_N)
        return prob_e1_multinomial_term_by_term(m, n, r1);
    e1_powers powers;
    prepare_e1_powers(r1, n, powers);
    return prob_e1_multinomial_from_powers(workspace, m, n, powers);
}
