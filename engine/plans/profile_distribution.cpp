// The distribution of wrongly called loci (engine/plans/profile_distribution.h).
#include "engine/plans/profile_distribution.h"

#include <cstddef>

std::vector<double> wrong_loci_distribution(const std::vector<double> &p_correct)
{
    std::vector<double> distribution(p_correct.size() + 1, 0.0);
    distribution[0] = 1;
    for (std::size_t i = 0; i < p_correct.size(); i++) {
        const double p = p_correct[i];
        const double q = 1 - p;
        // Going down from i + 1 keeps distribution[k - 1] at its value before locus i; going up
        // would count this locus more than once. With p_correct {0.9, 0.8}, {1, 0, 0} becomes
        // {0.9, 0.1, 0}, then {0.72, 0.26, 0.02}.
        for (std::size_t k = i + 1; k > 0; k--)
            distribution[k] = distribution[k] * p + distribution[k - 1] * q;
        distribution[0] = distribution[0] * p;
    }
    return distribution;
}

std::vector<double> at_most_wrong(const std::vector<double> &distribution)
{
    std::vector<double> sums(distribution.size());
    double sum = 0;
    for (std::size_t k = 0; k < distribution.size(); k++) {
        sum = sum + distribution[k];
        sums[k] = sum;
    }
    return sums;
}
