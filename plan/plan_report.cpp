// The report's lines and the CSV rows. Numbers print as the other programs
// print them, "%0.5lf".
#include "plan/plan_report.h"

#include <cmath>
#include <cstdio>

#include "console/results_log.h"
#include "console/run_ending.h"
#include "engine/bound_text.h"

namespace {

std::string decimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.5lf", value);
    return text;
}

// Five decimals, or more where five would show a bound of the value's range
// that it is not.
std::string option_decimal(double value, double low, double high)
{
    return decimals_apart_from_bounds(value, 5, low, high);
}

// The level as its shortest decimal, "0.99" or "0.999999", which five
// decimals would round.
std::string level_text(double level)
{
    return csv_field_text(level);
}

// One line through results_log; a line is far shorter than its buffer.
void log_line(const std::string &line)
{
    results_log("%s\n", line.c_str());
}

void write_header(const plan_options &options, const study_summary &summary)
{
    const std::size_t loci = summary.loci.size();
    log_line("Plan a study of " + std::to_string(loci) + (loci == 1 ? " locus" : " loci") + " on " +
             std::to_string(options.samples) + (options.samples == 1 ? " sample" : " samples") +
             ", the whole profile correct with probability at least " + level_text(options.level));
    if (options.estimates_path.empty())
        log_line("Every locus: R1 = " + option_decimal(options.r1, 0, 1) + ", R2 = " +
                 option_decimal(options.r2, 0.5, 1) + ", heterozygosity " +
                 option_decimal(options.heterozygosity, 0, 1));
    else
        log_line("Loci from " + options.estimates_path +
                 ": R1 and R2 at their lower limits, the heterozygosity the share of heterozygous sample-loci");
    const double failure = summary.loci.empty() ? 0 : summary.loci[0].failure;
    log_line("PCRs that fail to amplify: " + option_decimal(failure, 0, 1) +
             (options.failure_given || options.estimates_path.empty() ? "" : " (the pilot's share)") +
             ", each typed again; cost per PCR " + option_decimal(options.cost_per_pcr, 0, HUGE_VAL));
}

void write_plan_table(const study_summary &summary)
{
    log_line("\nThe cheapest plan: the fewest expected PCRs per sample, every ms <= 15 and ns <= 30 of each "
             "locus searched");
    log_line("locus\tR1\tR2\theterozygosity\tms\tns\tP(correct)\tPCRs");
    for (std::size_t i = 0; i < summary.loci.size(); i++) {
        const locus_values &locus = summary.loci[i];
        const locus_option &option = summary.plan.loci[i];
        log_line(locus.name + "\t" + option_decimal(locus.r1, 0, 1) + "\t" + option_decimal(locus.r2, 0.5, 1) +
                 "\t" + option_decimal(locus.heterozygosity, 0, 1) + "\t" + std::to_string(option.ms) + "\t" +
                 std::to_string(option.ns) + "\t" + decimal(option.p_correct) + "\t" + decimal(option.expected_pcrs));
    }
}

void write_profile(const plan_options &options, const study_summary &summary)
{
    const study_plan &plan = summary.plan;
    const std::size_t loci = summary.loci.size();
    log_line("\nWhole profile: P(all " + std::to_string(loci) + (loci == 1 ? " locus" : " loci") +
             " correct) = " + decimal(plan.p_all_correct));
    std::string wrong = "Loci called wrongly: P(0 wrong) = " + decimal(summary.wrong_loci[0]);
    double at_most = summary.wrong_loci[0];
    for (std::size_t k = 1; k < summary.wrong_loci.size() && decimal(at_most) != decimal(1); k++) {
        at_most = at_most + summary.wrong_loci[k];
        wrong += ", P(at most " + std::to_string(k) + " wrong) = " + decimal(at_most);
    }
    log_line(wrong);
    const double pcrs = plan.pcrs_per_sample * double(options.samples);
    log_line("PCRs: " + decimal(plan.pcrs_per_sample) + " per sample; the study of " +
             std::to_string(options.samples) + (options.samples == 1 ? " sample" : " samples") + ": " +
             decimal(pcrs) + " PCRs, cost " + decimal(pcrs * options.cost_per_pcr));
}

void write_certainty(const study_summary &summary)
{
    if (!summary.counted) {
        log_line("How sure: not known without the pilot's counts (--estimates gives them)");
        return;
    }
    const plan_certainty &c = summary.certainty;
    log_line("How sure: P(the plan reaches " + level_text(summary.level) + ") = " + decimal(c.probability) +
             " over the Jeffreys posteriors of each locus's R1 and R2 (Monte Carlo, " + std::to_string(c.draws) +
             " draws, seed " + std::to_string(CERTAINTY_SEED) + "; standard error " + decimal(c.standard_error) +
             ")");
    std::string wanted = level_text(WANTED_CERTAINTY);
    if (summary.more_replicates == 0)
        log_line("More pilot replicates: none needed for " + wanted);
    else if (summary.more_replicates < 0)
        log_line("More pilot replicates: not " + wanted + " within " + std::to_string(MOST_MORE_REPLICATES) +
                 " more of every locus for R1 and for R2");
    else
        log_line("More pilot replicates for " + wanted + ": " + std::to_string(summary.more_replicates) +
                 " more of every locus for R1 and for R2 each, their successes in the shares seen");
}

} // namespace

const std::vector<std::string> PLAN_CSV_COLUMNS = {
    "locus", "r1", "r2", "heterozygosity", "ms", "ns", "p_correct", "expected_pcrs", "pcrs_total", "cost_total",
    "p_plan_reaches_level"};

void write_plan_report(const plan_options &options, const study_summary &summary)
{
    write_header(options, summary);
    if (!summary.plan.reached) {
        log_line("\nNo plan with ns <= 30 and ms <= 15 reaches " + level_text(options.level) +
                 ": at most P(all loci correct) = " + decimal(summary.best_p_all_correct));
    } else {
        write_plan_table(summary);
        write_profile(options, summary);
        write_certainty(summary);
    }
    close_report();
}

std::vector<csv_row> plan_csv_rows(const plan_options &options, const study_summary &summary)
{
    const csv_field none = csv_no_value{};
    std::vector<csv_row> rows;
    const double samples = double(options.samples);
    const bool reached = summary.plan.reached;
    for (std::size_t i = 0; i < summary.loci.size(); i++) {
        const locus_values &locus = summary.loci[i];
        if (!reached) {
            rows.push_back({locus.name, locus.r1, locus.r2, locus.heterozygosity, none, none, none, none, none, none,
                            none});
            continue;
        }
        const locus_option &option = summary.plan.loci[i];
        const double pcrs = option.expected_pcrs * samples;
        rows.push_back({locus.name, locus.r1, locus.r2, locus.heterozygosity, std::int64_t(option.ms),
                        std::int64_t(option.ns), option.p_correct, option.expected_pcrs, pcrs,
                        pcrs * options.cost_per_pcr, none});
    }
    const std::string all = "all";
    if (!reached) {
        rows.push_back({all, none, none, none, none, none, none, none, none, none, none});
        return rows;
    }
    const double pcrs = summary.plan.pcrs_per_sample * samples;
    const csv_field certainty = summary.counted ? csv_field(summary.certainty.probability) : none;
    rows.push_back({all, none, none, none, none, none, summary.plan.p_all_correct, summary.plan.pcrs_per_sample, pcrs,
                    pcrs * options.cost_per_pcr, certainty});
    return rows;
}
