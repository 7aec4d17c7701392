// Which samples come from one individual, from their genotypes in a data
// frame (one consensus genotype per sample and locus, wide or long): every
// pair compared by its likelihood ratios, the samples grouped into
// individuals, and the identity probabilities of the loci, as the matcher's
// tables have them. The genotypes are taken as typed without error, or with
// each locus's rates from a pilot's estimates and each genotype's posterior
// from a caller's table, both data frames read by the matcher's own rules.
#include <string>
#include <vector>

#include <Rcpp.h>

#include "engine/matches/genotype_reliability.h"
#include "engine/matches/locus_error_rates.h"
#include "engine/matches/locus_power.h"
#include "engine/matches/sample_matching.h"
#include "engine/matches/typed_samples.h"
#include "r_data_rows.h"

// max_mismatch -1 asks for no count-based grouping; estimates and reliability
// NULL for none. A table of estimates or posteriors that cannot be read gives
// a list of its message alone (`error`), for R to refuse in its words.
// [[Rcpp::export(.match_samples)]]
Rcpp::List match_sample_table(Rcpp::List data, double lr, double sibling_lr, int max_mismatch,
                              Rcpp::Nullable<Rcpp::List> estimates, Rcpp::Nullable<Rcpp::List> reliability)
{
    typed_samples samples;
    genotype_rows_read read;
    std::string error;
    if (!read_typed_sample_rows("data", data_frame_rows(data), samples, read, error))
        Rcpp::stop(error);
    match_request request;
    request.lr = lr;
    request.sibling_lr = sibling_lr;
    request.max_mismatch = max_mismatch;
    std::vector<locus_typing_errors> rates(samples.loci.size());
    std::vector<std::vector<double>> posteriors;
    if (estimates.isNotNull() && !read_locus_error_rate_rows("`estimates`", data_frame_rows(Rcpp::List(estimates)),
                                                             samples.loci, rates, error))
        return Rcpp::List::create(Rcpp::Named("error") = error);
    if (reliability.isNotNull() &&
        !read_genotype_reliability_rows("`reliability`", data_frame_rows(Rcpp::List(reliability)), samples,
                                        "`data`", posteriors, error))
        return Rcpp::List::create(Rcpp::Named("error") = error);
    const match_model model = prepare_match_model(samples, rates, posteriors);
    const match_summary summary =
        match_samples(samples, model, request, [](const sample_pair &) { Rcpp::checkUserInterrupt(); });

    const R_xlen_t count = R_xlen_t(samples.samples.size());
    Rcpp::CharacterVector sample(count), individual(count), by_count(count);
    Rcpp::IntegerVector loci_typed(count);
    for (R_xlen_t s = 0; s < count; s++) {
        sample[s] = samples.samples[std::size_t(s)];
        individual[s] = samples.samples[summary.by_lr.individual[std::size_t(s)]];
        loci_typed[s] = summary.loci_typed[std::size_t(s)];
        if (summary.counted)
            by_count[s] = samples.samples[summary.by_mismatches.individual[std::size_t(s)]];
    }
    Rcpp::List table;
    table["sample"] = sample;
    table["individual"] = individual;
    table["loci_typed"] = loci_typed;
    if (summary.counted)
        table["individual_by_count"] = by_count;

    const std::vector<locus_power> powers = loci_by_power(samples);
    const R_xlen_t loci = R_xlen_t(powers.size());
    Rcpp::CharacterVector locus(loci);
    Rcpp::IntegerVector alleles(loci);
    Rcpp::NumericVector pi(loci), pi_sib(loci), cumulative_pi(loci), cumulative_pi_sib(loci);
    for (R_xlen_t l = 0; l < loci; l++) {
        const locus_power &power = powers[std::size_t(l)];
        locus[l] = samples.loci[power.locus];
        alleles[l] = int(power.alleles);
        pi[l] = power.pi;
        pi_sib[l] = power.pi_sib;
        cumulative_pi[l] = power.cumulative_pi;
        cumulative_pi_sib[l] = power.cumulative_pi_sib;
    }
    Rcpp::CharacterVector ghost_first, ghost_second, ghost_loci;
    for (const ghost_candidate &ghost : summary.ghosts) {
        ghost_first.push_back(samples.samples[ghost.pair.first]);
        ghost_second.push_back(samples.samples[ghost.pair.second]);
        std::string names;
        for (std::size_t l : ghost.loci)
            names += (names.empty() ? "" : ", ") + samples.loci[l];
        ghost_loci.push_back(names);
    }
    return Rcpp::List::create(
        Rcpp::Named("table") = table,
        Rcpp::Named("loci") = Rcpp::List::create(Rcpp::Named("locus") = locus, Rcpp::Named("alleles") = alleles,
                                                 Rcpp::Named("pi") = pi, Rcpp::Named("pi_sib") = pi_sib,
                                                 Rcpp::Named("cumulative_pi") = cumulative_pi,
                                                 Rcpp::Named("cumulative_pi_sib") = cumulative_pi_sib),
        Rcpp::Named("ghosts") = Rcpp::List::create(Rcpp::Named("sample1") = ghost_first,
                                                   Rcpp::Named("sample2") = ghost_second,
                                                   Rcpp::Named("loci") = ghost_loci),
        Rcpp::Named("mismatches") = Rcpp::NumericVector(summary.mismatch_histogram.begin(),
                                                        summary.mismatch_histogram.end()),
        Rcpp::Named("unused") = unused_columns(read));
}
