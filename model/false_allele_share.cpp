// The false-allele distribution's maximisation (model/false_allele_share.h).
#include "model/false_allele_share.h"

#include <algorithm>
#include <cmath>

namespace {

const int MOST_STEPS = 1000;
const int MOST_NEWTON_STEPS = 200;

// The lambda > max w where sum_f a_f / (lambda - w_f) = 1. From lambda =
// w_j + a_j, j of the largest w, the sum is at least 1 (its term j is 1), and
// Newton's steps on a convex falling function stay below the root.
double multiplier(const std::vector<double> &a, const std::vector<double> &w)
{
    const auto j = std::size_t(std::max_element(w.begin(), w.end()) - w.begin());
    double lambda = w[j] + a[j];
    for (int step = 0; step < MOST_NEWTON_STEPS; ++step) {
        double sum = 0, slope = 0;
        for (std::size_t f = 0; f < a.size(); ++f) {
            const double term = a[f] / (lambda - w[f]);
            sum += term;
            slope += term / (lambda - w[f]);
        }
        const double next = lambda + (sum - 1.0) / slope;
        if (!(next > lambda))
            break;
        lambda = next;
    }
    return lambda;
}

} // namespace

std::vector<double> most_likely_false_share(const std::vector<double> &counts, const std::vector<double> &beside,
                                            std::vector<double> share)
{
    std::vector<double> a(counts.size()), w(counts.size());
    for (std::size_t f = 0; f < counts.size(); ++f)
        a[f] = counts[f] + FALSE_ALLELE_PSEUDO_COUNT;
    for (int step = 0; step < MOST_STEPS; ++step) {
        for (std::size_t f = 0; f < share.size(); ++f)
            w[f] = beside[f] / (1.0 - share[f]);
        const double lambda = multiplier(a, w);
        double change = 0;
        for (std::size_t f = 0; f < share.size(); ++f) {
            const double next = a[f] / (lambda - w[f]);
            change = std::max(change, std::fabs(next - share[f]));
            share[f] = next;
        }
        if (change < 1e-15)
            break;
    }
    return share;
}
