// The estimates of a pilot study from its replicates in a data frame, in any
// layout the pilot program reads (long or wide, the column names it knows),
// and optionally the reference genotypes in another: for all loci together
// and for each locus, the successes and replicates of R1 and R2 (expected
// under the joint fit, or counted against the consensus), their estimates and
// lower limits, and the plan at the limits of all loci (of each locus too with
// per_locus), as the pilot's table has them; with per_sample the table of its
// samples, worst first. And the genotypes table: each sample-locus's genotype
// and how its replicates stand against it.
//
// The data frame's columns come as texts, trimmed as the pilot trims the
// fields of a file, and are handed to the tally row by row; the header is
// line 1, so that row i of the data frame is line i + 1 in every message, as
// it would be in a CSV file that write.csv wrote of it.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <Rcpp.h>

#include "engine/computations.h"
#include "engine/tables/fitted_genotypes.h"
#include "engine/tables/genotype_rows.h"
#include "engine/tables/pilot_summary.h"
#include "engine/tables/sample_genotypes.h"
#include "engine/tables/sample_table.h"
#include "r_data_rows.h"

namespace {

interval_method method_named(const std::string &name)
{
    if (const interval_method_entry *entry = interval_method_named(name))
        return entry->method;
    std::string names;
    for (std::size_t i = 0; i < INTERVAL_METHOD_COUNT; i++)
        names += std::string(i == 0 ? "" : i + 1 == INTERVAL_METHOD_COUNT ? " or " : ", ") + "\"" +
                 INTERVAL_METHODS[i].id + "\"";
    Rcpp::stop("method should be one of " + names + ".");
}

double estimate_or_na(const estimated_reliability &estimated)
{
    return estimated.has_estimate ? estimated.estimate : NA_REAL;
}

double limit_or_na(const estimated_reliability &estimated)
{
    return estimated.has_limit && !std::isnan(estimated.limit) ? estimated.limit : NA_REAL;
}

// Why a limit is NA: the method gives none for these counts ("n < 31"), or
// one that is not a number.
Rcpp::String no_limit_reason(const estimated_reliability &estimated)
{
    if (estimated.has_limit)
        return std::isnan(estimated.limit) ? Rcpp::String("not a number by this method") : Rcpp::String(NA_STRING);
    return estimated.no_limit != nullptr ? estimated.no_limit : "no replicates";
}

// Why the plan's columns are NA: no plan was made (and why), or no approach
// reaches 99 %; NA where a plan was made or none was asked for.
Rcpp::String no_plan_reason(const locus_result &result)
{
    if (!result.planned || (result.plan.made && result.plan.reached))
        return NA_STRING;
    if (!result.plan.made)
        return "No plan: " + result.plan.not_made;
    return "No approach with n up to 30 reaches 99% at these values";
}

// For each result, why its limits and its plan are NA where they are.
Rcpp::List notes_table(const std::vector<const locus_result *> &results)
{
    const R_xlen_t count = R_xlen_t(results.size());
    Rcpp::CharacterVector locus(count), r1(count), r2(count), plan(count);
    for (R_xlen_t i = 0; i < count; i++) {
        const locus_result &result = *results[std::size_t(i)];
        locus[i] = result.counts.name;
        r1[i] = no_limit_reason(result.r1);
        r2[i] = no_limit_reason(result.r2);
        plan[i] = no_plan_reason(result);
    }
    return Rcpp::List::create(Rcpp::Named("locus") = locus, Rcpp::Named("r1_lower_limit") = r1,
                              Rcpp::Named("r2_lower_limit") = r2, Rcpp::Named("plan") = plan);
}

// The table's columns, one row per result.
Rcpp::List estimates_table(const std::vector<const locus_result *> &results, const std::string &method,
                           double level)
{
    const R_xlen_t count = R_xlen_t(results.size());
    Rcpp::CharacterVector locus(count), method_column(count), estimator(count);
    Rcpp::NumericVector r1_successes(count), r1_replicates(count), r1_estimate(count), r1_lower_limit(count),
        r2_successes(count), r2_replicates(count), r2_estimate(count), r2_lower_limit(count), het_expected(count),
        hom_expected(count), failed(count), heterozygous(count), homozygous(count), level_column(count, level),
        r1_posterior_a(count), r1_posterior_b(count), r2_posterior_a(count), r2_posterior_b(count);
    Rcpp::IntegerVector m(count), n(count);
    for (R_xlen_t i = 0; i < count; i++) {
        const locus_result &result = *results[std::size_t(i)];
        const group_counts &counts = result.counts;
        locus[i] = counts.name;
        r1_successes[i] = double(counts.r1.successes);
        r1_replicates[i] = double(counts.r1.replicates);
        r1_estimate[i] = estimate_or_na(result.r1);
        r1_lower_limit[i] = limit_or_na(result.r1);
        r2_successes[i] = double(counts.r2.successes);
        r2_replicates[i] = double(counts.r2.replicates);
        r2_estimate[i] = estimate_or_na(result.r2);
        r2_lower_limit[i] = limit_or_na(result.r2);
        const bool planned = result.planned && result.plan.reached;
        m[i] = planned ? result.plan.m : NA_INTEGER;
        n[i] = planned ? result.plan.n : NA_INTEGER;
        het_expected[i] = planned ? result.plan.het_expected_replicates : NA_REAL;
        hom_expected[i] = planned ? result.plan.hom_expected_replicates : NA_REAL;
        failed[i] = double(counts.failed);
        heterozygous[i] = double(counts.heterozygous);
        homozygous[i] = double(counts.homozygous);
        estimator[i] = estimate_source_name(result.source);
        method_column[i] = result.source == estimate_source::likelihood ? "profile_likelihood" : method;
        r1_posterior_a[i] = result.r1_posterior.known ? result.r1_posterior.a : NA_REAL;
        r1_posterior_b[i] = result.r1_posterior.known ? result.r1_posterior.b : NA_REAL;
        r2_posterior_a[i] = result.r2_posterior.known ? result.r2_posterior.a : NA_REAL;
        r2_posterior_b[i] = result.r2_posterior.known ? result.r2_posterior.b : NA_REAL;
    }
    Rcpp::List table;
    table["locus"] = locus;
    table["r1_successes"] = r1_successes;
    table["r1_replicates"] = r1_replicates;
    table["r1_estimate"] = r1_estimate;
    table["r1_lower_limit"] = r1_lower_limit;
    table["r2_successes"] = r2_successes;
    table["r2_replicates"] = r2_replicates;
    table["r2_estimate"] = r2_estimate;
    table["r2_lower_limit"] = r2_lower_limit;
    table["m"] = m;
    table["n"] = n;
    table["het_expected_replicates"] = het_expected;
    table["hom_expected_replicates"] = hom_expected;
    table["failed"] = failed;
    table["heterozygous"] = heterozygous;
    table["homozygous"] = homozygous;
    table["method"] = method_column;
    table["level"] = level_column;
    table["estimator"] = estimator;
    table["r1_posterior_a"] = r1_posterior_a;
    table["r1_posterior_b"] = r1_posterior_b;
    table["r2_posterior_a"] = r2_posterior_a;
    table["r2_posterior_b"] = r2_posterior_b;
    return table;
}

// The replicates of data (and the genotypes of reference) tallied as the
// pilot tallies a file's; stops with the pilot's message on a bad table.
void tally_data(const Rcpp::List &data, const Rcpp::Nullable<Rcpp::List> &reference,
                const std::vector<std::string> &missing, const std::string &columns, replicate_tally &tally,
                genotype_rows_read &read)
{
    layout_request layout;
    std::string error;
    if (!columns.empty() && !parse_column_choices(columns, layout.columns, error))
        Rcpp::stop("columns: " + error);
    tally_begin(tally, missing);
    if (!read_replicate_rows("data", data_frame_rows(data), layout, tally, read, error))
        Rcpp::stop(error);
    if (reference.isNotNull()) {
        if (!read_reference_rows("reference", data_frame_rows(Rcpp::List(reference.get())), tally, error))
            Rcpp::stop(error);
        error = missing_reference(tally, "data", "reference");
        if (!error.empty())
            Rcpp::stop(error);
    }
}

// The table of the samples, worst first, in the columns of the pilot's samples table.
Rcpp::List samples_table(const pilot_summary &summary)
{
    const std::vector<sample_fit> fits = pilot_sample_table(summary);
    const bool fitted = summary.source == estimate_source::likelihood;
    const R_xlen_t count = R_xlen_t(fits.size());
    Rcpp::CharacterVector sample(count);
    Rcpp::IntegerVector sample_loci(count), left_out(count);
    Rcpp::NumericVector amplified(count), agreeing(count), share(count), r1(count), r2(count), ratio(count);
    Rcpp::LogicalVector flagged(count);
    for (R_xlen_t i = 0; i < count; i++) {
        const sample_fit &f = fits[std::size_t(i)];
        sample[i] = f.sample;
        sample_loci[i] = int(f.sample_loci);
        left_out[i] = int(f.left_out);
        amplified[i] = f.amplified;
        agreeing[i] = f.agreeing;
        share[i] = f.amplified > 0 ? agreeing_share(f, 0) : NA_REAL;
        r1[i] = f.has_r1 ? f.r1 : NA_REAL;
        r2[i] = f.has_r2 ? f.r2 : NA_REAL;
        ratio[i] = fitted ? f.likelihood_ratio : NA_REAL;
        flagged[i] = fitted ? int(f.flagged) : NA_LOGICAL;
    }
    Rcpp::List table;
    table["sample"] = sample;
    table["sample_loci"] = sample_loci;
    table["left_out"] = left_out;
    table["amplified"] = amplified;
    table["agreeing"] = agreeing;
    table["agreeing_share"] = share;
    table["r1"] = r1;
    table["r2"] = r2;
    table["likelihood_ratio"] = ratio;
    table["flagged"] = flagged;
    return table;
}

} // namespace

