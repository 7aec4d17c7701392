// The replicate model and the genotype posteriors (model/replicate_likelihood.h).
//
// The posterior of genotype g given replicates S_1 .. S_n is
//   P(g) prod_r P(S_r | g) / sum_h P(h) prod_r P(S_r | h),
// formed from log P(g) + sum_r log P(S_r | g) less its largest value, by the
// portable logarithm and exponential (numerics/portable_exp_log.h), so that
// every platform gives the same bits.
#include "model/replicate_likelihood.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/portable_exp_log.h"

replicate_outcome read_replicate(int first, int second, const std::vector<int> &shown)
{
    if (shown.empty())
        return {FAILED_PCR, 0};
    int true_part = 0;
    for (int allele : shown)
        true_part += allele == first || (second != first && allele == second);
    const int extra = static_cast<int>(shown.size()) - true_part;
    if (true_part == 0)
        return {NONE_OF_THEM, static_cast<int>(shown.size())};
    if (first != second)
        return {true_part == 2 ? BOTH_SHOWN : ONE_SHOWN, extra};
    if (extra == 0)
        return {ALLELE_ALONE, 0};
    return {FALSE_ALLELE, extra - 1};
}

namespace {

// The share of the homozygote (i, i)'s false alleles that are one of the extra
// alleles shown: sum over f in shown, f != i, of s_f / (1 - s_i).
double false_allele_chance(const std::vector<double> &share, int allele, const std::vector<int> &shown)
{
    const double rest = 1.0 - share[static_cast<std::size_t>(allele)];
    if (!(rest > 0.0))
        return 0.0;
    double chance = 0.0;
    for (int f : shown)
        if (f != allele)
            chance += share[static_cast<std::size_t>(f)];
    return chance / rest;
}

} // namespace

double replicate_probability(const typing_rates &rates, const std::vector<double> &false_allele_share,
                             int first, int second, const std::vector<int> &shown)
{
    const replicate_outcome outcome = read_replicate(first, second, shown);
    double stray = 1.0;
    for (int k = 0; k < outcome.stray_alleles; ++k)
        stray *= STRAY_ALLELE_PROBABILITY;
    switch (outcome.reading) {
    case FAILED_PCR:
        return 1.0;
    case BOTH_SHOWN:
        return rates.r1 * stray;
    case ONE_SHOWN:
        return (1.0 - rates.r1) * 0.5 * stray;
    case ALLELE_ALONE:
        return rates.r2;
    case FALSE_ALLELE:
        return (1.0 - rates.r2) * false_allele_chance(false_allele_share, first, shown) * stray;
    case NONE_OF_THEM:
        return stray;
    }
    return 0.0;
}

std::vector<double> genotype_priors(const std::vector<double> &frequencies, double inbreeding)
{
    const std::size_t k = frequencies.size();
    std::vector<double> priors;
    priors.reserve(k * (k + 1) / 2);
    for (std::size_t i = 0; i < k; ++i) {
        const double p = frequencies[i];
        priors.push_back(p * (inbreeding + (1.0 - inbreeding) * p));
        for (std::size_t j = i + 1; j < k; ++j)
            priors.push_back(2.0 * p * frequencies[j] * (1.0 - inbreeding));
    }
    return priors;
}

int genotype_index(int first, int second, int allele_count)
{
    // The rows before row `first` hold K + (K - 1) + ... + (K - first + 1) genotypes.
    return first * allele_count - first * (first - 1) / 2 + (second - first);
}

std::vector<double> genotype_posteriors(const typing_rates &rates, const std::vector<double> &false_allele_share,
                                        const std::vector<double> &priors, int allele_count,
                                        const std::vector<std::vector<int>> &replicates)
{
    if (priors.empty())
        return {};
    const double impossible = -std::numeric_limits<double>::infinity();
    std::vector<double> logs(priors.size(), impossible);
    for (int i = 0; i < allele_count; ++i)
        for (int j = i; j < allele_count; ++j) {
            const auto g = static_cast<std::size_t>(genotype_index(i, j, allele_count));
            if (!(priors[g] > 0.0))
                continue;
            double sum = portable_log(priors[g]);
            for (const std::vector<int> &shown : replicates)
                sum += portable_log(replicate_probability(rates, false_allele_share, i, j, shown));
            logs[g] = sum;
        }
    const double largest = *std::max_element(logs.begin(), logs.end());
    std::vector<double> posteriors(priors.size(), 0.0);
    if (largest == impossible)
        return posteriors;
    double total = 0.0;
    for (std::size_t g = 0; g < logs.size(); ++g)
        total += posteriors[g] = portable_exp(logs[g] - largest);
    for (double &p : posteriors)
        p /= total;
    return posteriors;
}
