#include "pilot/pilot_summary.h"

namespace {

locus_result locus_result_of(const locus_counts &counts, double confidence, limit_method method, bool planned)
{
    locus_result result;
    result.counts = counts;
    result.r1 = estimate_reliability(counts.r1, method, confidence);
    result.r2 = estimate_reliability(counts.r2, method, confidence);
    result.planned = planned;
    if (planned)
        result.plan = plan_at_limits(result.r1, result.r2);
    return result;
}

} // namespace

pilot_summary summarize_pilot(const pilot_replicates &replicates, const sample_genotypes &genotypes,
                              double confidence, limit_method method, bool per_locus)
{
    pilot_counts counts = count_successes(replicates, genotypes);
    pilot_summary summary;
    summary.rows = replicates.rows;
    summary.left_out = genotypes.left_out;
    summary.all = locus_result_of(counts.all, confidence, method, true);
    for (const locus_counts &locus : counts.loci)
        summary.loci.push_back(locus_result_of(locus, confidence, method, per_locus));
    return summary;
}
