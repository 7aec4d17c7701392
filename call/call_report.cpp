// The report's lines and the CSV rows. Numbers print as the other programs
// print them, "%0.5lf".
#include "call/call_report.h"

#include <cstdio>

#include "call/genotype_exports.h"
#include "console/results_log.h"
#include "console/run_ending.h"

namespace {

// Turns calls already made into lines for results_log and rows for two CSV tables.
// write_call_report sets the order of the sections, from the header to the notes on renumbered
// alleles, and close_report ends them. No call is made here: the functions count, look up names
// and format. They rely on the parallel lists of call_summary, where one place in study.pairs and
// calls.pairs is the same sample-locus, and one place in study.loci, settings and calls.loci is
// the same locus.
std::string decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.5lf", value);
    return text;
}

std::string decimal_or_na(const std::optional<double> &value)
{
    return value ? decimal(*value) : "NA";
}

// The line goes in as an argument, not as the format, so a percent sign in a path or a sample's
// name prints as it stands.
void log_line(const std::string &line)
{
    results_log("%s\n", line.c_str());
}

// Only a count of exactly 1 takes the singular: 0 gives "0 PCRs", 1 gives "1 PCR".
std::string counted(std::int64_t count, const char *one, const char *many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// ns must be that of the call's own locus, since a plan may give each locus another. A call
// without a failure gives an empty text; write_failed asks only about failed calls.
std::string failure_reason(const replicate_call &call, std::int32_t ns)
{
    switch (call.failure) {
    case call_failure::ns_reached:
        return "ns = " + std::to_string(ns) + " reached without a call";
    case call_failure::no_allele_left:
        return "no allele can be confirmed any more";
    case call_failure::more_than_two:
        return "more than two alleles confirmed";
    case call_failure::none:
        break;
    }
    return "";
}

void write_header(const call_options &options, const call_summary &summary)
{
    log_line("Call the genotypes of the replicates in " + options.replicates_path + " by the multiple-step method");
    results_log("%s", summary.study.description.c_str());
    if (options.plan_path.empty())
        log_line("Plan: ms = " + std::to_string(options.ms) + ", ns = " + std::to_string(options.ns) +
                 " at every locus");
    else
        log_line("Plan: the ms and ns of each locus from " + options.plan_path);
    if (options.estimates_path.empty())
        log_line("Posteriors: none without the pilot's estimates of R1 and R2 (--estimates)");
    else
        log_line("Posteriors: each locus's R1 and R2 estimated in " + options.estimates_path +
                 ", its allele frequencies those of the study's confirmed genotypes");
    // A replicate that shows no allele counts as listed and as failed to amplify: replicates
    // showing {a, b}, {} and {a} give 3 listed and 1 failed.
    std::int64_t listed = 0, failed = 0;
    for (const typed_sample_locus &pair : summary.study.pairs)
        for (const std::vector<int> &shown : pair.replicates) {
            listed++;
            failed += shown.empty() ? 1 : 0;
        }
    // The status itself is the index, so the values of call_status must stay within 0 to 2; a
    // further status needs a larger array and its own part in the line below.
    std::int64_t status_counts[3] = {0, 0, 0};
    for (const sample_locus_result &result : summary.calls.pairs)
        status_counts[int(result.call.status)]++;
    log_line("Replicates: " + std::to_string(listed) + " listed, " + std::to_string(failed) + " failed to amplify");
    log_line("Sample-loci: " + std::to_string(summary.study.pairs.size()) + ", " +
             std::to_string(status_counts[int(call_status::confirmed)]) + " confirmed, " +
             std::to_string(status_counts[int(call_status::type_more)]) + " to type more, " +
             std::to_string(status_counts[int(call_status::failed)]) + " failed");
}

// One row per locus, in the study's order. The mean posterior is NA where the locus has none, as
// in a run without estimates.
void write_loci(const call_summary &summary)
{
    log_line("\nlocus\tms\tns\tconfirmed\ttype more\tfailed\tmean posterior");
    for (std::size_t l = 0; l < summary.study.loci.size(); l++) {
        const locus_summary &locus = summary.calls.loci[l];
        const locus_setting &setting = summary.settings[l];
        log_line(summary.study.loci[l] + "\t" + std::to_string(setting.ms) + "\t" + std::to_string(setting.ns) + "\t" +
                 std::to_string(locus.confirmed) + "\t" + std::to_string(locus.pending) + "\t" +
                 std::to_string(locus.failed) + "\t" + decimal_or_na(locus.mean_posterior));
    }
}

void write_samples(const call_options &options, const call_summary &summary)
{
    // The flag column exists only when --min-loci is above 0; the heading, the rows and the
    // closing count all test the same condition, so that they stay in step.
    log_line("\nsample\tconfirmed\ttype more\tfailed\tquality index" +
             std::string(options.min_loci > 0 ? "\tflag" : ""));
    std::int64_t flagged = 0;
    for (std::size_t s = 0; s < summary.study.samples.size(); s++) {
        const sample_summary &sample = summary.calls.samples[s];
        std::string line = summary.study.samples[s] + "\t" + std::to_string(sample.confirmed) + "\t" +
                           std::to_string(sample.pending) + "\t" + std::to_string(sample.failed) + "\t" +
                           decimal_or_na(sample.quality_index);
        if (options.min_loci > 0) {
            // The limit itself passes: with --min-loci 6 a sample with 5 confirmed loci is flagged
            // and one with 6 is not. An unflagged row still gets its tab, which keeps the number
            // of columns equal.
            const bool below = sample.confirmed < options.min_loci;
            flagged += below ? 1 : 0;
            line += below ? "\tbelow " + counted(options.min_loci, "confirmed locus", "confirmed loci") : "\t";
        }
        log_line(line);
    }
    if (options.min_loci > 0)
        log_line(counted(flagged, "sample", "samples") + " with fewer than " +
                 counted(options.min_loci, "confirmed locus", "confirmed loci"));
}

// The heading is held back until the first failed sample-locus turns up, so a study without
// failures prints nothing here.
void write_failed(const call_summary &summary)
{
    bool first = true;
    for (std::size_t p = 0; p < summary.study.pairs.size(); p++) {
        const replicate_call &call = summary.calls.pairs[p].call;
        if (call.status != call_status::failed)
            continue;
        if (first)
            log_line("\nFailed:");
        first = false;
        const typed_sample_locus &pair = summary.study.pairs[p];
        log_line("  sample " + summary.study.samples[pair.sample] + " at locus " + summary.study.loci[pair.locus] +
                 ": " + failure_reason(call, summary.settings[pair.locus].ns) + " (" +
                 counted(call.amplified, "replicate", "replicates") + " amplified)");
    }
}

// The loci an export writes by the places of their alleles, where it is asked for.
void write_renumbered(const call_options &options, const call_summary &summary)
{
    // Each entry pairs an export's path with the largest allele number its format takes. The
    // limits must be those that genotype_exports.cpp numbers with, or the report would name other
    // loci than the ones renumbered in the file. The path is a reference into options, which
    // outlives this table.
    const struct {
        const std::string &path;
        const char *format;
        long largest;
    } exports[] = {{options.genepop_path, "Genepop", GENEPOP_LARGEST_ALLELE},
                   {options.genalex_path, "GenAlEx", GENALEX_LARGEST_ALLELE}};
    for (const auto &format : exports) {
        if (format.path.empty())
            continue;
        const std::vector<std::string> loci = renumbered_loci(summary.study, format.largest);
        if (loci.empty())
            continue;
        std::string names;
        for (const std::string &locus : loci)
            names += (names.empty() ? "" : ", ") + locus;
        log_line(std::string(format.format) + " file " + format.path + ": the alleles of " + names +
                 " are not all whole numbers the format takes, and are numbered 1, 2, ... in their order");
    }
}

// Sums up the coming round and sets the PCRs made so far beside what the plan expected.
void write_next_round(const call_options &options, const call_summary &summary)
{
    std::int64_t pcrs = 0;
    for (const next_pcrs &next : summary.round)
        pcrs += next.replicates;
    std::string how = options.batch > 1 ? ", and at least " + std::to_string(options.batch) + " within its ns" : "";
    log_line("\nNext round: " + counted(pcrs, "PCR", "PCRs") + " for " +
             counted(std::int64_t(summary.round.size()), "sample-locus", "sample-loci") +
             " (each the replicates it needs at least" + how + ")");
    // Failed PCRs are included, as each replicate in the list was typed: 120 listed for 48 samples
    // print as 2.50000 per sample.
    std::int64_t listed = 0;
    for (const typed_sample_locus &pair : summary.study.pairs)
        listed += std::int64_t(pair.replicates.size());
    const double samples = double(summary.study.samples.size());
    std::string line = "PCRs so far: " + std::to_string(listed) + ", " + decimal(double(listed) / samples) +
                       " per sample";
    // The expected PCRs are summed over the loci, which gives the cost of one sample. One locus
    // without an expectation makes the sum incomplete, so planned turns false and the comparison
    // is left out. Two loci expecting 3.2 and 4.1 give 7.30000 per sample, and 73.00000 for 10
    // samples.
    double expected = 0;
    bool planned = !options.plan_path.empty();
    for (const locus_setting &setting : summary.settings) {
        planned = planned && setting.expected_pcrs.has_value();
        expected += setting.expected_pcrs.value_or(0);
    }
    if (planned)
        line += "; the plan expects " + decimal(expected) + " per sample, " + decimal(expected * samples) +
                " for the study's " + counted(std::int64_t(samples), "sample", "samples");
    log_line(line);
}

} // namespace

