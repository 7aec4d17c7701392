// The calls of a study typed by the multiple-step method, from its replicates
// in a data frame (any layout the pilot reads): each sample-locus confirmed,
// to be typed more or failed, with the posterior of a confirmed genotype where
// the locus's R1 and R2 are known; and the PCRs of the next round, as the
// caller's tables have them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <Rcpp.h>

#include "engine/calls/call_rounds.h"
#include "engine/calls/next_round.h"
#include "engine/calls/pilot_reliability.h"
#include "engine/calls/study_calls.h"
#include "engine/calls/study_typing.h"
#include "r_data_rows.h"

namespace {

std::optional<double> known(double value)
{
    return ISNAN(value) ? std::nullopt : std::optional<double>(value);
}

std::optional<std::int64_t> known_count(double value)
{
    return ISNAN(value) ? std::nullopt : std::optional<std::int64_t>(std::int64_t(value));
}

// R1 (which "r1") or R2 of row i of the pilot's estimates.
std::optional<double> reliability_at(const Rcpp::List &estimates, const std::string &which, R_xlen_t i)
{
    const auto column = [&](const std::string &name) {
        const Rcpp::NumericVector values = estimates[which + name];
        return values[i];
    };
    pilot_rate rate;
    rate.estimate = known(column("_estimate"));
    rate.posterior_a = known(column("_posterior_a"));
    rate.posterior_b = known(column("_posterior_b"));
    rate.successes = known_count(column("_successes"));
    rate.replicates = known_count(column("_replicates"));
    return call_reliability(rate);
}

// The place of name in names; -1 when it is not there.
R_xlen_t place_of(const Rcpp::CharacterVector &names, const std::string &name)
{
    for (R_xlen_t i = 0; i < names.size(); i++)
        if (names[i] == name)
            return i;
    return -1;
}

} // namespace

// The ms and ns of each locus are those of its row of the plan (plan_loci
// naming the rows), or the first of ms and ns at every locus when plan_loci
// is empty; R1 and R2 those of its row of the estimates, or else of their row
// "all". A locus the plan has no row for is named in `unplanned`, and nothing
// is called.
// [[Rcpp::export(.call_genotypes)]]
Rcpp::List call_genotype_table(Rcpp::List data, std::vector<std::string> missing, std::string columns,
                               Rcpp::CharacterVector plan_loci, Rcpp::IntegerVector ms, Rcpp::IntegerVector ns,
                               Rcpp::Nullable<Rcpp::List> estimates, int batch)
{
    study_reading reading;
    reading.missing_codes = missing;
    std::string error;
    if (!columns.empty() && !parse_column_choices(columns, reading.request.layout.columns, error))
        Rcpp::stop("columns: " + error);
    study_typing study;
    genotype_rows_read read;
    if (!read_study_typing_rows("data", data_frame_rows(data), reading, study, read, error))
        Rcpp::stop(error);
    std::vector<locus_setting> settings(study.loci.size());
    for (std::size_t l = 0; l < study.loci.size(); l++) {
        const R_xlen_t row = plan_loci.size() == 0 ? 0 : place_of(plan_loci, study.loci[l]);
        if (row < 0)
            return Rcpp::List::create(Rcpp::Named("unplanned") = study.loci[l]);
        settings[l].ms = ms[row];
        settings[l].ns = ns[row];
        if (estimates.isNotNull()) {
            const Rcpp::List rows(estimates.get());
            const Rcpp::CharacterVector names = rows["locus"];
            const R_xlen_t own = place_of(names, study.loci[l]), all = place_of(names, "all");
            for (const char *which : {"r1", "r2"}) {
                std::optional<double> value = own >= 0 ? reliability_at(rows, which, own) : std::nullopt;
                if (!value && all >= 0)
                    value = reliability_at(rows, which, all);
                (which[1] == '1' ? settings[l].r1 : settings[l].r2) = value;
            }
        }
    }
    const study_calls calls = call_study(study, settings);
    const std::vector<next_pcrs> round = next_round(study, calls, settings, batch);

    const R_xlen_t count = R_xlen_t(study.pairs.size());
    Rcpp::CharacterVector sample(count), locus(count), status(count), allele1(count), allele2(count);
    Rcpp::IntegerVector replicates(count), amplified(count), agreeing(count), needed(count);
    Rcpp::NumericVector posterior(count);
    for (R_xlen_t p = 0; p < count; p++) {
        const typed_sample_locus &pair = study.pairs[std::size_t(p)];
        const sample_locus_result &result = calls.pairs[std::size_t(p)];
        const replicate_call &call = result.call;
        const bool confirmed = call.status == call_status::confirmed;
        const std::vector<std::string> &alleles = study.alleles[pair.locus];
        sample[p] = study.samples[pair.sample];
        locus[p] = study.loci[pair.locus];
        status[p] = call_status_name(call.status);
        if (confirmed) {
            allele1[p] = alleles[std::size_t(call.first)];
            allele2[p] = alleles[std::size_t(call.second)];
        } else {
            allele1[p] = NA_STRING;
            allele2[p] = NA_STRING;
        }
        replicates[p] = call.used;
        amplified[p] = call.amplified;
        agreeing[p] = confirmed ? call.agreeing : NA_INTEGER;
        needed[p] = call.needed;
        posterior[p] = result.posterior ? *result.posterior : NA_REAL;
    }
    Rcpp::List table;
    table["sample"] = sample;
    table["locus"] = locus;
    table["status"] = status;
    table["allele1"] = allele1;
    table["allele2"] = allele2;
    table["replicates"] = replicates;
    table["amplified"] = amplified;
    table["agreeing"] = agreeing;
    table["needed"] = needed;
    table["posterior"] = posterior;

    const R_xlen_t planned = R_xlen_t(round.size());
    Rcpp::CharacterVector next_sample(planned), next_locus(planned);
    Rcpp::IntegerVector next_replicates(planned);
    for (R_xlen_t i = 0; i < planned; i++) {
        const typed_sample_locus &pair = study.pairs[round[std::size_t(i)].pair];
        next_sample[i] = study.samples[pair.sample];
        next_locus[i] = study.loci[pair.locus];
        next_replicates[i] = round[std::size_t(i)].replicates;
    }
    Rcpp::CharacterVector round_locus;
    Rcpp::IntegerVector typed, confirmed_after, pending_after, failed_after;
    for (const locus_call_rounds &rounds : calls_by_replicates(study, settings))
        for (std::size_t k = 0; k < rounds.confirmed.size(); k++) {
            round_locus.push_back(rounds.name);
            typed.push_back(int(k) + 1);
            confirmed_after.push_back(rounds.confirmed[k]);
            pending_after.push_back(rounds.pending[k]);
            failed_after.push_back(rounds.failed[k]);
        }
    return Rcpp::List::create(
        Rcpp::Named("table") = table,
        Rcpp::Named("rounds") = Rcpp::List::create(Rcpp::Named("locus") = round_locus,
                                                   Rcpp::Named("replicates") = typed,
                                                   Rcpp::Named("confirmed") = confirmed_after,
                                                   Rcpp::Named("type_more") = pending_after,
                                                   Rcpp::Named("failed") = failed_after),
        Rcpp::Named("next_round") = Rcpp::List::create(Rcpp::Named("sample") = next_sample,
                                                       Rcpp::Named("locus") = next_locus,
                                                       Rcpp::Named("replicates") = next_replicates),
        Rcpp::Named("unused") = unused_columns(read));
}
