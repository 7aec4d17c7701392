// The quotients of factorials that the correct-call sums multiply by, formed
// exactly as the per-term sums form them (so that every quotient is the same
// double) but once per program instead of once per term.
#include "model/coefficient_tables.h"

#include "common/factorial_table.h"
#include "model/correct_call_probabilities.h"

namespace {

// Quotients for n = 0..100 packed one after another: n has (n + 1)(n + 2) / 2.
const std::int32_t MULTINOMIAL_ENTRIES = 176851;
double multinomial_quotients[MULTINOMIAL_ENTRIES];
double binomial_quotients[COEFFICIENT_TABLE_MAX_N + 1][COEFFICIENT_TABLE_MAX_N + 1];

std::int32_t multinomial_offset(std::int32_t n)
{
    return n * (n + 1) * (n + 2) / 6;
}

} // namespace

const double *multinomial_quotients_of(std::int32_t n)
{
    return multinomial_quotients + multinomial_offset(n);
}

const double *binomial_quotients_of(std::int32_t n)
{
    return binomial_quotients[n];
}

void prepare_coefficient_tables()
{
    for (std::int32_t n = 0; n <= COEFFICIENT_TABLE_MAX_N; n++) {
        double *row = multinomial_quotients + multinomial_offset(n);
        for (std::int32_t i = 0; i <= n; i++)
            for (std::int32_t k = 0; k <= n - i; k++)
                row[multinomial_index(n, i, k)] = multinomial_coefficient(n, i, k, n - i - k);
        for (std::int32_t k = 0; k <= n; k++)
            binomial_quotients[n][k] =
                ((factorial_at(n) / factorial_at(k)) / factorial_at(n - k)) / factorial_table[0];
    }
}
