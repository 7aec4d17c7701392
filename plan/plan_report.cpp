// The report's lines and the CSV rows. Numbers print as the other programs
// print them, "%0.5lf".
#include "plan/plan_report.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "console/results_log.h"
#include "console/run_ending.h"
#include "engine/bound_text.h"
#include "engine/plans/study_rows.h"

namespace {

// Rounds to five places, so 0.999996 prints as 1.00000. write_profile uses this to end its list; a
// value that must not appear to sit on a bound goes through option_decimal instead.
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
    // The line is passed as an argument and not as the format, so a percent sign in a locus name
    // or a path prints as it is.
    results_log("%s\n", line.c_str());
}

// Texts joined as "A, B and C".
std::string joined(const std::vector<std::string> &texts)
{
    std::string text;
    // The separator goes before each text but the first: three texts give "A", ", B", " and C",
    // two give "A and B", and an empty list gives "".
    for (std::size_t k = 0; k < texts.size(); k++)
        text += (k == 0 ? "" : k + 1 == texts.size() ? " and " : ", ") + texts[k];
    return text;
}

// The loci at the places given, "A, B and C".
std::string names_of(const study_summary &summary, const std::vector<std::size_t> &places)
{
    std::vector<std::string> names;
    names.reserve(places.size());
    for (std::size_t i : places)
        names.push_back(summary.loci[i].name);
    return joined(names);
}

// Whether the plan was asked for with an assurance and there are counts to judge it by. The
// header, the profile, the certainty and the case of no plan all choose their wording by this, and
// plan_figure_values repeats the same condition for the figure, so the two must change together.
bool assured(const study_summary &summary)
{
    return summary.request.assurance > 0 && summary.counted;
}

void write_header(const plan_options &options, const study_summary &summary, const std::string &reading_note)
{
    const std::size_t loci = summary.loci.size();
    log_line("Plan a study of " + std::to_string(loci) + (loci == 1 ? " locus" : " loci") + " on " +
             std::to_string(options.samples) + (options.samples == 1 ? " sample" : " samples") +
             ", the whole profile correct with probability at least " + level_text(options.level) +
             (assured(summary) ? " with assurance " + level_text(summary.request.assurance) : ""));
    // The R1 and R2 of the loci mean different things in the three cases: values typed by the
    // user, means of the posteriors, or lower limits. This line is where the reader of the table
    // learns which.
    if (options.estimates_path.empty())
        log_line("Every locus: R1 = " + option_decimal(options.r1, 0, 1) + ", R2 = " +
                 option_decimal(options.r2, 0.5, 1) + ", heterozygosity " +
                 option_decimal(options.heterozygosity, 0, 1));
    else if (assured(summary))
        log_line("Loci from " + options.estimates_path +
                 ": R1 and R2 over the pilot's posteriors, shown at their means, the heterozygosity the share of "
                 "heterozygous sample-loci");
    else
        log_line("Loci from " + options.estimates_path +
                 ": R1 and R2 at their lower limits, the heterozygosity the share of heterozygous sample-loci");
    if (!reading_note.empty())
        log_line(reading_note);
    // HUGE_VAL leaves the cost without an upper bound that matters; only 0 has to be kept apart,
    // so that a tiny cost per PCR does not print as free.
    const std::string cost = option_decimal(options.cost_per_pcr, 0, HUGE_VAL);
    // One share holds for every locus when --failure is given or when there is no table, where it
    // defaults to 0. Only a table without --failure brings a share for each locus.
    if (options.failure_given || options.estimates_path.empty())
        log_line("PCRs that fail to amplify: " + option_decimal(options.failure, 0, 1) +
                 ", each typed again; cost per PCR " + cost);
    else
        log_line("PCRs that fail to amplify: each locus's share in the pilot, each typed again; cost per PCR " + cost);
}

