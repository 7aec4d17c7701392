// The quotients of factorials that the correct-call sums multiply by, formed
// exactly as the term-by-term sums form them (so that every quotient is the
// same double) but once per n instead of once per term.
//
// Cache, keyed by n alone (the quotients depend on nothing else): the
// coefficients of each n and kind (multinomial, binomial) are formed when a
// probability of that n and kind is first asked for and kept until exit, so a
// program holds only the sizes and kinds it uses (the scan n <= 30, up to
// about 48 kB; the full threshold table n <= 100, about 1.4 MB; the binomial
// forms alone n <= 100, 41 kB). Threads share them: the first to form a row installs it, and
// one that formed it at the same time drops its own, the same doubles.
#include <atomic>
#include <cstdlib>

#include "model/correct_call_probabilities.h"
#include "model/correct_call_sums.h"
#include "model/factorial_table.h"

namespace {

// The multinomial and the binomial quotients of each n; nullptr until formed.
std::atomic<double *> multinomial_by_n[CORRECT_CALL_MAX_N + 1];
std::atomic<double *> binomial_by_n[CORRECT_CALL_MAX_N + 1];

std::int32_t multinomial_count(std::int32_t n)
{
    return (n + 1) * (n + 2) / 2;
}

double *formed_multinomial(std::int32_t n)
{
    auto *row = static_cast<double *>(std::malloc(sizeof(double) * std::size_t(multinomial_count(n))));
    if (row == nullptr)
        return nullptr;
    for (std::int32_t i = 0; i <= n; i++)
        for (std::int32_t k = 0; k <= n - i; k++)
            row[multinomial_index(n, i, k)] = multinomial_coefficient(n, i, k, n - i - k);
    return row;
}

double *formed_binomial(std::int32_t n)
{
    auto *row = static_cast<double *>(std::malloc(sizeof(double) * std::size_t(n + 1)));
    if (row == nullptr)
        return nullptr;
    for (std::int32_t k = 0; k <= n; k++)
        row[k] = ((factorial_at(n) / factorial_at(k)) / factorial_at(n - k)) / FACTORIAL_TABLE.entry[0];
    return row;
}

// The row kept, formed by form when none is.
const double *kept_row(std::atomic<double *> &kept, std::int32_t n, double *(*form)(std::int32_t))
{
    double *row = kept.load(std::memory_order_acquire);
    if (row != nullptr)
        return row;
    row = form(n);
    if (row == nullptr)
        return nullptr;
    double *installed = nullptr;
    if (kept.compare_exchange_strong(installed, row, std::memory_order_acq_rel))
        return row;
    std::free(row);
    return installed;
}

} // namespace

const double *multinomial_coefficients(std::int32_t n)
{
    return kept_row(multinomial_by_n[n], n, formed_multinomial);
}

const double *binomial_coefficients(std::int32_t n)
{
    return kept_row(binomial_by_n[n], n, formed_binomial);
}
