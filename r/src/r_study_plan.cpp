// The plan of a study of many loci typed by the multiple-step method: the
// cheapest (ms, ns) of each locus at which the whole profile is called
// correctly with probability at least the level, for loci alike or for the
// loci of a pilot's estimates, as the planner's table has it; and what its
// report says besides (the loci called wrongly, how sure the plan is, the
// loci that hold it back) and the cost curve of its figure.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <Rcpp.h>

#include "engine/computations.h"
#include "engine/plans/cost_curve.h"
#include "engine/plans/study_locus_values.h"
#include "engine/plans/study_rows.h"
#include "engine/plans/study_summary.h"
#include "r_rejection.h"

namespace {

Rcpp::CharacterVector names_at(const study_summary &summary, const std::vector<std::size_t> &places)
{
    Rcpp::CharacterVector names;
    for (std::size_t i : places)
        names.push_back(summary.loci[i].name);
    return names;
}

double known_or_na(bool known, double value)
{
    return known ? value : NA_REAL;
}

Rcpp::List plan_table(const std::vector<study_row> &rows)
{
    const R_xlen_t count = R_xlen_t(rows.size());
    Rcpp::CharacterVector locus(count);
    Rcpp::NumericVector r1(count), r2(count), heterozygosity(count), failure(count), p_correct(count),
        expected_pcrs(count), pcrs_total(count), cost_total(count), reaches(count);
    Rcpp::IntegerVector ms(count), ns(count);
    Rcpp::LogicalVector limits(count);
    for (R_xlen_t i = 0; i < count; i++) {
        const study_row &row = rows[std::size_t(i)];
        const bool planned = row.planned, at_locus = row.is_locus;
        locus[i] = row.locus;
        r1[i] = known_or_na(at_locus, row.r1);
        r2[i] = known_or_na(at_locus, row.r2);
        heterozygosity[i] = known_or_na(at_locus, row.heterozygosity);
        failure[i] = known_or_na(at_locus, row.failure);
        ms[i] = at_locus && planned ? row.ms : NA_INTEGER;
        ns[i] = at_locus && planned ? row.ns : NA_INTEGER;
        p_correct[i] = known_or_na(planned, row.p_correct);
        expected_pcrs[i] = known_or_na(planned, row.expected_pcrs);
        pcrs_total[i] = known_or_na(planned, row.pcrs_total);
        cost_total[i] = known_or_na(planned, row.cost_total);
        reaches[i] = known_or_na(row.has_certainty, row.p_plan_reaches_level);
        limits[i] = at_locus ? int(row.limits_plan) : NA_LOGICAL;
    }
    Rcpp::List table;
    table["locus"] = locus;
    table["r1"] = r1;
    table["r2"] = r2;
    table["heterozygosity"] = heterozygosity;
    table["failure"] = failure;
    table["ms"] = ms;
    table["ns"] = ns;
    table["p_correct"] = p_correct;
    table["expected_pcrs"] = expected_pcrs;
    table["pcrs_total"] = pcrs_total;
    table["cost_total"] = cost_total;
    table["p_plan_reaches_level"] = reaches;
    table["limits_plan"] = limits;
    return table;
}

// The plan of loci as asked: its table, what the report says and the cost curve.
Rcpp::List planned_study(const std::vector<locus_values> &loci, const plan_request &request, double samples,
                         double cost_per_pcr)
{
    model_workspace workspace;
    const study_summary summary = summarize_study(workspace, loci, request);
    if (summary.lacked_memory)
        stop_for_lack_of_memory();
    if (summary.beyond_bound)
        Rcpp::stop("the search for the cheapest plan would keep more than " + std::to_string(PLAN_SEARCH_MOST_KEPT) +
                   " partial plans (about 100 MB), the most it may.");
    const std::int64_t count = std::int64_t(samples);
    // The figure's curve: the plan made as this one is, at each of its levels.
    const std::vector<double> levels = cost_curve_levels();
    std::vector<double> pcrs;
    if (!plan_pcrs_at_levels(workspace, loci, request, levels, [] { Rcpp::checkUserInterrupt(); }, pcrs))
        stop_for_lack_of_memory();
    Rcpp::NumericVector curve_levels, curve_pcrs;
    for (std::size_t i = 0; i < pcrs.size(); i++)
        if (pcrs[i] > 0) {
            curve_levels.push_back(levels[i]);
            curve_pcrs.push_back(pcrs[i]);
        }
    const bool assured = request.assurance > 0 && summary.counted;
    Rcpp::List report = Rcpp::List::create(
        Rcpp::Named("reached") = summary.plan.reached, Rcpp::Named("assured") = assured,
        Rcpp::Named("counted") = summary.counted, Rcpp::Named("wrong_loci") = summary.wrong_loci,
        Rcpp::Named("certainty") = summary.certainty.probability,
        Rcpp::Named("standard_error") = summary.certainty.standard_error,
        Rcpp::Named("draws") = summary.certainty.draws, Rcpp::Named("seed") = double(CERTAINTY_SEED),
        Rcpp::Named("best_p_all_correct") = summary.best_p_all_correct,
        Rcpp::Named("best_level") = summary.best_level, Rcpp::Named("quantile") = summary.quantile,
        Rcpp::Named("costliest") = names_at(summary, summary.costliest),
        Rcpp::Named("limiting") = names_at(summary, summary.limiting),
        Rcpp::Named("removable") = names_at(summary, summary.removable),
        Rcpp::Named("more_replicates") = double(summary.more_replicates),
        Rcpp::Named("more_samples") = double(summary.more_samples));
    return Rcpp::List::create(Rcpp::Named("table") = plan_table(study_rows(summary, count, cost_per_pcr)),
                              Rcpp::Named("report") = report,
                              Rcpp::Named("curve") = Rcpp::List::create(Rcpp::Named("conf.level") = curve_levels,
                                                                        Rcpp::Named("pcrs_per_sample") = curve_pcrs));
}

plan_request request_of(double level, double assurance, bool uniform)
{
    plan_request request;
    request.level = level;
    request.assurance = assurance;
    request.uniform = uniform;
    return request;
}

} // namespace

