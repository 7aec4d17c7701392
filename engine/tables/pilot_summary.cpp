/*
 * Turns a finished tally into the estimates, limits and plans that a pilot shows. Counted results
 * are built first for all loci, each locus and, where asked for, each sample; with the joint fit
 * they start as little more than names and failed replicates, and take_fit then fills them. Plans
 * come last, as they read the limits left in each result by whichever way it was estimated.
 * Progress runs through one counter whose total is set before the first step, so the steps and the
 * sum that foretells them must change together.
 */
#include "engine/tables/pilot_summary.h"

#include <cmath>
#include <string_view>

#include <tsl/robin_map.h>

namespace {

// The added halves keep a and b above zero even when every replicate succeeds or none does: 9
// successes in 10 give Beta(9.5, 1.5), 10 in 10 give Beta(10.5, 0.5).
rate_posterior counted_posterior(const success_count &count)
{
    if (count.replicates == 0)
        return {};
    return {true, double(count.successes) + 0.5, double(count.replicates - count.successes) + 0.5};
}

locus_result counted_result(const group_counts &counts, estimate_source source, double confidence,
                            interval_method method)
{
    locus_result result;
    result.counts = counts;
    result.source = source;
    result.r1 = estimate_reliability(counts.r1, method, confidence);
    result.r2 = estimate_reliability(counts.r2, method, confidence);
    result.r1_posterior = counted_posterior(counts.r1);
    result.r2_posterior = counted_posterior(counts.r2);
    return result;
}

estimated_reliability fitted_reliability(const joint_rate &rate)
{
    estimated_reliability r;
    r.has_estimate = r.has_limit = rate.has_estimate;
    r.estimate = rate.value.estimate;
    r.limit = rate.value.lower_limit;
    // The plan's missing_limit joins this text to its message, so a result without a limit must
    // carry a reason, not a null pointer.
    if (!rate.has_estimate)
        r.no_limit = "no replicates";
    return r;
}

std::int64_t whole(double expected)
{
    return std::llround(expected);
}

// The group's estimates from the joint fit, its counts of replicates and
// sample-loci the expected ones; the failed replicates stay as counted.
void take_fit(locus_result &result, const joint_group &fit)
{
    result.source = estimate_source::likelihood;
    result.r1 = fitted_reliability(fit.r1);
    result.r2 = fitted_reliability(fit.r2);
    result.r1_posterior = {fit.r1.has_estimate, fit.r1.value.posterior_a, fit.r1.value.posterior_b};
    result.r2_posterior = {fit.r2.has_estimate, fit.r2.value.posterior_a, fit.r2.value.posterior_b};
    group_counts &c = result.counts;
    // Successes and replicates are rounded apart, while the estimate is the fit's own, so their
    // ratio need not equal it: 8.6 of 9.4 becomes 9 of 9.
    c.r1 = {whole(fit.r1.successes), whole(fit.r1.replicates)};
    c.r2 = {whole(fit.r2.successes), whole(fit.r2.replicates)};
    c.heterozygous = whole(fit.heterozygous);
    c.homozygous = whole(fit.homozygous);
    c.left_out = c.left_out_replicates = 0;
}

void plan(model_workspace &workspace, locus_result &result)
{
    result.planned = true;
    result.plan = plan_at_limits(workspace, result.r1, result.r2);
}

} // namespace

const char *estimate_source_name(estimate_source source)
{
    switch (source) {
    case estimate_source::likelihood:
        return "likelihood";
    case estimate_source::reference:
        return "reference";
    case estimate_source::consensus:
        break;
    }
    return "consensus";
}

