// PI and PIsib of one locus (match/identity_probability.h), each from the
// power sums a_2, a_3, a_4 of the sample frequencies.
#include "match/identity_probability.h"

namespace {

struct power_sums {
    double n = 0; // the allele copies
    double a2 = 0, a3 = 0, a4 = 0;
};

power_sums frequency_power_sums(const std::vector<std::int64_t> &copies)
{
    power_sums sums;
    for (std::int64_t count : copies)
        sums.n += double(count);
    if (sums.n == 0)
        return sums;
    for (std::int64_t count : copies) {
        const double p = double(count) / sums.n;
        const double p2 = p * p;
        sums.a2 += p2;
        sums.a3 += p2 * p;
        sums.a4 += p2 * p2;
    }
    return sums;
}

} // namespace

double identity_probability(const std::vector<std::int64_t> &copies)
{
    const power_sums s = frequency_power_sums(copies);
    if (s.n == 0)
        return 1;
    const double plug_in = 2 * s.a2 * s.a2 - s.a4;
    if (s.n < 4)
        return plug_in;
    const double n = s.n;
    const double numerator = n * n * n * plug_in - 2 * n * n * (s.a3 + 2 * s.a2) + n * (9 * s.a2 + 2) - 6;
    // Never below 0, which the exact value never is, though rounding may take it there.
    const double unbiased = numerator / ((n - 1) * (n - 2) * (n - 3));
    return unbiased > 0 ? unbiased : 0;
}

double sibling_identity_probability(const std::vector<std::int64_t> &copies)
{
    const power_sums s = frequency_power_sums(copies);
    if (s.n == 0)
        return 1;
    return 0.25 + 0.5 * s.a2 + 0.5 * s.a2 * s.a2 - 0.25 * s.a4;
}
