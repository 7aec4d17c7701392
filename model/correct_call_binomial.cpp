// Upper tails of the binomial distribution, P(X >= first) for X ~ Bin(n, r):
//
//   sum over k = first..n of (((n! / k!) / (n - k)!) / 0!) * (1 - r)^(n - k) * r^k
//
// summed in ascending k, each term as (coefficient * (1 - r)^(n - k)) * r^k.
//   prob_e1_binomial(m, n, r1) = P(X >= m): at least m replicates show both alleles.
//   prob_e2(m, n, r2) = P(X >= n - m + 1): at most m - 1 replicates show a false allele.
// Each power is the correctly rounded one, however formed, so the powers of one r
// can be formed once and serve the sums of many n and m, each the same double.
#include "model/correct_call_probabilities.h"
#include "model/correct_call_sums.h"
#include "model/factorial_table.h"
#include "model/model_workspace.h"

double binomial_tail_sum_of_powers(std::int32_t first, std::int32_t n, const double *coefficients,
                                   const double *q_powers, const double *r_powers)
{
    double sum = 0;
    for (std::int32_t k = first; k <= n; k++)
        sum = sum + (coefficients[k] * q_powers[n - k]) * r_powers[k];
    return sum;
}

static double binomial_upper_tail(model_workspace &workspace, std::int32_t first, std::int32_t n, double r)
{
    if (first < 0) // P(X >= first) admits every k, as P(X >= 0) does: no factorial of a negative k
        first = 0;
    double q = 1 - r;
    const double *coefficients = first >= 0 && n <= CORRECT_CALL_MAX_N ? binomial_coefficients(workspace, n) : nullptr;
    if (coefficients != nullptr) {
        double q_powers[CORRECT_CALL_MAX_N + 1];
        double r_powers[CORRECT_CALL_MAX_N + 1];
        form_powers(q, n - first, q_powers);
        form_powers(r, n, r_powers);
        return binomial_tail_sum_of_powers(first, n, coefficients, q_powers, r_powers);
    }

    // Without the table every term is formed afresh from the factorials.
    double sum = 0;
    for (std::int32_t k = first; k <= n; k++) {
        double coefficient =
            ((factorial_at(n) / factorial_at(k)) / factorial_at(n - k)) / FACTORIAL_TABLE.entry[0];
        sum = sum + (coefficient * power_or_one(q, n - k)) * power_or_one(r, k);
    }
    return sum;
}

double prob_e1_binomial(model_workspace &workspace, std::int32_t m, std::int32_t n, double r1)
{
    if (outside_correct_call_domain(m, n, r1))
        return 0;
    return binomial_upper_tail(workspace, m, n, r1);
}

// Outside the domain of P(E2): that of all three, and m < 1.
static bool outside_e2_domain(std::int32_t m, std::int32_t n, double r2)
{
    return outside_correct_call_domain(m, n, r2) || n - m + 1 > n;
}

double prob_e2(model_workspace &workspace, std::int32_t m, std::int32_t n, double r2)
{
    if (outside_e2_domain(m, n, r2))
        return 0;
    return binomial_upper_tail(workspace, n - m + 1, n, r2);
}

void prepare_binomial_powers(double r, std::int32_t max_n, binomial_powers &powers)
{
    powers.r = r;
    powers.max_n = max_n;
    form_powers(1 - r, max_n, powers.q_powers);
    form_powers(r, max_n, powers.r_powers);
}

// The upper tail from first from the powers, where they reach n.
static double binomial_upper_tail_from_powers(model_workspace &workspace, std::int32_t first, std::int32_t n,
                                              const binomial_powers &powers)
{
    const double *coefficients = first >= 0 && n <= powers.max_n ? binomial_coefficients(workspace, n) : nullptr;
    if (coefficients == nullptr)
        return binomial_upper_tail(workspace, first, n, powers.r);
    return binomial_tail_sum_of_powers(first, n, coefficients, powers.q_powers, powers.r_powers);
}

double prob_e2_from_powers(model_workspace &workspace, std::int32_t m, std::int32_t n, const binomial_powers &powers)
{
    if (outside_e2_domain(m, n, powers.r))
        return 0;
    return binomial_upper_tail_from_powers(workspace, n - m + 1, n, powers);
}

double prob_e1_binomial_from_powers(model_workspace &workspace, std::int32_t m, std::int32_t n,
                                    const binomial_powers &powers)
{
    if (outside_correct_call_domain(m, n, powers.r))
        return 0;
    return binomial_upper_tail_from_powers(workspace, m, n, powers);
}
