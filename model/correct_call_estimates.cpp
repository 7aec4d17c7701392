// Estimates of the correct-call probabilities: the same terms, summed in the
// same order, from the same coefficients and bases as the probabilities, with
// one difference: every power is formed by plain multiplications, not rounded once.
//
// Why they stay within CORRECT_CALL_ESTIMATE_ERROR. With u = 2^-53, a power x^e
// formed by e - 1 multiplications in any grouping is within a relative
// (e - 1)u (1 + o(1)) of the exact x^e, and the rounded power within u/2; a term, a
// product of a coefficient and two such powers rounded twice, therefore moves
// by at most about 200u = 2.3e-14 of its size between the two forms. Each of
// the two sums adds at most (N - 1)u times the sum of its terms in rounding,
// N <= 5151 terms for n <= 100. The terms are never negative and add up to
// 1 + 1e-13 at most (they are probabilities of disjoint outcomes, formed from
// coefficients within some hundreds of u of the true ones), so the two
// results differ by less than 2 * 5151u + 2.3e-14 < 1.2e-12. Powers and terms
// below the normal range of doubles add an absolute error under 1e-250. The
// bound 1e-10 leaves a margin of almost a hundredfold.
#include "model/correct_call_probabilities.h"
#include "model/correct_call_sums.h"
#include "model/model_workspace.h"

namespace {

// x^e by repeated squaring: a product of e factors x, rounded e - 1 times at most.
double power_by_squaring(double x, std::int32_t e)
{
    double power = 1;
    double square = x;
    for (; e > 0; e >>= 1) {
        if (e & 1)
            power = power * square;
        if (e > 1)
            square = square * square;
    }
    return power;
}

// powers[first..last] = x^first .. x^last, along four chains that run side by
// side: each power is the one four places before times x^4, so that every
// power is still a product of e factors x.
void multiply_powers(double x, std::int32_t first, std::int32_t last, double *powers)
{
    double p0 = power_by_squaring(x, first);
    double p1 = p0 * x;
    double p2 = p1 * x;
    double p3 = p2 * x;
    double x_squared = x * x;
    double x_fourth = x_squared * x_squared;
    std::int32_t e = first;
    for (; e + 3 <= last; e += 4) {
        powers[e] = p0;
        powers[e + 1] = p1;
        powers[e + 2] = p2;
        powers[e + 3] = p3;
        p0 = p0 * x_fourth;
        p1 = p1 * x_fourth;
        p2 = p2 * x_fourth;
        p3 = p3 * x_fourth;
    }
    if (e <= last)
        powers[e] = p0;
    if (e + 1 <= last)
        powers[e + 1] = p1;
    if (e + 2 <= last)
        powers[e + 2] = p2;
}

// The binomial upper tail from first, from the coefficients of n.
double estimate_binomial_upper_tail(std::int32_t first, std::int32_t n, double r, const double *coefficients)
{
    double q = 1 - r;
    double q_powers[CORRECT_CALL_MAX_N + 1];
    double r_powers[CORRECT_CALL_MAX_N + 1];
    multiply_powers(q, 0, n - first, q_powers);
    multiply_powers(r, first, n, r_powers);
    return binomial_tail_sum_of_powers(first, n, coefficients, q_powers, r_powers);
}

// The coefficients the estimates are formed from; nullptr beyond the table or
// where it cannot be had, and the estimate is then the probability itself.
const double *multinomial_coefficients_of(model_workspace &workspace, std::int32_t n)
{
    return n > CORRECT_CALL_MAX_N ? nullptr : multinomial_coefficients(workspace, n);
}

const double *binomial_coefficients_of(model_workspace &workspace, std::int32_t n)
{
    return n > CORRECT_CALL_MAX_N ? nullptr : binomial_coefficients(workspace, n);
}

} // namespace

double estimate_prob_e1_multinomial(model_workspace &workspace, std::int32_t m, std::int32_t n, double r1)
{
    if (outside_correct_call_domain(m, n, r1))
        return 0;
    const double *coefficients = multinomial_coefficients_of(workspace, n);
    if (coefficients == nullptr)
        return prob_e1_multinomial(workspace, m, n, r1);
    double base = 0.5 - 0.5 * r1;
    double base_powers[CORRECT_CALL_MAX_N + 1];
    double r1_powers[CORRECT_CALL_MAX_N + 1];
    multiply_powers(base, 0, n, base_powers);
    multiply_powers(r1, 0, n, r1_powers);
    return multinomial_sum_of_powers(m, n, coefficients, base_powers, r1_powers);
}

double estimate_prob_e1_binomial(model_workspace &workspace, std::int32_t m, std::int32_t n, double r1)
{
    if (outside_correct_call_domain(m, n, r1))
        return 0;
    const double *coefficients = binomial_coefficients_of(workspace, n);
    if (m < 0 || coefficients == nullptr)
        return prob_e1_binomial(workspace, m, n, r1);
    return estimate_binomial_upper_tail(m, n, r1, coefficients);
}

double estimate_prob_e2(model_workspace &workspace, std::int32_t m, std::int32_t n, double r2)
{
    if (outside_correct_call_domain(m, n, r2) || n - m + 1 > n)
        return 0;
    const double *coefficients = binomial_coefficients_of(workspace, n);
    if (coefficients == nullptr)
        return prob_e2(workspace, m, n, r2);
    return estimate_binomial_upper_tail(n - m + 1, n, r2, coefficients);
}
