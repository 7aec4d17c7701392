#include "pilot/pilot_summary.h"

namespace {

std::optional<locus_result> locus_result_of(model_workspace &workspace, const locus_counts &counts, double confidence,
                                            limit_method method, bool planned)
{
    locus_result result;
    result.counts = counts;
    result.r1 = estimate_reliability(counts.r1, method, confidence);
    result.r2 = estimate_reliability(counts.r2, method, confidence);
    result.planned = planned;
    if (planned) {
        std::optional<reliability_plan> plan = plan_at_limits(workspace, result.r1, result.r2);
        if (!plan)
            return std::nullopt;
        result.plan = *plan;
    }
    return result;
}

} // namespace

std::optional<pilot_summary> summarize_pilot(model_workspace &workspace, const pilot_replicates &replicates,
                                             const sample_genotypes &genotypes, double confidence, limit_method method,
                                             bool per_locus)
{
    pilot_counts counts = count_successes(replicates, genotypes);
    pilot_summary summary;
    summary.rows = replicates.rows;
    summary.left_out = genotypes.left_out;
    std::optional<locus_result> all = locus_result_of(workspace, counts.all, confidence, method, true);
    if (!all)
        return std::nullopt;
    summary.all = *all;
    for (const locus_counts &locus : counts.loci) {
        std::optional<locus_result> result = locus_result_of(workspace, locus, confidence, method, per_locus);
        if (!result)
            return std::nullopt;
        summary.loci.push_back(*result);
    }
    return summary;
}
