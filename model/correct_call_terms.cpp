// The building blocks of the correct-call sums:
//   power_or_one(b, e) = b^e, with 0^0 = 1, and a table of them for e = 0..max_n,
//   each correctly rounded (numerics/whole_power.h), the same bits on every platform;
// and the domain the probabilities share.
#include "model/correct_call_probabilities.h"
#include "model/correct_call_sums.h"
#include "numerics/whole_power.h"

double power_or_one(double base, std::int32_t exponent)
{
    return whole_power(base, exponent);
}

void form_powers(double base, std::int32_t max_n, double *powers)
{
    form_whole_powers(base, max_n, powers);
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
