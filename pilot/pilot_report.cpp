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
#include "engine/shortest_decimal.h"
#include "engine/tables/sample_table.h"

namespace {

// A text of any length through results_log, in pieces that fit its buffer.
void log_text(const std::string &text)
{
    // One byte of the log's buffer is kept for the terminating null. With a buffer of 1024 bytes,
    // a text of 2500 would go out in pieces of 1023, 1023 and 454. An empty text makes no call,
    // which is how an optional line that came back as "" leaves no trace in the report.
    const std::size_t piece = LOG_BUFFER_SIZE - 1;
    // The text is passed as an argument to "%.*s" and not as the format, so a percent sign in a
    // path or a sample's name prints as it stands.
    for (std::size_t at = 0; at < text.size(); at += piece)
        results_log("%.*s", int(std::min(piece, text.size() - at)), text.c_str() + at);
}

std::string decimal(double value)
{
    // C libraries differ in how printf writes a not-a-number, some with a sign, so the word is
    // fixed here.
    if (std::isnan(value))
        return "nan";
    // The five decimals, the point and the terminating null leave 57 characters for the sign and
    // the whole digits; snprintf cuts a longer number short and does not write past the end.
    char text[64];
    std::snprintf(text, sizeof text, "%0.5lf", value);
    return text;
}

std::string count(std::int64_t value)
{
    return std::to_string(value);
}

// Four cells of a row: successes, replicates, estimate, lower limit. It ends without a tab, so the
// caller places the separators between the R1 group, the R2 group and what follows.
std::string estimate_cells(const success_count &counts, const estimated_reliability &estimate)
{
    std::string cells = count(counts.successes) + "\t" + count(counts.replicates) + "\t";
    cells += estimate.has_estimate ? decimal(estimate.estimate) : "-";
    cells += "\t";
    // A limit that was computed wins; an estimate without a limit shows the text in no_limit that
    // says why; with neither, the cell is a dash, so the columns stay aligned.
    cells += estimate.has_limit ? decimal(estimate.limit) : estimate.has_estimate ? estimate.no_limit : "-";
    return cells;
}

std::string limits_row(const locus_result &result)
{
    return result.counts.name + "\t" + estimate_cells(result.counts.r1, result.r1) + "\t" +
           estimate_cells(result.counts.r2, result.r2) + "\t" + count(result.counts.failed) + "\n";
}

// It starts with a tab because the first heading differs: the caller puts "locus" or "sample"
// before it. The order has to stay that of limits_row, which fills the cells by position.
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
    // The line break is added only to a line that has content; a lone break would print as a blank
    // line in the report.
    return line.empty() ? line : line + "\n";
}

// Where the genotypes the replicates are held against come from.
std::string genotypes_line(const pilot_options &options, const pilot_summary &summary)
{
    std::string line = "Genotypes: ";
    // Three cases meet here. With a reference for 30 of 40 sample-loci the line reads "from <path>
    // at 30 of 40 sample-loci, elsewhere " and runs on into the texts below; with 40 of 40 it
    // stops after the path; with none it goes straight to those texts.
    if (summary.reference_given > 0)
        line += "from " + options.reference_path +
                (summary.reference_given < summary.sample_loci
                     ? " at " + count(summary.reference_given) + " of " + count(summary.sample_loci) +
                           " sample-loci, elsewhere "
                     : "");
    if (summary.reference_given == summary.sample_loci)
        return line + "\n";
    // A fit_stride above 1 means that only part of the sample-loci went into the fit, so the line
    // says so: a stride of 4 prints "one sample-locus in every 4". At 1 nothing is added.
    if (summary.source == estimate_source::likelihood)
        return line + "estimated jointly with R1 and R2, from allele frequencies and an inbreeding coefficient "
                      "F = " + decimal(summary.inbreeding) + "\n" +
               (summary.fit_stride > 1 ? "Fitted: one sample-locus in every " +
                                             count(std::int64_t(summary.fit_stride)) +
                                             " of each locus (a pilot needs no more), the counts scaled to all\n"
                                       : "");
    // After "elsewhere" the sentence speaks of one sample-locus at a time, hence the second
    // wording for a run without any reference.
    return line + (summary.reference_given > 0 ? "the consensus of the sample's replicates at the locus\n"
                                               : "the consensus of each sample's replicates at a locus\n");
}

std::string sample_fit_row(const sample_fit &sample)
{
    // The flag decides between the number and a dash. The value is an argument and so is worked
    // out before the flag is tested: agreeing_share runs even for a sample with nothing amplified,
    // and its result is then dropped.
    const auto rate = [](bool has, double value) { return has ? decimal(value) : std::string("-"); };
    // The amplified and agreeing counts go through decimal and not count, so they print with five
    // decimals. The last cell is "bad" or empty, and the tab before it is written either way.
    return sample.sample + "\t" + decimal(sample.amplified) + "\t" + decimal(sample.agreeing) + "\t" +
           rate(sample.amplified > 0, agreeing_share(sample, 0)) + "\t" + count(sample.left_out) + "\t" +
           rate(sample.has_r1, sample.r1) + "\t" + rate(sample.has_r2, sample.r2) + "\t" +
           decimal(sample.likelihood_ratio) + "\t" + (sample.flagged ? "bad" : "") + "\n";
}

