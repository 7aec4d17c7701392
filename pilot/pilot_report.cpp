// The report's lines and the CSV rows, from a summary that holds every value.
// Numbers print as the other programs print them: "%0.5lf", and a limit that is
// not a number as "nan".
#include "pilot/pilot_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/results_log.h"
#include "console/run_ending.h"
#include "engine/bound_text.h"
#include "engine/valid_utf8.h"

namespace {

// A text of any length through results_log, in pieces that fit its buffer.
void log_text(const std::string &text)
{
    const std::size_t piece = LOG_BUFFER_SIZE - 1;
    for (std::size_t at = 0; at < text.size(); at += piece)
        results_log("%.*s", int(std::min(piece, text.size() - at)), text.c_str() + at);
}

std::string decimal(double value)
{
    if (std::isnan(value))
        return "nan";
    char text[64];
    std::snprintf(text, sizeof text, "%0.5lf", value);
    return text;
}

std::string count(std::int64_t value)
{
    return std::to_string(value);
}

std::string estimate_cells(const success_count &counts, const estimated_reliability &estimate)
{
    std::string cells = count(counts.successes) + "\t" + count(counts.replicates) + "\t";
    cells += estimate.has_estimate ? decimal(estimate.estimate) : "-";
    cells += "\t";
    cells += estimate.has_limit ? decimal(estimate.limit) : estimate.has_estimate ? estimate.no_limit : "-";
    return cells;
}

std::string limits_row(const locus_result &result)
{
    return result.counts.name + "\t" + estimate_cells(result.counts.r1, result.r1) + "\t" +
           estimate_cells(result.counts.r2, result.r2) + "\t" + count(result.counts.failed) + "\n";
}

const std::string LIMITS_COLUMNS = "\tR1 x\tR1 n\tR1\tR1 lower limit\tR2 x\tR2 n\tR2\tR2 lower limit\tfailed\n";

// "Missing alleles: 8 "NA", 2 "0"": the missing-data codes that stood for an
// allele, each with how many times; "" when none did. An empty field, the plain
// way of writing that no allele shows, is not listed.
std::string missing_data_line(const std::vector<missing_code_count> &missing)
{
    std::string line;
    for (const missing_code_count &code : missing) {
        if (code.count == 0 || code.code.empty())
            continue;
        line += line.empty() ? "Missing alleles: " : ", ";
        line += count(code.count) + " \"" + code.code + "\"";
    }
    return line.empty() ? line : line + "\n";
}

std::string approach_text(const reliability_plan &plan)
{
    return "m = " + std::to_string(plan.m) + ", n = " + std::to_string(plan.n);
}

void write_overall_plan(const locus_result &all)
{
    const reliability_plan &plan = all.plan;
    if (!plan.made) {
        log_text("\nNo plan: " + plan.not_made + ".\n");
        return;
    }
    log_text("\nPlan at the lower limits of all loci: R1 = " + decimal(all.r1.limit) + ", R2 = " +
             decimal(all.r2.limit) + "\n");
    if (!plan.reached) {
        log_text("No approach with n up to 30 reaches 99% at these values.\n");
        return;
    }
    log_text("Approach with the fewest replicates at which P(E1) and P(E2) reach 99%: " + approach_text(plan) +
             "\nExpected replicates of the multiple-step method (ms = " + std::to_string(plan.m) +
             ", ns = " + std::to_string(plan.n) + "): heterozygote " + decimal(plan.het_expected_replicates) +
             ", homozygote " + decimal(plan.hom_expected_replicates) + "\n");
}

std::string locus_plan_row(const locus_result &result)
{
    const reliability_plan &plan = result.plan;
    std::string row = result.counts.name + "\t";
    if (!plan.made)
        return row + "no plan: " + plan.not_made + "\n";
    if (!plan.reached)
        return row + "no approach with n up to 30 reaches 99%\n";
    return row + std::to_string(plan.m) + "\t" + std::to_string(plan.n) + "\t" +
           decimal(plan.het_expected_replicates) + "\t" + decimal(plan.hom_expected_replicates) + "\n";
}

csv_field estimate_field(const estimated_reliability &estimate)
{
    return estimate.has_estimate ? csv_field(estimate.estimate) : csv_field(csv_no_value{});
}

csv_field limit_field(const estimated_reliability &estimate)
{
    return estimate.has_limit ? csv_field(estimate.limit) : csv_field(csv_no_value{});
}

csv_row csv_row_of(const pilot_options &options, const locus_result &result)
{
    const group_counts &c = result.counts;
    csv_row row = {c.name,
                   c.r1.successes, c.r1.replicates, estimate_field(result.r1), limit_field(result.r1),
                   c.r2.successes, c.r2.replicates, estimate_field(result.r2), limit_field(result.r2)};
    const reliability_plan &plan = result.plan;
    if (result.planned && plan.reached) {
        row.insert(row.end(), {std::int64_t(plan.m), std::int64_t(plan.n), plan.het_expected_replicates,
                               plan.hom_expected_replicates});
    } else {
        row.insert(row.end(), 4, csv_no_value{});
    }
    row.insert(row.end(), {c.failed, c.heterozygous, c.homozygous, std::string(interval_method_of(options.method).id),
                           options.confidence});
    return row;
}

} // namespace

