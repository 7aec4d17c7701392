// The coefficients of one n, formed as the term-by-term sums form them:
//   multinomial: n! / i! / k! / j!, divided left to right, i = 0..n, k = 0..n - i;
//   binomial:    ((n! / k!) / (n - k)!) / 0!, k = 0..n;
// from the factorials of model/factorial_table.h. A program keeps only the
// sizes and kinds it uses (the scan n <= 30, up to about 48 kB; the full
// threshold table n <= 100, about 1.4 MB; the binomial forms alone n <= 100,
// 41 kB).
#include "model/correct_call_coefficients.h"

#include <cstdlib>

#include "model/factorial_table.h"

double multinomial_coefficient(std::int32_t n, std::int32_t i, std::int32_t k, std::int32_t j)
{
    return factorial_at(n) / factorial_at(i) / factorial_at(k) / factorial_at(j);
}

double *formed_multinomial_row(std::int32_t n)
{
    const std::int32_t count = (n + 1) * (n + 2) / 2;
    auto *row = static_cast<double *>(std::malloc(sizeof(double) * std::size_t(count)));
    if (row == nullptr)
        return nullptr;
    for (std::int32_t i = 0; i <= n; i++)
        for (std::int32_t k = 0; k <= n - i; k++)
            row[multinomial_index(n, i, k)] = multinomial_coefficient(n, i, k, n - i - k);
    return row;
}

double *formed_binomial_row(std::int32_t n)
{
    auto *row = static_cast<double *>(std::malloc(sizeof(double) * std::size_t(n + 1)));
    if (row == nullptr)
        return nullptr;
    for (std::int32_t k = 0; k <= n; k++)
        row[k] = ((factorial_at(n) / factorial_at(k)) / factorial_at(n - k)) / FACTORIAL_TABLE.entry[0];
    return row;
}