const std::vector<std::string> CALL_CSV_COLUMNS = {"sample",    "locus",     "status",   "allele1", "allele2",
                                                   "replicates", "amplified", "agreeing", "needed",  "posterior"};

const std::vector<std::string> NEXT_ROUND_COLUMNS = {"sample", "locus", "replicates"};

// write_header comes first as it names the inputs that the later sections rest on, and
// close_report must stay last, because it ends the report.
void write_call_report(const call_options &options, const call_summary &summary)
{
    write_header(options, summary);
    write_loci(summary);
    write_samples(options, summary);
    write_failed(summary);
    write_next_round(options, summary);
    write_renumbered(options, summary);
    close_report();
}

// The fields of each row must keep the order of CALL_CSV_COLUMNS, ten in all; nothing here ties a
// value to its column's name.
std::vector<csv_row> call_csv_rows(const call_summary &summary)
{
    const csv_field none = csv_no_value{};
    std::vector<csv_row> rows;
    for (std::size_t p = 0; p < summary.study.pairs.size(); p++) {
        const typed_sample_locus &pair = summary.study.pairs[p];
        const sample_locus_result &result = summary.calls.pairs[p];
        const replicate_call &call = result.call;
        // call.first and call.second are used as places in the locus's alleles only for a
        // confirmed call. Other calls get empty texts there, so the conditions below also guard
        // the indexing.
        const bool confirmed = call.status == call_status::confirmed;
        const std::vector<std::string> &alleles = summary.study.alleles[pair.locus];
        rows.push_back({summary.study.samples[pair.sample], summary.study.loci[pair.locus],
                        std::string(call_status_name(call.status)),
                        confirmed ? csv_field(alleles[std::size_t(call.first)]) : csv_field(std::string()),
                        confirmed ? csv_field(alleles[std::size_t(call.second)]) : csv_field(std::string()),
                        std::int64_t(call.used), std::int64_t(call.amplified),
                        confirmed ? csv_field(std::int64_t(call.agreeing)) : none, std::int64_t(call.needed),
                        result.posterior ? csv_field(*result.posterior) : none});
    }
    return rows;
}

// next.pair is a place in study.pairs, so the round must come from the same study as the summary.
// The three fields follow NEXT_ROUND_COLUMNS.
std::vector<csv_row> next_round_rows(const call_summary &summary)
{
    std::vector<csv_row> rows;
    for (const next_pcrs &next : summary.round) {
        const typed_sample_locus &pair = summary.study.pairs[next.pair];
        rows.push_back({summary.study.samples[pair.sample], summary.study.loci[pair.locus],
                        std::int64_t(next.replicates)});
    }
    return rows;
}
