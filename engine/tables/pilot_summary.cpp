#include "engine/tables/pilot_summary.h"

namespace {

locus_result locus_result_of(model_workspace &workspace, const group_counts &counts, double confidence,
                             interval_method method, bool planned)
{
    locus_result result;
    result.counts = counts;
    result.r1 = estimate_reliability(counts.r1, method, confidence);
    result.r2 = estimate_reliability(counts.r2, method, confidence);
    result.planned = planned;
    if (planned)
        result.plan = plan_at_limits(workspace, result.r1, result.r2);
    return result;
}

} // namespace

pilot_summary summarize_pilot(model_workspace &workspace, const replicate_tally &tally, bool with_reference, double confidence,
                              interval_method method, bool per_locus, bool per_sample,
                              const std::function<void(std::int64_t done, std::int64_t total)> &groups_done)
{
    pilot_counts counts = count_successes(tally, with_reference);
    const std::int64_t groups =
        1 + std::int64_t(counts.loci.size()) + (per_sample ? std::int64_t(counts.samples.size()) : 0);
    std::int64_t done = 0;
    auto group_done = [&]() {
        if (groups_done)
            groups_done(++done, groups);
    };
    if (groups_done)
        groups_done(0, groups);
    pilot_summary summary;
    summary.rows = tally.rows;
    summary.missing = tally.missing;
    summary.left_out = std::move(counts.left_out);
    summary.sample_loci = std::int64_t(tally.pairs.size());
    summary.reference_unseen = counts.reference_unseen;
    summary.all = locus_result_of(workspace, counts.all, confidence, method, true);
    group_done();
    for (const group_counts &locus : counts.loci) {
        summary.loci.push_back(locus_result_of(workspace, locus, confidence, method, per_locus));
        group_done();
    }
    if (per_sample)
        for (const group_counts &sample : counts.samples) {
            summary.samples.push_back(locus_result_of(workspace, sample, confidence, method, false));
            group_done();
        }
    summary.lacked_memory = summary.all.plan.lacked_memory;
    for (const locus_result &locus : summary.loci)
        summary.lacked_memory = summary.lacked_memory || locus.plan.lacked_memory;
    return summary;
}