// Pairs summary.loci[i] with summary.plan.loci[i], so the two must have the same order and length;
// write_plan_report calls it only when a plan was reached.
void write_plan_table(const study_summary &summary)
{
    log_line(std::string("\nThe cheapest plan") + (summary.request.uniform ? " of one approach for every locus" : "") +
             ": the fewest expected PCRs per sample, every ms <= 15 and ns <= 30 of each locus searched");
    log_line("locus\tR1\tR2\theterozygosity\tfailure\tms\tns\tP(correct)\tPCRs");
    for (std::size_t i = 0; i < summary.loci.size(); i++) {
        const locus_values &locus = summary.loci[i];
        const locus_option &option = summary.plan.loci[i];
        // The bounds given here match the range of each value, and R2 starts at 0.5, not 0.
        log_line(locus.name + "\t" + option_decimal(locus.r1, 0, 1) + "\t" + option_decimal(locus.r2, 0.5, 1) +
                 "\t" + option_decimal(locus.heterozygosity, 0, 1) + "\t" + option_decimal(locus.failure, 0, 1) +
                 "\t" + std::to_string(option.ms) + "\t" + std::to_string(option.ns) + "\t" +
                 decimal(option.p_correct) + "\t" + decimal(option.expected_pcrs));
    }
}

void write_profile(const plan_options &options, const study_summary &summary)
{
    const study_plan &plan = summary.plan;
    const std::size_t loci = summary.loci.size();
    log_line("\nWhole profile: P(all " + std::to_string(loci) + (loci == 1 ? " locus" : " loci") +
             " correct) = " + decimal(plan.p_all_correct) + (assured(summary) ? " at the posterior means" : ""));
    std::string wrong = "Loci called wrongly: P(0 wrong) = " + decimal(summary.wrong_loci[0]);
    // wrong_loci[k] is the probability of exactly k wrong loci, summed here into "at most k".
    // Entry 0 is read without a test, so the distribution must not be empty.
    double at_most = summary.wrong_loci[0];
    // Stops once the sum prints as 1.00000, as further terms would only repeat it. With 0.99,
    // 0.0099 and 0.0001 the line shows 0.99000, 0.99990 and 1.00000 and then ends, however many
    // loci remain.
    for (std::size_t k = 1; k < summary.wrong_loci.size() && decimal(at_most) != decimal(1); k++) {
        at_most = at_most + summary.wrong_loci[k];
        wrong += ", P(at most " + std::to_string(k) + " wrong) = " + decimal(at_most);
    }
    log_line(wrong);
    const double pcrs = plan.pcrs_per_sample * double(options.samples);
    log_line("PCRs: " + decimal(plan.pcrs_per_sample) + " per sample; the study of " +
             std::to_string(options.samples) + (options.samples == 1 ? " sample" : " samples") + ": " +
             decimal(pcrs) + " PCRs, cost " + decimal(pcrs * options.cost_per_pcr));
    // A tolerance of 0 leaves this line out.
    if (plan.tolerance > 0)
        log_line("The search kept its partial plans apart by cells: the plan is at most " + decimal(plan.tolerance) +
                 " PCRs per sample above the cheapest");
}

// The more replicates of the limiting loci and the more samples that would
// bring the plan named to the assurance wanted.
void write_more_typing(const study_summary &summary, const std::string &plan, double wanted)
{
    // Starts with a space and is appended to either sentence below that has a number to offer.
    const std::string reach = " would let " + plan + " reach " + level_text(wanted);
    // Advice on replicates needs loci to name, so it is left out when none is limiting; advice on
    // samples concerns every locus and is always written. A count of 0 or less takes the "not
    // within" wording.
    if (!summary.limiting.empty() && summary.more_replicates > 0)
        log_line("More pilot replicates: " + std::to_string(summary.more_replicates) + " more of each of " +
                 names_of(summary, summary.limiting) + ", for R1 and for R2 each," + reach);
    else if (!summary.limiting.empty())
        log_line("More pilot replicates: not within " + std::to_string(MOST_MORE_REPLICATES) + " more of each of " +
                 names_of(summary, summary.limiting));
    // Samples share the search limit of the replicates, MOST_MORE_REPLICATES, which is 1048576.
    if (summary.more_samples > 0)
        log_line("More pilot samples: " + std::to_string(summary.more_samples) +
                 " more, typed at every locus as the pilot's were," + reach);
    else
        log_line("More pilot samples: not within " + std::to_string(MOST_MORE_REPLICATES) + " more");
}