// [[Rcpp::export(.missing_codes)]]
Rcpp::CharacterVector default_missing_codes()
{
    return Rcpp::wrap(DEFAULT_MISSING_CODES);
}

// [[Rcpp::export(.pilot_estimates)]]
Rcpp::List pilot_estimate_table(Rcpp::List data, Rcpp::Nullable<Rcpp::List> reference,
                                std::vector<std::string> missing, double level, std::string method, bool per_locus,
                                bool per_sample, std::string columns, std::string estimator)
{
    const interval_method chosen = method_named(method);
    replicate_tally tally;
    genotype_rows_read read;
    tally_data(data, reference, missing, columns, tally, read);
    model_workspace workspace;
    const rate_estimator how = estimator == "consensus" ? rate_estimator::consensus : rate_estimator::likelihood;
    const pilot_summary summary =
        summarize_pilot(workspace, tally, reference.isNotNull(), level, chosen, per_locus, per_sample, how);
    if (summary.lacked_memory)
        Rcpp::stop("Cannot allocate memory");
    std::vector<const locus_result *> results = {&summary.all};
    for (const locus_result &locus : summary.loci)
        results.push_back(&locus);
    Rcpp::List table = estimates_table(results, method, level);
    Rcpp::CharacterVector sample, locus, reason;
    for (const left_out_sample_locus &left : summary.left_out) {
        sample.push_back(left.sample);
        locus.push_back(left.locus);
        reason.push_back(left.reason);
    }
    return Rcpp::List::create(Rcpp::Named("table") = table, Rcpp::Named("notes") = notes_table(results),
                              Rcpp::Named("left_out") = Rcpp::List::create(Rcpp::Named("sample") = sample,
                                                                           Rcpp::Named("locus") = locus,
                                                                           Rcpp::Named("reason") = reason),
                              Rcpp::Named("samples") = per_sample ? Rcpp::RObject(samples_table(summary))
                                                                  : Rcpp::RObject(R_NilValue),
                              Rcpp::Named("unused") = unused_columns(read));
}

