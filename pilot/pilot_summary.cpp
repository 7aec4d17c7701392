/*
 * Turns a tally of replicates into the values that a report prints. The successes are counted
 * once, and each group of counts, be it all loci, a locus or a sample, then takes the same path:
 * estimates of R1 and R2, and from these a plan where one is wanted. The plans share one
 * workspace. If a plan comes back empty the whole result is nullopt, so a caller never sees a
 * summary filled in part.
 */
#include "pilot/pilot_summary.h"

namespace {

std::optional<locus_result> locus_result_of(model_workspace &workspace, const group_counts &counts, double confidence,
                                            limit_method method, bool planned)
{
    locus_result result;
    result.counts = counts;
    result.r1 = estimate_reliability(counts.r1, method, confidence);
    result.r2 = estimate_reliability(counts.r2, method, confidence);
    result.planned = planned;
    if (planned) {
        // The plan is made from the two estimates, so they must be set first.
        std::optional<reliability_plan> plan = plan_at_limits(workspace, result.r1, result.r2);
        if (!plan)
            return std::nullopt;
        result.plan = *plan;
    }
    return result;
}

// Adds the result of each group to results; false when the memory for a plan
// cannot be had.
bool add_results(model_workspace &workspace, const std::vector<group_counts> &groups, double confidence,
                 limit_method method, bool planned, std::vector<locus_result> &results)
{
    for (const group_counts &group : groups) {
        std::optional<locus_result> result = locus_result_of(workspace, group, confidence, method, planned);
        if (!result)
            return false;
        results.push_back(*result);
    }
    return true;
}

} // namespace

std::optional<pilot_summary> summarize_pilot(model_workspace &workspace, const replicate_tally &tally,
                                             bool with_reference, double confidence, limit_method method,
                                             bool per_locus, bool per_sample)
{
    pilot_counts counts = count_successes(tally, with_reference);
    pilot_summary summary;
    summary.rows = tally.rows;
    summary.missing = tally.missing;
    summary.left_out = std::move(counts.left_out);
    summary.sample_loci = std::int64_t(tally.pairs.size());
    summary.reference_unseen = counts.reference_unseen;
    // Planning is fixed to true for all loci and to false for samples; only the loci follow the
    // caller's per_locus.
    std::optional<locus_result> all = locus_result_of(workspace, counts.all, confidence, method, true);
    if (!all || !add_results(workspace, counts.loci, confidence, method, per_locus, summary.loci))
        return std::nullopt;
    summary.all = *all;
    if (per_sample && !add_results(workspace, counts.samples, confidence, method, false, summary.samples))
        return std::nullopt;
    return summary;
}