// The plan the search of the plan sure enough started from.
std::string search_start(const study_summary &summary)
{
    // A weight of 0 must be tested before the general weighted case, which would otherwise
    // describe a variance term that adds nothing.
    if (summary.weighted && summary.weight == 0)
        return "with each locus's loss its mean over the draws";
    if (summary.weighted)
        return "with each locus's loss its mean over the draws and " + level_text(summary.weight) +
               " / -log(level) times its variance";
    if (summary.quantile > 0)
        return "at the posterior " + level_text(summary.quantile) + "-quantiles of every locus";
    return "at the lower limits of every locus";
}

void write_certainty(const study_summary &summary)
{
    // Without counts there are no posteriors, so certainty holds nothing to print.
    if (!summary.counted) {
        log_line("How sure: not known without the pilot's counts (--estimates gives them)");
        return;
    }
    const plan_certainty &c = summary.certainty;
    // The draws and the seed are printed because they fix the random numbers behind the figure.
    // The standard error tells how many of its decimals count: a probability of 0.95 from 10000
    // draws has sqrt(0.95 x 0.05 / 10000), printed as 0.00218.
    log_line("How sure: P(the plan reaches " + level_text(summary.level) + ") = " + decimal(c.probability) +
             " over the posteriors of each locus's R1 and R2 (Monte Carlo, " + std::to_string(c.draws) +
             " draws, seed " + std::to_string(CERTAINTY_SEED) + "; standard error " + decimal(c.standard_error) +
             ")");
    // The moves of one or two loci are reported only for a plan with assurance whose loci may
    // differ, not for one under --uniform.
    if (assured(summary) && !summary.request.uniform)
        log_line("Searched from the cheapest plan " + search_start(summary) + ", then " + std::to_string(summary.moves) +
                 (summary.moves == 1 ? " move" : " moves") + " of one or two loci to cheaper approaches");
}

// The loci whose uncertainty holds the assurance down.
void write_limiting(const study_summary &summary)
{
    // Silent when the list is empty, so both the report of a plan and that of no plan can call it
    // without a test.
    if (!summary.limiting.empty())
        log_line("Loci whose uncertainty holds the assurance down most: " + names_of(summary, summary.limiting));
}

// The loci least sure of their part of the level, each with its share.
void write_least_sure(const study_summary &summary)
{
    if (summary.least_sure.empty())
        return;
    std::vector<std::string> names;
    names.reserve(summary.least_sure.size());
    // The entries of least_sure are places in summary.loci, and locus_assurance is indexed by the
    // same places, not by the position in this list.
    for (std::size_t i : summary.least_sure)
        names.push_back(summary.loci[i].name + " (" + decimal(summary.locus_assurance[i]) + ")");
    log_line("Loci least sure of their part of the level: " + joined(names));
}

// What holds the plan back, and why equal loci differ.
void write_holding_back(const study_summary &summary)
{
    if (!summary.costliest.empty())
        log_line("The most PCRs: " + names_of(summary, summary.costliest));
    write_limiting(summary);
    write_least_sure(summary);
    // Each group holds the places of loci that are alike but were given different approaches.
    for (const std::vector<std::size_t> &group : summary.mixed) {
        // Counts the loci of the group at each (ms, ns). The map is sorted, so the mix lists
        // approaches by rising ms and then ns: eight loci at (2, 5) and four at (3, 7) give "8 at
        // (2, 5), 4 at (3, 7)".
        std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> approaches;
        for (std::size_t i : group)
            approaches[{summary.plan.loci[i].ms, summary.plan.loci[i].ns}]++;
        std::string mix;
        for (const auto &approach : approaches)
            mix += (mix.empty() ? "" : ", ") + std::to_string(approach.second) + " at (" +
                   std::to_string(approach.first.first) + ", " + std::to_string(approach.first.second) + ")";
        // Names the first locus and counts the rest, "D1 and 11 more" for twelve, so a group must
        // not be empty.
        log_line("Loci alike (" + summary.loci[group[0]].name + " and " + std::to_string(group.size() - 1) +
                 " more) get different approaches, " + mix +
                 ": the cheapest plan mixes them to just reach the level; --uniform gives one approach for every "
                 "locus");
    }
    // A plan made without an assurance is measured against CERTAINTY_WANTED instead, and the
    // advice appears only when it falls below that.
    if (summary.counted && !assured(summary) && summary.certainty.probability < CERTAINTY_WANTED)
        write_more_typing(summary, "the plan", CERTAINTY_WANTED);
}

