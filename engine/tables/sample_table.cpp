/*
 * Brings the samples of a pilot into one row type, whichever way it was estimated. Rows of the
 * joint fit pass through in the order they already have; otherwise group counts are converted to
 * sample_fit and sorted by the share that agrees.
 */
#include "engine/tables/sample_table.h"

#include <algorithm>

namespace {

// A sample's counts against the consensus, in the columns of the joint fit's samples.
sample_fit counted_sample(const locus_result &sample)
{
    sample_fit f;
    const group_counts &c = sample.counts;
    f.sample = c.name;
    f.sample_loci = c.heterozygous + c.homozygous + c.left_out;
    f.left_out = c.left_out;
    f.amplified = double(c.r1.replicates + c.r2.replicates);
    f.agreeing = double(c.r1.successes + c.r2.successes);
    f.has_r1 = sample.r1.has_estimate;
    f.has_r2 = sample.r2.has_estimate;
    f.r1 = sample.r1.estimate;
    f.r2 = sample.r2.estimate;
    return f;
}

} // namespace

double agreeing_share(const sample_fit &sample, double without)
{
    return sample.amplified > 0 ? sample.agreeing / sample.amplified : without;
}

std::vector<sample_fit> pilot_sample_table(const pilot_summary &summary)
{
    std::vector<sample_fit> fits = summary.sample_fits;
    if (summary.source == estimate_source::likelihood)
        return fits;
    for (const locus_result &sample : summary.samples)
        fits.push_back(counted_sample(sample));
    std::stable_sort(fits.begin(), fits.end(), [](const sample_fit &a, const sample_fit &b) {
        // A real share is at most 1, so 2.0 puts samples without an amplified replicate last
        // instead of among the worst. Equal shares keep the summary's order.
        return agreeing_share(a, 2.0) < agreeing_share(b, 2.0);
    });
    return fits;
}