pilot_summary summarize_pilot(model_workspace &workspace, const replicate_tally &tally, bool with_reference,
                              double confidence, interval_method method, bool per_locus, bool per_sample,
                              rate_estimator estimator,
                              const std::function<void(std::int64_t done, std::int64_t total)> &groups_done,
                              const std::function<void(const char *stage)> &stage)
{
    pilot_summary summary;
    summary.rows = tally.rows;
    summary.missing = tally.missing;
    summary.codes = tally.codes;
    summary.allele_bin = tally.allele_bin;
    summary.resized_texts = tally.resized_texts;
    summary.third_alleles = tally.third_alleles;
    summary.sample_loci = std::int64_t(tally.pairs.size());
    // Counted over the tally's pairs, not taken as the size of tally.reference, which may also
    // hold genotypes of sample-loci that have no replicates.
    if (with_reference)
        for (const pair_tally &pair : tally.pairs)
            summary.reference_given += std::int64_t(tally.reference.count(pair_key(pair.sample, pair.locus)));
    const bool fitted = estimator == rate_estimator::likelihood && summary.reference_given < summary.sample_loci;
    // The joint fit keeps of the counts only the failed replicates.
    pilot_counts counts = count_successes(tally, with_reference, fitted);
    summary.reference_unseen = counts.reference_unseen;
    summary.source = fitted                                            ? estimate_source::likelihood
                     : with_reference && summary.reference_given == summary.sample_loci ? estimate_source::reference
                                                                        : estimate_source::consensus;
    const estimate_source counted = summary.source == estimate_source::reference ? estimate_source::reference
                                                                                  : estimate_source::consensus;
    // The steps shown: each group counted, each locus fitted, each plan made.
    const std::int64_t loci_count = std::int64_t(counts.loci.size());
    // The 2 are the counting and the plan of all loci; each locus adds its count, its plan with
    // per_locus and its fit. Ten loci fitted and planned make 2 + 10 * 3 = 32 steps. The total is
    // reached only if estimate_jointly calls step_done once for each of these loci.
    const std::int64_t steps = 2 + loci_count * ((per_locus ? 2 : 1) + (fitted ? 1 : 0)) +
                               (per_sample && !fitted ? std::int64_t(counts.samples.size()) : 0);
    std::int64_t done = 0;
    auto step_done = [&]() {
        if (groups_done)
            groups_done(++done, steps);
    };
    if (groups_done)
        groups_done(0, steps);
    // With the joint fit the successes and replicates are still zero here, so the result reads "no
    // replicates" until take_fit replaces it.
    summary.all = counted_result(counts.all, counted, confidence, method);
    step_done();
    for (const group_counts &locus : counts.loci) {
        summary.loci.push_back(counted_result(locus, counted, confidence, method));
        step_done();
    }
    if (per_sample && !fitted)
        for (const group_counts &sample : counts.samples) {
            summary.samples.push_back(counted_result(sample, counted, confidence, method));
            step_done();
        }
    if (fitted) {
        summary.fitted_loci = pilot_loci_of(tally, with_reference);
        const pilot_loci &loci = summary.fitted_loci;
        const joint_estimates fit = estimate_jointly(loci, confidence, step_done, stage);
        summary.fit_stride = loci.stride;
        summary.fitted = fit.per_locus.parameters;
        if (per_sample)
            summary.sample_fits = fit_samples(tally, loci, fit.per_locus, {fit.all.r1.value.estimate, fit.all.r2.value.estimate});
        // The loci share one inbreeding coefficient, so the first locus's value stands for all.
        summary.inbreeding = fit.per_locus.parameters.loci.empty() ? 0 : fit.per_locus.parameters.loci[0].inbreeding;
        take_fit(summary.all, fit.all);
        // Each locus's fit found by its name, in one look-up.
        tsl::robin_map<std::string_view, std::size_t> fitted_locus;
        // The keys are views into the names held by fit, which must outlive the map and stay
        // unchanged.
        for (std::size_t l = 0; l < fit.loci.size(); ++l)
            fitted_locus.emplace(fit.loci[l].name, l);
        // A locus the fit does not have keeps its counted result, without an estimate, and so gets
        // no plan.
        for (locus_result &locus : summary.loci) {
            const auto found = fitted_locus.find(locus.counts.name);
            if (found != fitted_locus.end())
                take_fit(locus, fit.loci[found->second]);
        }
    } else {
        summary.left_out = std::move(counts.left_out);
    }
    // Must follow take_fit: the plan is made from the limits that stand in the result now.
    plan(workspace, summary.all);
    step_done();
    if (per_locus)
        for (locus_result &locus : summary.loci) {
            plan(workspace, locus);
            step_done();
        }
    summary.lacked_memory = summary.all.plan.lacked_memory;
    for (const locus_result &locus : summary.loci)
        summary.lacked_memory = summary.lacked_memory || locus.plan.lacked_memory;
    return summary;
}