// [[Rcpp::export(.pilot_genotypes)]]
Rcpp::List pilot_genotype_table(Rcpp::List data, Rcpp::Nullable<Rcpp::List> reference,
                                std::vector<std::string> missing, std::string columns, std::string estimator)
{
    replicate_tally tally;
    genotype_rows_read read;
    tally_data(data, reference, missing, columns, tally, read);
    const bool with_reference = reference.isNotNull();
    std::vector<fitted_genotype> fitted;
    if (estimator != "consensus") {
        model_workspace workspace;
        const pilot_summary summary = summarize_pilot(workspace, tally, with_reference, 0.95,
                                                      interval_method::clopper_pearson, false, false,
                                                      rate_estimator::likelihood);
        if (summary.lacked_memory)
            Rcpp::stop("Cannot allocate memory");
        fitted = summary_fitted_genotypes(tally, summary);
    }
    const R_xlen_t count = R_xlen_t(tally.pairs.size());
    Rcpp::CharacterVector sample(count), locus(count), allele1(count), allele2(count), status(count),
        reason(count);
    Rcpp::IntegerVector replicates(count), amplified(count), agreeing(count);
    Rcpp::NumericVector probability(count);
    for (R_xlen_t i = 0; i < count; i++) {
        const pair_tally &pair = tally.pairs[std::size_t(i)];
        bool has_probability = false;
        double posterior = 0;
        const sample_locus_call call =
            table_genotype(tally, std::size_t(i), with_reference, fitted, has_probability, posterior);
        const called_genotype &genotype = call.genotype;
        const bool called = genotype.source != genotype_source::left_out;
        probability[i] = has_probability ? posterior : NA_REAL;
        sample[i] = tally.samples.names[pair.sample];
        locus[i] = tally.loci.names[pair.locus];
        // A homozygote's allele stands in both columns; a sample-locus left out has none.
        if (called) {
            allele1[i] = tally.alleles.names[genotype.first];
            allele2[i] = tally.alleles.names[genotype.second == NO_NAME ? genotype.first : genotype.second];
        } else {
            allele1[i] = NA_STRING;
            allele2[i] = NA_STRING;
        }
        replicates[i] = int(pair.listed);
        amplified[i] = int(call.amplified);
        agreeing[i] = called ? int(call.agreeing) : NA_INTEGER;
        status[i] = genotype_source_name(genotype.source);
        if (called)
            reason[i] = NA_STRING;
        else
            reason[i] = genotype.reason;
    }
    Rcpp::List table;
    table["sample"] = sample;
    table["locus"] = locus;
    table["allele1"] = allele1;
    table["allele2"] = allele2;
    table["replicates"] = replicates;
    table["amplified"] = amplified;
    table["agreeing"] = agreeing;
    table["status"] = status;
    table["reason"] = reason;
    table["probability"] = probability;
    return Rcpp::List::create(Rcpp::Named("table") = table, Rcpp::Named("unused") = unused_columns(read));
}
