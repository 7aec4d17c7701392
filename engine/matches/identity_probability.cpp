// PI and PIsib of one locus (engine/matches/identity_probability.h): PI by the
// falling factorials of the copies, PIsib from the power sums a_2 and a_4 of
// the sample frequencies.
#include "engine/matches/identity_probability.h"

namespace {

double copies_of(const std::vector<std::int64_t> &copies)
{
    double n = 0;
    for (std::int64_t count : copies)
        n += double(count);
    return n;
}

// 2 a_2^2 - a_4 of the sample frequencies.
double plug_in_identity(const std::vector<std::int64_t> &copies, double n)
{
    double a2 = 0, a4 = 0;
    for (std::int64_t count : copies) {
        const double p = double(count) / n;
        a2 += p * p;
        a4 += p * p * p * p;
    }
    return 2 * a2 * a2 - a4;
}

} // namespace

double identity_probability(const std::vector<std::int64_t> &copies)
{
    const double n = copies_of(copies);
    if (n == 0)
        return 1;
    if (n < 4)
        return plug_in_identity(copies, n);
    double fours = 0, pairs_before = 0, pair_products = 0;
    for (std::int64_t count : copies) {
        const double x = double(count);
        const double pairs = x * (x - 1);
        fours += pairs * (x - 2) * (x - 3);
        pair_products += pairs * pairs_before;
        pairs_before += pairs;
    }
    return (fours + 4 * pair_products) / (n * (n - 1) * (n - 2) * (n - 3));
}

double sibling_identity_probability(const std::vector<std::int64_t> &copies)
{
    const double n = copies_of(copies);
    if (n == 0)
        return 1;
    double a2 = 0, a4 = 0;
    for (std::int64_t count : copies) {
        const double p = double(count) / n;
        a2 += p * p;
        a4 += p * p * p * p;
    }
    return 0.25 + 0.5 * a2 + 0.5 * a2 * a2 - 0.25 * a4;
}