const std::vector<std::string> PILOT_CSV_COLUMNS = {
    "locus",         "r1_successes",   "r1_replicates", "r1_estimate", "r1_lower_limit",
    "r2_successes",  "r2_replicates",  "r2_estimate",   "r2_lower_limit", "m",
    "n",             "het_expected_replicates",         "hom_expected_replicates", "failed",
    "heterozygous",  "homozygous",     "method",        "level"};

void write_pilot_report(const pilot_options &options, const std::string &table_description,
                        const pilot_summary &summary)
{
    const group_counts &all = summary.all.counts;
    log_text("Estimate R1 and R2 from the replicates in " + options.replicates_path + "\n");
    log_text(table_description);
    if (options.reference_path.empty())
        log_text("Genotypes: the consensus of each sample's replicates at a locus\n");
    else
        log_text("Genotypes: from " + options.reference_path + "\n");
    log_text("Replicates: " + count(summary.rows) + " listed, " + count(all.failed) + " failed to amplify\n");
    log_text(missing_data_line(summary.missing));
    std::string sample_loci = "Sample-loci: " + count(all.heterozygous) + " heterozygous, " + count(all.homozygous) +
                              " homozygous";
    if (all.left_out > 0)
        sample_loci += ", " + count(all.left_out) + " left out with " + count(all.left_out_replicates) +
                       " amplified replicates";
    log_text(sample_loci + "\n");
    for (const left_out_sample_locus &left : summary.left_out)
        log_text("Left out: sample " + left.sample + " at locus " + left.locus + ": " + left.reason + "\n");
    if (summary.reference_unseen > 0)
        log_text("Warning: at " + count(summary.reference_unseen) + " of " + count(summary.sample_loci) +
                 " sample-loci no replicate shows an allele of the reference genotype; are the alleles written "
                 "alike in both files?\n");
    const auto invalid_names = std::count_if(summary.loci.begin(), summary.loci.end(), [](const locus_result &locus) {
        return !is_valid_utf8(locus.counts.name);
    });
    if (invalid_names > 0)
        log_text("Note: " + count(invalid_names) + (invalid_names == 1 ? " locus name is" : " locus names are") +
                 " not UTF-8 (was the table saved in another encoding?); the figure and the messages show what is "
                 "not as U+FFFD, the replacement character.\n");

    results_log("\nLower limits of one-sided %s%% CI by the %s method\n",
                decimals_apart_from_bounds(options.confidence * 100, 2, 0, 100).c_str(),
                interval_method_of(options.method).title);
    log_text("locus" + LIMITS_COLUMNS);
    log_text(limits_row(summary.all));
    for (const locus_result &locus : summary.loci)
        log_text(limits_row(locus));

    write_overall_plan(summary.all);
    if (options.per_locus) {
        log_text("\nPlans at the lower limits of each locus\nlocus\tm\tn\theterozygote\thomozygote\n");
        for (const locus_result &locus : summary.loci)
            log_text(locus_plan_row(locus));
    }
    if (options.per_sample) {
        log_text("\nEach sample's replicates at all its loci\nsample" + LIMITS_COLUMNS);
        for (const locus_result &sample : summary.samples)
            log_text(limits_row(sample));
    }
    close_report();
}

std::vector<csv_row> pilot_csv_rows(const pilot_options &options, const pilot_summary &summary)
{
    std::vector<csv_row> rows = {csv_row_of(options, summary.all)};
    for (const locus_result &locus : summary.loci)
        rows.push_back(csv_row_of(options, locus));
    return rows;
}
