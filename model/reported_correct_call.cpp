// Correct-call probabilities with their five decimals settled (the bound is
// derived in model/reported_correct_call.h). The exact sums, with U and V
// dyadic (U = (1 - r1) / 2 or 1 - r, V = r):
//
//   three-outcome P(E1): sum over i + k + j = n, i + k >= m, j + k >= m of
//                        n! / (i! k! j!) U^(i + j) V^k
//   binomial P(E1):      sum over k = m..n of C(n, k) U^(n - k) V^k
//   P(E2):               sum over i = n - m + 1..n of C(n, i) U^(n - i) V^i
//
// every term a whole number times 2^(n min(eU, eV)).
#include "model/reported_correct_call.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/exact_dyadic.h"
#include "numerics/five_decimals.h"

using boost::multiprecision::cpp_int;

namespace {

double error_bound(double sum, std::int32_t n)
{
    const double terms = double(n + 1) * double(n + 2) / 2;
    const double g_sum = rounding_growth(terms - 1), g_term = rounding_growth(5.0 * n + 10);
    return (g_sum + g_term / (1 - g_term)) / (1 - g_sum) * std::fabs(sum) * (1 + 0x1p-50) + terms * 0x1p-1000;
}

// Powers 0..n of U and V and the factorials 0..n, exactly, and the sum of terms.
struct exact_terms {
    std::vector<cpp_int> u_powers, v_powers, factorials;
    std::int64_t u_exponent, v_exponent, common;
    cpp_int sum = 0;
};

exact_terms start_terms(const dyadic &u, const dyadic &v, std::int32_t n)
{
    exact_terms terms;
    terms.u_powers.assign(std::size_t(n) + 1, 1);
    terms.v_powers.assign(std::size_t(n) + 1, 1);
    terms.factorials.assign(std::size_t(n) + 1, 1);
    for (std::size_t e = 1; e <= std::size_t(n); e++) {
        terms.u_powers[e] = terms.u_powers[e - 1] * u.numerator;
        terms.v_powers[e] = terms.v_powers[e - 1] * v.numerator;
        terms.factorials[e] = terms.factorials[e - 1] * e;
    }
    terms.u_exponent = u.exponent;
    terms.v_exponent = v.exponent;
    terms.common = n * std::min(u.exponent, v.exponent);
    return terms;
}

// Adds coefficient U^a V^b.
void add_term(exact_terms &terms, const cpp_int &coefficient, std::int32_t a, std::int32_t b)
{
    cpp_int term = terms.u_powers[std::size_t(a)] * terms.v_powers[std::size_t(b)] * coefficient;
    terms.sum += term << unsigned(terms.u_exponent * a + terms.v_exponent * b - terms.common);
}

dyadic exact_probability(correct_call_form form, std::int32_t m, std::int32_t n, double r)
{
    const dyadic v = exact_value(r);
    dyadic u = complement_of(v);
    if (form == THREE_OUTCOME_E1)
        u.exponent -= 1;
    exact_terms terms = start_terms(u, v, n);
    const std::vector<cpp_int> &factorial = terms.factorials;
    if (form == THREE_OUTCOME_E1) {
        for (std::int32_t i = 0; i <= n; i++)
            for (std::int32_t k = 0; i + k <= n; k++) {
                const std::int32_t j = n - i - k;
                if (i + k >= m && j + k >= m)
                    add_term(terms, factorial[std::size_t(n)] / (factorial[std::size_t(i)] * factorial[std::size_t(k)] *
                                                                factorial[std::size_t(j)]),
                             i + j, k);
            }
    } else {
        const std::int32_t first = form == BINOMIAL_E1 ? m : n - m + 1;
        for (std::int32_t k = first; k <= n; k++)
            add_term(terms, factorial[std::size_t(n)] / (factorial[std::size_t(k)] * factorial[std::size_t(n - k)]),
                     n - k, k);
    }
    return {terms.sum, terms.common};
}

} // namespace

double reported_correct_call(correct_call_form form, std::int32_t m, std::int32_t n, double r, double computed)
{
    if (five_decimals_settled(computed, error_bound(computed, n)))
        return computed;
    const dyadic exact = exact_probability(form, m, n, r);
    return showing_five_decimals(computed, nearest_double(exact), hundred_thousandths(exact));
}
