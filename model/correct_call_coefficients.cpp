// The quotients of factorials that the correct-call sums multiply by, formed
// exactly as the term-by-term sums form them (so that every quotient is the
// same double) but once per n instead of once per term.
//
// Cache, keyed by n alone (the quotients depend on nothing else): the
// coefficients of each n are formed when a probability of that n is first
// asked for and kept until exit, so a program holds only the sizes it uses
// (the scan n <= 30, up to about 48 kB; the full threshold table n <= 100,
// about 1.4 MB). Threads share them: the first to form a row installs it, and
// one that formed it at the same time drops its own, the same doubles.
#include <atomic>
#include <cstdlib>

#include "model/correct_call_probabilities.h"
#include "model/correct_call_sums.h"
#include "model/factorial_table.h"

namespace {

// The multinomial quotients of n, then its binomial ones; nullptr until formed.
std::atomic<double *> coefficients_by_n[CORRECT_CALL_MAX_N + 1];

std::int32_t multinomial_count(std::int32_t n)
{
    return (n + 1) * (n + 2) / 2;
}

double *formed_coefficients(std::int32_t n)
{
    auto *row = static_cast<double *>(std::malloc(sizeof(double) * (multinomial_count(n) + n + 1)));
    if (row == nullptr)
        return nullptr;
    for (std::int32_t i = 0; i <= n; i++)
        for (std::int32_t k = 0; k <= n - i; k++)
            row[multinomial_index(n, i, k)] = multinomial_coefficient(n, i, k, n - i - k);
    double *binomial = row + multinomial_count(n);
    for (std::int32_t k = 0; k <= n; k++)
        binomial[k] = ((factorial_at(n) / factorial_at(k)) / factorial_at(n - k)) / FACTORIAL_TABLE.entry[0];
    return row;
}

} // namespace

coefficient_row coefficients_of(std::int32_t n)
{
    std::atomic<double *> &kept = coefficients_by_n[n];
    double *row = kept.load(std::memory_order_acquire);
    if (row == nullptr) {
        row = formed_coefficients(n);
        if (row == nullptr)
            return {nullptr, nullptr};
        double *installed = nullptr;
        if (!kept.compare_exchange_strong(installed, row, std::memory_order_acq_rel)) {
            std::free(row);
            row = installed;
        }
    }
    return {row, row + multinomial_count(n)};
}