// Loci alike: count loci of the same R1, R2, heterozygosity and share of failed PCRs.
// [[Rcpp::export(.study_plan_alike)]]
Rcpp::List study_plan_alike(int loci, double r1, double r2, double heterozygosity, double failure, double level,
                            bool uniform, double samples, double cost_per_pcr)
{
    std::vector<locus_values> values = uniform_loci(loci, r1, r2, heterozygosity);
    for (locus_values &locus : values)
        locus.failure = failure;
    return planned_study(values, request_of(level, 0, uniform), samples, cost_per_pcr);
}

// The loci of a pilot's estimates, one element of each column per locus,
// planned at the lower limits; the posteriors those given (NULL: the Jeffreys
// posteriors of the counts), failure every locus's share (NA: the pilot's).
// [[Rcpp::export(.study_plan_counted)]]
Rcpp::List study_plan_counted(Rcpp::List columns, Rcpp::Nullable<Rcpp::List> posteriors, double failure,
                              double level, double assurance, bool uniform, double samples, double cost_per_pcr)
{
    const Rcpp::CharacterVector locus = columns["locus"];
    const Rcpp::NumericVector r1_successes = columns["r1_successes"], r1_replicates = columns["r1_replicates"],
                              r1_limit = columns["r1_lower_limit"], r2_successes = columns["r2_successes"],
                              r2_replicates = columns["r2_replicates"], r2_limit = columns["r2_lower_limit"],
                              failed = columns["failed"], heterozygous = columns["heterozygous"],
                              homozygous = columns["homozygous"];
    std::vector<locus_values> loci;
    for (R_xlen_t i = 0; i < locus.size(); i++) {
        const pilot_count r1 = {std::int64_t(r1_successes[i]), std::int64_t(r1_replicates[i])};
        const pilot_count r2 = {std::int64_t(r2_successes[i]), std::int64_t(r2_replicates[i])};
        loci.push_back(counted_locus(std::string(locus[i]), r1, r2, r1_limit[i], r2_limit[i],
                                     std::int64_t(failed[i]), std::int64_t(heterozygous[i]),
                                     std::int64_t(homozygous[i])));
        if (!std::isnan(failure))
            loci.back().failure = failure;
    }
    if (posteriors.isNotNull()) {
        const Rcpp::List given(posteriors.get());
        const Rcpp::NumericVector r1_a = given["r1_posterior_a"], r1_b = given["r1_posterior_b"],
                                  r2_a = given["r2_posterior_a"], r2_b = given["r2_posterior_b"];
        for (std::size_t i = 0; i < loci.size(); i++) {
            const R_xlen_t k = R_xlen_t(i);
            loci[i].r1_posterior = {r1_a[k], r1_b[k]};
            loci[i].r2_posterior = {r2_a[k], r2_b[k]};
        }
    }
    return planned_study(loci, request_of(level, assurance, uniform), samples, cost_per_pcr);
}
