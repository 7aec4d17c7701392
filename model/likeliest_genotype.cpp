// The likeliest genotype of a sample-locus (model/likeliest_genotype.h).
#include "model/likeliest_genotype.h"

#include <algorithm>

namespace {

// The two most frequent alleles outside the shown ones (-1 where there are
// fewer), the lower index first among equals.
struct unseen_alleles {
    int most = -1, next = -1;
    double outside = 0; // P_out
};

// A single pass keeps the two leaders and the total. With frequencies 0.3, 0.3, 0.2 and nothing
// shown, it gives most 0, next 1 and outside 0.8, since an equal later allele fails the strict
// comparisons.
unseen_alleles most_frequent_unseen(const sample_locus_classes &sample, const locus_parameters &parameters)
{
    unseen_alleles u;
    const std::vector<double> &p = parameters.frequencies;
    for (int x = 0; x < int(p.size()); ++x) {
        // The binary search relies on shown_alleles being in ascending order.
        if (std::binary_search(sample.shown_alleles.begin(), sample.shown_alleles.end(), x))
            continue;
        const double px = p[std::size_t(x)];
        u.outside += px;
        if (u.most < 0 || px > p[std::size_t(u.most)]) {
            // The displaced leader has to move down before most is overwritten, or the runner-up
            // would be lost.
            u.next = u.most;
            u.most = x;
        } else if (u.next < 0 || px > p[std::size_t(u.next)]) {
            u.next = x;
        }
    }
    return u;
}

void keep_if_likelier(likeliest_genotype &best, int a, int b, double probability)
{
    // Strict, so the first of equals stays, and a zero probability never replaces the initial -1
    // pair. Callers may pass the alleles in either order.
    if (probability > best.probability)
        best = {std::min(a, b), std::max(a, b), probability};
}

} // namespace

likeliest_genotype likeliest_genotype_of(const sample_locus_classes &sample, const locus_parameters &parameters,
                                         const std::vector<double> &weights)
{
    likeliest_genotype best;
    if (sample.patterns.empty())
        return best;
    const unseen_alleles u = most_frequent_unseen(sample, parameters);
    const std::vector<double> &p = parameters.frequencies;
    const double f = parameters.inbreeding;
    // Weight c belongs to class c, so weights must not be longer than sample.classes.
    for (std::size_t c = 0; c < weights.size(); ++c) {
        const genotype_class &g = sample.classes[c];
        const double w = weights[c];
        if (g.second != UNSEEN_ALLELE) {
            keep_if_likelier(best, g.first, g.second, w);
        } else if (u.most >= 0 && u.outside > 0) {
            const double pm = p[std::size_t(u.most)];
            if (g.first != UNSEEN_ALLELE) {
                keep_if_likelier(best, g.first, u.most, w * pm / u.outside);
                continue;
            }
            // Prior mass of the class with both alleles unseen: F 0.1 and outside 0.5 give 0.05 +
            // 0.225 = 0.275.
            const double whole = f * u.outside + (1.0 - f) * u.outside * u.outside;
            if (!(whole > 0))
                continue;
            // Either candidate can win. With that 0.275, pm 0.3 and a next of 0.2, the homozygote
            // takes 0.111 / 0.275, about 0.40 of w, and the heterozygote 0.108 / 0.275, about
            // 0.39.
            keep_if_likelier(best, u.most, u.most, w * pm * (f + (1.0 - f) * pm) / whole);
            if (u.next >= 0)
                keep_if_likelier(best, u.most, u.next, w * 2.0 * pm * p[std::size_t(u.next)] * (1.0 - f) / whole);
        }
    }
    return best;
}
