/*
 * Weighs each sample-locus's genotype classes at up to three sets of rates and gathers the results
 * per sample, in two passes over the loci of the pilot. The first pass finds the most probable
 * class at the locus's own rates, then sums expected replicate counts and a log likelihood at the
 * pooled rates. Between the passes these sums become each sample's own rates, which the second
 * pass needs for the other log likelihood. The order of the passes is therefore fixed. One weights
 * buffer serves all the weighing, and each use must be read before the next overwrites it.
 */
#include "engine/tables/sample_fits.h"

#include <algorithm>
#include <cmath>

namespace {

struct sample_sums {
    sample_fit fit;
    bool seen = false;
    double both = 0, one = 0, alone = 0, false_allele = 0;
    double common_log = 0, own_log = 0;
    rate_logs own{};
};

double agreeing_under(const genotype_class &c)
{
    if (c.first == UNSEEN_ALLELE || c.second == UNSEEN_ALLELE)
        return 0.0;
    return c.first == c.second ? c.allele_alone : c.both_shown;
}

double amplified_of(const sample_locus_classes &sample)
{
    double n = 0;
    for (const replicate_pattern &pattern : sample.patterns)
        n += pattern.replicates;
    return n;
}

} // namespace

std::vector<sample_fit> fit_samples(const replicate_tally &tally, const pilot_loci &loci, const fit_result &fit,
                                    const typing_rates &pooled)
{
    std::vector<sample_sums> sums(tally.samples.names.size());
    std::vector<double> weights;
    // Every sample-locus, fitted or not.
    const auto each_sample_locus = [&](const auto &visit) {
        visit_whole_loci(tally, loci, [&](std::size_t l, const locus_replicates &locus, const std::vector<std::size_t> &pairs) {
            const locus_parameters &parameters = fit.parameters.loci[l];
            // The class logs leave the rates out, so one set of them serves the locus's own, the
            // pooled and the sample's own rates alike.
            const std::vector<std::vector<double>> bases = rate_free_class_logs(locus, parameters);
            for (std::size_t s = 0; s < locus.sample_loci.size(); ++s)
                visit(locus.sample_loci[s], bases[s], parameters, sums[tally.pairs[pairs[s]].sample]);
        });
    };
    const rate_logs common = rate_logs_of(pooled);
    each_sample_locus([&](const sample_locus_classes &sample, const std::vector<double> &base,
                          const locus_parameters &parameters, sample_sums &sum) {
        sum.seen = true;
        sum.fit.sample_loci++;
        if (sample.patterns.empty()) {
            sum.fit.left_out++;
            return;
        }
        weigh_at_rates(sample, base, rate_logs_of(parameters.rates), weights);
        // On a tie the first class with the greatest weight is taken.
        const auto best = std::max_element(weights.begin(), weights.end()) - weights.begin();
        sum.fit.agreeing += agreeing_under(sample.classes[std::size_t(best)]);
        sum.fit.amplified += amplified_of(sample);
        // This refills weights at the pooled rates. The loop below must come after it, or the
        // expected counts would rest on the locus's own rates.
        sum.common_log += weigh_at_rates(sample, base, common, weights);
        for (std::size_t c = 0; c < weights.size(); ++c) {
            const genotype_class &g = sample.classes[c];
            sum.both += weights[c] * g.both_shown;
            sum.one += weights[c] * g.one_shown;
            sum.alone += weights[c] * g.allele_alone;
            sum.false_allele += weights[c] * g.false_allele;
        }
    });
    for (sample_sums &sum : sums) {
        sample_fit &f = sum.fit;
        // Expected counts of 6 replicates showing both alleles and 2 showing one give r1 = 6 / 8 =
        // 0.75. With no expected count of either kind the pooled rate stands in, which avoids a
        // division by zero and has the second pass use the same rate as the first.
        f.has_r1 = sum.both + sum.one > 0;
        f.has_r2 = sum.alone + sum.false_allele > 0;
        f.r1 = f.has_r1 ? sum.both / (sum.both + sum.one) : pooled.r1;
        f.r2 = f.has_r2 ? sum.alone / (sum.alone + sum.false_allele) : pooled.r2;
        sum.own = rate_logs_of({f.r1, f.r2});
    }
    each_sample_locus([&](const sample_locus_classes &sample, const std::vector<double> &base, const locus_parameters &,
                          sample_sums &sum) {
        if (!sample.patterns.empty())
            sum.own_log += weigh_at_rates(sample, base, sum.own, weights);
    });
    std::vector<sample_fit> fits;
    for (std::size_t id = 0; id < sums.size(); ++id) {
        sample_sums &sum = sums[id];
        // A sample that no visited locus holds has nothing to report and gets no row, while one
        // whose replicates all failed still gets its row.
        if (!sum.seen)
            continue;
        sample_fit &f = sum.fit;
        f.sample = tally.samples.names[id];
        // Rounding can bring the difference a little below zero, hence the floor.
        f.likelihood_ratio = std::max(0.0, 2.0 * (sum.own_log - sum.common_log));
        f.flagged = f.likelihood_ratio > BAD_SAMPLE_RATIO &&
                    ((f.has_r1 && f.r1 < pooled.r1) || (f.has_r2 && f.r2 < pooled.r2));
        fits.push_back(f);
    }
    // Worst first: a likelihood ratio counts against a sample whose own rates are lower.
    const auto misfit = [&](const sample_fit &f) {
        // With ratios 20 and 3 below the pooled rates and 3 and 20 above them, the keys are 20, 3,
        // -3 and -20, which is the order of the table. Ties keep the order of the sample ids.
        const bool worse = (f.has_r1 && f.r1 < pooled.r1) || (f.has_r2 && f.r2 < pooled.r2);
        return worse ? f.likelihood_ratio : -f.likelihood_ratio;
    };
    std::stable_sort(fits.begin(), fits.end(),
                     [&](const sample_fit &a, const sample_fit &b) { return misfit(a) > misfit(b); });
    return fits;
}