void write_no_plan(const plan_options &options, const study_summary &summary)
{
    // Both cases describe the best that can be had, so the summary has to carry best_level and
    // certainty, or best_p_all_correct, even though no plan was reached.
    if (assured(summary)) {
        log_line("\nNo plan with ns <= 30 and ms <= 15 reaches " + level_text(options.level) + " with assurance " +
                 level_text(summary.request.assurance) + ": at best P(the plan reaches " +
                 level_text(options.level) + ") = " + decimal(summary.certainty.probability) +
                 ", and the most reliable plan reaches " + decimal(summary.best_level) + " with assurance " +
                 level_text(summary.request.assurance));
    } else {
        log_line("\nNo plan with ns <= 30 and ms <= 15 reaches " + level_text(options.level) +
                 ": at most P(all loci correct) = " + decimal(summary.best_p_all_correct));
    }
    // Each locus named is enough by itself when left out; they need not all go.
    if (!summary.removable.empty())
        log_line("Without any one of " + names_of(summary, summary.removable) + " a plan would exist");
    else
        log_line("No one locus left out would let a plan exist");
    write_limiting(summary);
    // More typing is advised for an assurance that was missed; without one there is no such target
    // here.
    if (!assured(summary))
        return;
    // More replicates narrow the posteriors but do not lift their centre, so a plan that is short
    // of the level at the means gains nothing from them. Advice on samples is dropped along with
    // that on replicates.
    if (summary.short_at_means)
        log_line("More pilot replicates: none would do, for the most reliable plan falls short of " +
                 level_text(options.level) + " even at the posterior means");
    else
        write_more_typing(summary, "the most reliable plan", summary.request.assurance);
}

} // namespace

// The order must match the braces in plan_csv_rows, field for field, and the list of columns in
// the help of PLAN_COMMAND_LINE.
const std::vector<std::string> PLAN_CSV_COLUMNS = {
    "locus",      "r1",         "r2",                   "heterozygosity", "failure",
    "ms",         "ns",         "p_correct",            "expected_pcrs",  "pcrs_total",
    "cost_total", "p_plan_reaches_level", "limits_plan"};

// The header comes first in either case, as it explains the terms the rest uses. Without a plan
// the table and the profile are skipped, since they read the loci of a plan, and close_report ends
// both paths.
void write_plan_report(const plan_options &options, const study_summary &summary, const std::string &reading_note)
{
    write_header(options, summary, reading_note);
    if (!summary.plan.reached) {
        write_no_plan(options, summary);
    } else {
        write_plan_table(summary);
        write_profile(options, summary);
        write_certainty(summary);
        write_holding_back(summary);
    }
    close_report();
}

std::vector<csv_row> plan_csv_rows(const plan_options &options, const study_summary &summary)
{
    const csv_field none = csv_no_value{};
    // Gives a field without a value where a number does not apply, so that an unknown figure is
    // not mistaken for 0.
    const auto known = [&none](bool has, double value) { return has ? csv_field(value) : none; };
    std::vector<csv_row> rows;
    for (const study_row &row : study_rows(summary, options.samples, options.cost_per_pcr)) {
        const bool planned = row.planned, locus = row.is_locus;
        // Values of one locus are blank in the row for the whole study, and values of a plan are
        // blank in every row when none was found. ms and ns need both conditions, as the study has
        // no single approach of its own.
        rows.push_back({row.locus, known(locus, row.r1), known(locus, row.r2), known(locus, row.heterozygosity),
                        known(locus, row.failure), locus && planned ? csv_field(std::int64_t(row.ms)) : none,
                        locus && planned ? csv_field(std::int64_t(row.ns)) : none, known(planned, row.p_correct),
                        known(planned, row.expected_pcrs), known(planned, row.pcrs_total),
                        known(planned, row.cost_total), known(row.has_certainty, row.p_plan_reaches_level),
                        locus ? csv_field(std::string(row.limits_plan ? "true" : "false")) : none});
    }
    return rows;
}
