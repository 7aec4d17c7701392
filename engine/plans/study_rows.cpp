/*
 * Turns a study summary into table rows, reading its per-locus vectors by one shared index. A
 * locus's values and its flag are filled with or without a plan, the planned figures only when one
 * was reached; otherwise they keep their defaults. The closing row takes its figures from the
 * plan's totals, not by adding up the rows.
 */
#include "engine/plans/study_rows.h"

std::vector<study_row> study_rows(const study_summary &summary, std::int64_t samples, double cost_per_pcr)
{
    const double count = double(samples);
    const bool reached = summary.plan.reached;
    std::vector<bool> named(summary.loci.size(), false);
    // The lists hold indices into summary.loci; a locus in several of them is simply flagged
    // again.
    for (const std::vector<std::size_t> *places : {&summary.costliest, &summary.limiting, &summary.removable})
        for (std::size_t i : *places)
            named[i] = true;
    std::vector<study_row> rows;
    for (std::size_t i = 0; i < summary.loci.size(); i++) {
        const locus_values &locus = summary.loci[i];
        study_row row;
        row.locus = locus.name;
        row.r1 = locus.r1;
        row.r2 = locus.r2;
        row.heterozygosity = locus.heterozygosity;
        row.failure = locus.failure;
        row.limits_plan = named[i];
        if (reached) {
            const locus_option &option = summary.plan.loci[i];
            row.planned = true;
            row.ms = option.ms;
            row.ns = option.ns;
            row.p_correct = option.p_correct;
            row.expected_pcrs = option.expected_pcrs;
            // 6.5 PCRs per sample over 96 samples give 624, which at 2 each cost 1248.
            row.pcrs_total = option.expected_pcrs * count;
            row.cost_total = row.pcrs_total * cost_per_pcr;
            // Without pilot counts locus_assurance stays empty, so it is indexed only after this
            // test.
            row.has_certainty = !summary.locus_assurance.empty();
            row.p_plan_reaches_level = row.has_certainty ? summary.locus_assurance[i] : 0;
        }
        rows.push_back(row);
    }
    study_row all;
    all.locus = "all";
    all.is_locus = false;
    if (reached) {
        all.planned = true;
        all.p_correct = summary.plan.p_all_correct;
        all.expected_pcrs = summary.plan.pcrs_per_sample;
        all.pcrs_total = summary.plan.pcrs_per_sample * count;
        all.cost_total = all.pcrs_total * cost_per_pcr;
        all.has_certainty = summary.counted;
        all.p_plan_reaches_level = summary.certainty.probability;
    }
    rows.push_back(all);
    return rows;
}