// "Codes left out: 5 "OL", 1 "OB"", the named codes and how often each stood
// in place of an allele; "" when none did.
std::string codes_line(const std::vector<missing_code_count> &codes)
{
    std::string line;
    for (const missing_code_count &code : codes)
        if (code.count > 0)
            line += (line.empty() ? "Codes left out (--keep-codes reads them as alleles): " : ", ") +
                    count(code.count) + " \"" + code.code + "\"";
    return line.empty() ? line : line + "\n";
}

std::string approach_text(const reliability_plan &plan)
{
    return "m = " + std::to_string(plan.m) + ", n = " + std::to_string(plan.n);
}

// The plan for all loci together, told in one of three ways: why there is none, that no approach
// reaches the goal, or the approach with its expected replicates. The tests must stay in this
// order, since the limits and the numbers are printed only once the plan is known to be made, and
// m and n only once it is reached.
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

// A locus without a usable plan gets its name and a single message in place of the four number
// cells, so its row is shorter than the heading.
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

// A value that is not known becomes a csv_no_value and not a 0 or a nan, so a reader of the table
// cannot take it for a measured number.
csv_field optional_field(bool known, double value)
{
    return known ? csv_field(value) : csv_field(csv_no_value{});
}

csv_field estimate_field(const estimated_reliability &estimate)
{
    return estimate.has_estimate ? csv_field(estimate.estimate) : csv_field(csv_no_value{});
}

csv_field limit_field(const estimated_reliability &estimate)
{
    return estimate.has_limit ? csv_field(estimate.limit) : csv_field(csv_no_value{});
}

// Builds a row by position in four blocks that must match PILOT_CSV_COLUMNS: 9 fields of counts,
// estimates and limits, 4 of the plan, 6 of counts and method, 4 of the posteriors, 23 in total. A
// block without values is filled with as many empty fields, since a shorter one would shift what
// follows under the wrong headings.
csv_row csv_row_of(const pilot_options &options, const locus_result &result)
{
    const group_counts &c = result.counts;
    csv_row row = {c.name,
                   c.r1.successes, c.r1.replicates, estimate_field(result.r1), limit_field(result.r1),
                   c.r2.successes, c.r2.replicates, estimate_field(result.r2), limit_field(result.r2)};
    const reliability_plan &plan = result.plan;
    // Both conditions are needed: a locus for which no plan was asked and one whose plan found no
    // approach leave the same four fields empty.
    if (result.planned && plan.reached) {
        row.insert(row.end(), {std::int64_t(plan.m), std::int64_t(plan.n), plan.het_expected_replicates,
                               plan.hom_expected_replicates});
    } else {
        row.insert(row.end(), 4, csv_no_value{});
    }
    // The source is read from this result. When it was fitted, the limits are labelled as profile
    // likelihood and the interval method in the options is not named.
    const bool fitted = result.source == estimate_source::likelihood;
    // The level is written as the fraction in the options, such as 0.95, while the report's
    // heading shows it as a percentage.
    row.insert(row.end(), {c.failed, c.heterozygous, c.homozygous,
                           std::string(fitted ? "profile_likelihood" : interval_method_of(options.method).id),
                           options.confidence, std::string(estimate_source_name(result.source))});
    // R1 first, then R2, as in the last four headings. Each is tested by itself, so one can be
    // filled while the other is empty.
    for (const rate_posterior &posterior : {result.r1_posterior, result.r2_posterior}) {
        if (posterior.known)
            row.insert(row.end(), {posterior.a, posterior.b});
        else
            row.insert(row.end(), 2, csv_no_value{});
    }
    return row;
}

} // namespace

// The names stand in the order in which csv_row_of appends its fields; a column added here needs a
// field at the same place there.
const std::vector<std::string> PILOT_CSV_COLUMNS = {
    "locus",         "r1_successes",   "r1_replicates", "r1_estimate", "r1_lower_limit",
    "r2_successes",  "r2_replicates",  "r2_estimate",   "r2_lower_limit", "m",
    "n",             "het_expected_replicates",         "hom_expected_replicates", "failed",
    "heterozygous",  "homozygous",     "method",        "level",       "estimator",
    "r1_posterior_a", "r1_posterior_b", "r2_posterior_a", "r2_posterior_b"};

