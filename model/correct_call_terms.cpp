// The building blocks of the correct-call sums:
//   power_or_one(b, e) = b^e, with 0^0 = 1, and a table of them for e = 0..max_n;
//   multinomial_coefficient(n, i, k, j) = n! / (i! k! j!), as ((n! / i!) / k!) / j!;
// and the domain the probabilities share.
#include <cmath>

#include "model/correct_call_probabilities.h"
#include "model/correct_call_sums.h"
#include "model/factorial_table.h"

double power_or_one(double base, double exponent)
{
    if (base == 0 && exponent == 0)
        return 1;
    return std::pow(base, exponent);
}

void form_powers(double base, std::int32_t max_n, double *powers)
{
    for (std::int32_t e = 0; e <= max_n; e++)
        powers[e] = power_or_one(base, e);
}

double multinomial_coefficient(std::int32_t n, std::int32_t i, std::int32_t k, std::int32_t j)
{
    return factorial_at(n) / factorial_at(i) / factorial_at(k) / factorial_at(j);
}

bool outside_correct_call_domain(std::int32_t m, std::int32_t n, double r)
{
    if (n < 1)
        return true;
    if (r < 0)
        return true;
    if (r > 1)
        return true;
    return m > n;
}
