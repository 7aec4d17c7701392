// The false-allele distribution's maximisation (model/false_allele_share.h).
#include "model/false_allele_share.h"

#include <algorithm>
#include <cmath>

namespace {

const int MOST_STEPS = 1000;
const int MOST_NEWTON_STEPS = 200;

double excess(const std::vector<double> &a, const std::vector<double> &w, double lambda, double &slope)
{
    double sum = 0;
    slope = 0;
    for (std::size_t f = 0; f < a.size(); ++f) {
        const double term = a[f] / (lambda - w[f]);
        sum += term;
        slope += term / (lambda - w[f]);
    }
    return sum - 1.0;
}

// The lambda > max w where sum_f a_f / (lambda - w_f) = 1, by Newton's steps
// on the convex falling sum, which stay below the root from a start below it:
// the last step's lambda where it is still below (as it is when w has changed
// little), else w_j + a_j, j of the largest w, where the term j alone is 1.
double multiplier(const std::vector<double> &a, const std::vector<double> &w, double last)
{
    const auto j = std::size_t(std::max_element(w.begin(), w.end()) - w.begin());
    double slope = 0;
    double lambda = last > w[j] ? last : 0;
    double rest = lambda > 0 ? excess(a, w, lambda, slope) : -1;
    if (!(rest >= 0)) {
        lambda = w[j] + a[j];
        rest = excess(a, w, lambda, slope);
    }
    for (int step = 0; step < MOST_NEWTON_STEPS; ++step) {
        const double next = lambda + rest / slope;
        // Below the root each step rises; the last ones rise by rounding alone.
        if (!(next - lambda > 1e-15 * lambda))
            return next > lambda ? next : lambda;
        lambda = next;
        rest = excess(a, w, lambda, slope);
    }
    return lambda;
}

} // namespace

std::vector<double> most_likely_false_share(const std::vector<double> &counts, const std::vector<double> &beside,
                                            std::vector<double> share)
{
    std::vector<double> a(counts.size()), w(counts.size());
    double total = 0;
    bool beside_none = true;
    for (std::size_t f = 0; f < counts.size(); ++f) {
        total += a[f] = counts[f] + FALSE_ALLELE_PSEUDO_COUNT;
        beside_none = beside_none && beside[f] == 0;
    }
    // Without false-allele replicates Q is the Dirichlet's alone: its mode.
    if (beside_none) {
        for (std::size_t f = 0; f < share.size(); ++f)
            share[f] = a[f] / total;
        return share;
    }
    double lambda = 0;
    for (int step = 0; step < MOST_STEPS; ++step) {
        for (std::size_t f = 0; f < share.size(); ++f)
            w[f] = beside[f] / (1.0 - share[f]);
        lambda = multiplier(a, w, lambda);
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