void write_pilot_report(const pilot_options &options, const std::string &table_description,
                        const pilot_summary &summary)
{
    const group_counts &all = summary.all.counts;
    log_text("Estimate R1 and R2 from the replicates in " + options.replicates_path + "\n");
    // Logged as it comes, without a line break added, so the description has to bring its own.
    log_text(table_description);
    log_text(genotypes_line(options, summary));
    log_text("Replicates: " + count(summary.rows) + " listed, " + count(all.failed) + " failed to amplify\n");
    log_text(missing_data_line(summary.missing));
    log_text(codes_line(summary.codes));
    if (summary.third_alleles > 0)
        log_text("Third alleles: " + count(summary.third_alleles) +
                 " replicates show three, each read as a false allele beside its genotype's\n");
    // Printed only when binning changed how some size is written. The singular is chosen by an
    // exact comparison with 1, so a bin of 0.5 or 2 reads "base pairs".
    if (summary.resized_texts > 0)
        log_text("Allele sizes: compared in bins of " + shortest_decimal(summary.allele_bin) +
                 (summary.allele_bin == 1 ? " base pair" : " base pairs") + " (--bin), " +
                 count(summary.resized_texts) + " sizes written otherwise\n");
    // The line is gathered in parts and logged once complete, because two of them are optional. In
    // full it reads like "Sample-loci: 40 heterozygous, 25 homozygous, 3 left out with 7 amplified
    // replicates".
    std::string sample_loci = "Sample-loci: " + count(all.heterozygous) + " heterozygous, " + count(all.homozygous) +
                              " homozygous";
    if (summary.source == estimate_source::likelihood)
        sample_loci += " (expected under the fit)";
    if (all.left_out > 0)
        sample_loci += ", " + count(all.left_out) + " left out with " + count(all.left_out_replicates) +
                       " amplified replicates";
    log_text(sample_loci + "\n");
    for (const left_out_sample_locus &left : summary.left_out)
        log_text("Left out: sample " + left.sample + " at locus " + left.locus + ": " + left.reason + "\n");
    // Replicates that share no allele with their reference may mean that the two files write
    // alleles differently. This only warns: the sample-loci stay in the counts above.
    if (summary.reference_unseen > 0)
        log_text("Warning: at " + count(summary.reference_unseen) + " of " + count(summary.sample_loci) +
                 " sample-loci no replicate shows an allele of the reference genotype; are the alleles written "
                 "alike in both files?\n");

    // The confidence is a fraction, so 0.95 becomes 95 here; the "%%" in the formats below prints
    // the sign after it.
    const std::string level = decimals_apart_from_bounds(options.confidence * 100, 2, 0, 100);
    if (summary.source == estimate_source::likelihood)
        results_log("\nLower limits of one-sided %s%% CI by the profile likelihood; x and n expected under "
                    "the fit\n", level.c_str());
    else
        results_log("\nLower limits of one-sided %s%% CI by the %s method\n", level.c_str(),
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
    // The two sources fill different tables. A joint fit has its own rows in sample_fits, printed
    // in the order they are stored; otherwise a sample is a group of counts like a locus and
    // reuses limits_row.
    if (options.per_sample && summary.source == estimate_source::likelihood) {
        log_text("\nEach sample's replicates at all its loci against its most probable genotypes, worst first\n"
                 "sample\tamplified\tagreeing\tshare\tleft out\tR1\tR2\tlikelihood ratio\tbad\n");
        for (const sample_fit &sample : summary.sample_fits)
            log_text(sample_fit_row(sample));
    } else if (options.per_sample) {
        log_text("\nEach sample's replicates at all its loci\nsample" + LIMITS_COLUMNS);
        for (const locus_result &sample : summary.samples)
            log_text(limits_row(sample));
    }
    // This comes after the optional tables, since it ends the report.
    close_report();
}

// Ten names, in the order in which sample_csv_rows fills its fields.
const std::vector<std::string> SAMPLE_CSV_COLUMNS = {
    "sample", "sample_loci", "left_out", "amplified", "agreeing", "agreeing_share", "r1", "r2", "likelihood_ratio",
    "flagged"};

std::vector<csv_row> sample_csv_rows(const pilot_summary &summary)
{
    const bool fitted = summary.source == estimate_source::likelihood;
    std::vector<csv_row> rows;
    for (const sample_fit &f : pilot_sample_table(summary)) {
        // With no amplified replicate there is no share, so that field is left without a value; R1
        // and R2 follow their own flags, and the likelihood ratio needs a fit.
        csv_row row = {f.sample, f.sample_loci, f.left_out, f.amplified, f.agreeing,
                       optional_field(f.amplified > 0, agreeing_share(f, 0)), optional_field(f.has_r1, f.r1),
                       optional_field(f.has_r2, f.r2), optional_field(fitted, f.likelihood_ratio)};
        // Without a fit no sample was judged, so the flag has no value; FALSE would claim that the
        // sample had passed.
        if (fitted)
            row.emplace_back(std::string(f.flagged ? "TRUE" : "FALSE"));
        else
            row.emplace_back(csv_no_value{});
        rows.push_back(row);
    }
    return rows;
}

// The first row, for all loci, is built by the same function as the others, so a reader tells it
// apart only by its name and must not add it to the rows below.
std::vector<csv_row> pilot_csv_rows(const pilot_options &options, const pilot_summary &summary)
{
    std::vector<csv_row> rows = {csv_row_of(options, summary.all)};
    for (const locus_result &locus : summary.loci)
        rows.push_back(csv_row_of(options, locus));
    return rows;
}
