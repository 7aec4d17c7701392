// The command line, by CLI11, with the help, version and usage errors of the
// other programs (program/command_line.h). Every number is read as its text
// by the programs' own readers, so that it is the double the calculator
// reads for the same text.
#include "plan/plan_options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "console/console_input.h"
#include "console/count_text.h"
#include "engine/message_text.h"
#include "engine/plans/locus_figures.h"
#include "plan/study_loci.h"
#include "program/command_line.h"

// The first text is the program's name: main passes it to prepare_program, and parse_plan_options
// to the parser and to every usage error. The limits, defaults and column names below are plain
// text, so a change to the ranges in out_of_range, the defaults in plan_options or
// PLAN_CSV_COLUMNS has to be repeated here.
const command_line_texts PLAN_COMMAND_LINE = {
    "ortavin_plan",
    "(--r1 X --r2 Y --loci L --heterozygosity H | --estimates FILE)",
    "Plans a study of many loci typed by the multiple-step method: for each locus\n"
    "the (ms, ns), with ns up to 30 and ms up to 15, that together give the fewest\n"
    "expected PCRs per sample while the whole multilocus profile is called\n"
    "correctly with probability at least the level. The loci have the same R1, R2\n"
    "and heterozygosity (--r1, --r2, --loci, --heterozygosity), or each its own\n"
    "from the table of ortavin_pilot --csv (--estimates): then the plan is the\n"
    "cheapest whose probability of reaching the level over the pilot's posteriors\n"
    "of R1 and R2 is at least the assurance (--assurance, default 0.95), or, with\n"
    "--at-lower-limits, the plan at the lower limits of R1 and R2. The report\n"
    "gives each locus's P(correct) and expected PCRs, P(all loci correct), the\n"
    "distribution of the loci called wrongly, the PCRs and the cost of the study,\n"
    "how sure the plan is and what holds it back. It goes to standard output and\n"
    "to the results file; the status is 0, 1 on bad input (its message on\n"
    "standard error, no file touched) or a file that cannot be written, 2 on a\n"
    "usage error.\n",
    "",
    "",
    "Per locus, with H its heterozygosity and F the share of failed PCRs (each\n"
    "typed again):\n"
    "  P(correct) = H x (heterozygote reliability) + (1 - H) x (homozygote reliability)\n"
    "  PCRs       = (H x (heterozygote replicates) + (1 - H) x (homozygote replicates)) / (1 - F)\n"
    "The plan assumes loci independent, failures independent of the genotype and\n"
    "the heterozygosity of each locus known.\n"
    "\n"
    "The CSV table: locus,r1,r2,heterozygosity,failure,ms,ns,p_correct,\n"
    "expected_pcrs,pcrs_total,cost_total,p_plan_reaches_level,limits_plan; one row\n"
    "per locus, then \"all\".\n"
    "\n"
    "Examples:\n"
    "  ortavin_plan --r1 0.8 --r2 0.9 --loci 12 --heterozygosity 0.7 --samples 200\n"
    "        Twelve loci alike, 200 samples, the profile correct with probability 0.99.\n"
    "  ortavin_pilot --csv pilot_table.csv docs/pilot_example.csv\n"
    "  ortavin_plan --estimates pilot_table.csv --samples 120 --cost-per-pcr 2.5 --csv plan.csv\n"
    "        The loci of a pilot: the cheapest plan that reaches 0.99 with assurance 0.95.\n"
    "  ortavin_plan --r1 0.8 --r2 0.9 --loci 12 --heterozygosity 0.7 --plot plan.png\n"
    "        The cost against the level and the loci called wrongly, as a figure.\n",
};

namespace {

// A number option: its text, read once the command line is parsed.
struct number_option {
    // Serves twice, as the option's name for CLI11 and as the start of the messages about its
    // value.
    const char *name; // "--r1"
    std::string text;
    // Set only when the option occurs, so that --failure 0 can be told from no --failure, and an
    // absent option keeps the default in plan_options.
    bool given = false;
};

// "--r1: "x" is not a number." for a text the programs' reader refuses.
bool read_real(const number_option &option, double &value, std::string &error)
{
    // A text that reads as NaN is refused here too; whether a number lies in its range is left to
    // out_of_range.
    if (number_from_text(option.text.c_str(), value) && !std::isnan(value))
        return true;
    error = std::string(option.name) + ": " + quoted_text(option.text) + " is not a number";
    return false;
}

// The value comes from count_from_text alone; the second reading, as a double, only chooses the
// wording of the refusal. 2.5 differs from its floor and is "not a whole number", while
// 99999999999999999999 equals its floor but does not fit 64 bits, and is "too large a whole
// number".
bool read_whole(const number_option &option, std::int64_t &value, std::string &error)
{
    if (count_from_text(option.text.c_str(), value))
        return true;
    double number = 0;
    // The order matters: number is compared only after its reading succeeded. A NaN equals
    // nothing, not even its own floor, and so counts as not whole.
    const bool too_large = number_from_text(option.text.c_str(), number) && number == std::floor(number);
    error = std::string(option.name) + ": " + quoted_text(option.text) + " is " +
            (too_large ? "too large a whole number" : "not a whole number");
    return false;
}

// The first value out of its range, as a usage error's text; "" when all are in range.
std::string out_of_range(const plan_options &o, bool uniform)
{
    // With an estimates table these four fields still hold their zero defaults, and R2 = 0 or loci
    // = 0 would be refused, so they are tested only when the command line gives them.
    if (uniform) {
        // Each range of a real number is tested as "not inside", so that a NaN, for which every
        // comparison is false, would count as out of range.
        if (!(o.r1 >= 0 && o.r1 <= 1))
            return "--r1: R1 should lie between 0 and 1.";
        if (!(o.r2 >= 0.5 && o.r2 <= 1))
            return "--r2: R2 should lie between 0.5 and 1.";
        // The count arrives already clamped by parse_plan_options: 0 stands for anything below 1
        // and PLAN_MAX_LOCI + 1 for anything above the limit.
        if (o.loci < 1 || o.loci > PLAN_MAX_LOCI)
            return "--loci: the number of loci should lie between 1 and " + std::to_string(PLAN_MAX_LOCI) + ".";
        if (!(o.heterozygosity >= 0 && o.heterozygosity <= 1))
            return "--heterozygosity: the share of heterozygotes should lie between 0 and 1.";
    }
    // A share of 1 is excluded because the PCRs of a locus are divided by 1 - F, which would then
    // be 0.
    if (!(o.failure >= 0 && o.failure < 1))
        return "--failure: the share of failed PCRs should lie between 0 and 1, 1 excluded.";
    if (o.samples < 1)
        return "--samples: there should be at least 1 sample.";
    // Infinity passes the first comparison, hence isfinite; a cost of 0 is accepted.
    if (!(o.cost_per_pcr >= 0 && std::isfinite(o.cost_per_pcr)))
        return "--cost-per-pcr: the cost should be 0 or more.";
    if (!(o.level > 0 && o.level < 1))
        return "--level: the level should lie between 0 and 1, both excluded.";
    // Tested without --estimates too, where it passes, since the field then keeps its default of
    // 0.95.
    if (!(o.assurance > 0 && o.assurance < 1))
        return "--assurance: the assurance should lie between 0 and 1, both excluded.";
    return "";
}

} // namespace

// Needs the loci, whose failure shares may differ when they come from a table, so
// parse_plan_options does not call it; it belongs after the loci are known and before a cost is
// formed. It bounds the cost from above without a plan: a locus with F = 0.5 counts as PLAN_MAX_NS
// / 0.5, twice PLAN_MAX_NS PCRs per sample.
std::string study_cost_refusal(const plan_options &options, const std::vector<locus_values> &loci)
{
    double most_per_sample = 0;
    for (const locus_values &locus : loci)
        most_per_sample += PLAN_MAX_NS / (1 - locus.failure);
    // A double that overflows becomes infinite rather than wrapping round, so the product itself
    // can be formed first and then tested.
    if (std::isfinite(double(options.samples) * most_per_sample * options.cost_per_pcr))
        return "";
    char cost[64];
    std::snprintf(cost, sizeof cost, "%g", options.cost_per_pcr);
    return std::string("--cost-per-pcr: at ") + cost + " per PCR the study could cost more than the largest number, " +
           "1.8e308 (" + std::to_string(PLAN_MAX_NS) + " replicates of each locus of each sample, " +
           "each failed PCR typed again).";
}

// The steps run in a fixed order: CLI11 collects the texts, then come the combinations of options,
// the reading of numbers, their ranges and the clash of file names. Each step runs only while
// error is empty, so one message is printed, that of the first failure. Options may be partly
// filled after a usage error; only run means that they hold the values of a run.
plan_command parse_plan_options(int argc, char **argv, plan_options &options)
{
    CLI::App app("", PLAN_COMMAND_LINE.program);
    set_program_help(app, PLAN_COMMAND_LINE);
    // The callbacks registered below keep references to these objects, so they must live until
    // parse_program_options has returned.
    number_option r1 = {"--r1", "", false}, r2 = {"--r2", "", false}, loci = {"--loci", "", false}, heterozygosity = {"--heterozygosity", "", false},
                  failure = {"--failure", "", false}, samples = {"--samples", "", false}, cost = {"--cost-per-pcr", "", false},
                  level = {"--level", "", false}, assurance = {"--assurance", "", false};
    auto number = [&app](number_option &option, const char *help, const char *type) {
        // Taken as a string, so that CLI11 does no conversion of its own and read_real or
        // read_whole sees the text as typed. The inner lambda refers to the caller's
        // number_option, not to this lambda's parameter, and so stays valid after the lambda
        // returns.
        app.add_option_function<std::string>(
               option.name,
               [&option](const std::string &text) {
                   option.text = text;
                   option.given = true;
               },
               help)
            ->type_name(type);
    };
    add_file_option(app, "--estimates", options.estimates_path,
                    "The table of ortavin_pilot --csv: each locus with its own posteriors of R1 and R2");
    number(r1, "R1 of every locus, 0 to 1 (without --estimates)", "X");
    number(r2, "R2 of every locus, 0.5 to 1 (without --estimates)", "Y");
    number(loci, "The number of loci, 1 to 100 (without --estimates)", "L");
    number(heterozygosity, "The share of heterozygous samples at every locus, 0 to 1 (without --estimates)", "H");
    number(failure, "The share of PCRs that fail to amplify at every locus, 0 to below 1 (default 0, or each locus's share in the pilot)", "F");
    number(samples, "The number of samples (default 1)", "S");
    number(cost, "The cost of one PCR (default 1)", "C");
    number(level, "The probability that the whole profile is correct, between 0 and 1 (default 0.99)", "P");
    number(assurance,
           "With --estimates: the posterior probability that the plan reaches the level, between 0 and 1 "
           "(default 0.95)",
           "A");
    app.add_flag("--at-lower-limits", options.at_lower_limits,
                 "With --estimates: plan every locus at its lower limits of R1 and R2 instead");
    app.add_flag("--uniform", options.uniform_plan, "The cheapest plan that gives every locus the same (ms, ns)");
    add_file_option(app, "-o,--output", options.output_path, "The results file (default output.txt), emptied at start");
    add_file_option(app, "--csv", options.csv_path, "The plan also as CSV");
    add_plot_options(app, options.plot_path, options.plot_width_cm,
                     "A figure of the cheapest plan's cost against the level, 0.9 to 0.999, and of the loci it "
                     "calls wrongly (.png, .svg or .pdf)");
    // 0 and 2 end the command here with no number read; any other value goes on to the checks
    // below.
    switch (parse_program_options(app, PLAN_COMMAND_LINE.program, argc, argv)) {
    case 0:
        return plan_command::answered;
    case 2:
        return plan_command::usage_error;
    default:
        break;
    }
    // True when every locus takes its values from the command line. This is not the --uniform
    // flag, which is options.uniform_plan and asks for one (ms, ns) at every locus, with or
    // without a table.
    const bool uniform = options.estimates_path.empty();
    std::string error;
    // Combinations are judged before any number is read: --estimates t.csv --r1 x is refused for
    // the combination, not for the x.
    if (!uniform && (r1.given || r2.given || loci.given || heterozygosity.given))
        error = "--estimates gives R1, R2, the loci and their heterozygosity; --r1, --r2, --loci and "
                "--heterozygosity go without it";
    else if (uniform && !(r1.given && r2.given && loci.given && heterozygosity.given))
        error = "give --r1, --r2, --loci and --heterozygosity, or --estimates";
    else if ((uniform || options.at_lower_limits) && assurance.given)
        error = "--assurance goes with --estimates, without --at-lower-limits";
    else if (uniform && options.at_lower_limits)
        error = "--at-lower-limits goes with --estimates";
    // Kept in 64 bits until it is clamped below, since options.loci has only 32.
    std::int64_t loci_count = 0;
    bool read = error.empty();
    // The chain stops at the first refused text, so the message follows this order and not that of
    // the command line.
    if (read && uniform)
        read = read_real(r1, options.r1, error) && read_real(r2, options.r2, error) &&
               read_whole(loci, loci_count, error) && read_real(heterozygosity, options.heterozygosity, error);
    // An optional number that was not given counts as read and leaves its default in place.
    read = read && (!failure.given || read_real(failure, options.failure, error)) &&
           (!samples.given || read_whole(samples, options.samples, error)) &&
           (!cost.given || read_real(cost, options.cost_per_pcr, error)) &&
           (!level.given || read_real(level, options.level, error)) &&
           (!assurance.given || read_real(assurance, options.assurance, error));
    if (read) {
        options.failure_given = failure.given;
        // Clamped before narrowing, so that a huge count cannot wrap into the valid range:
        // 5000000000 becomes PLAN_MAX_LOCI + 1 and -3 becomes 0, both of which out_of_range
        // refuses. With a table the count stays 0 and is not tested.
        options.loci = loci_count < 1 ? 0 : loci_count > PLAN_MAX_LOCI ? PLAN_MAX_LOCI + 1 : std::int32_t(loci_count);
        error = out_of_range(options, uniform);
    }
    // The flag is true for the three paths a run writes and false for the table it reads.
    if (error.empty())
        error = same_file_clash({{"--output", options.output_path, true},
                                 {"--csv", options.csv_path, true},
                                 {"--plot", options.plot_path, true},
                                 {"--estimates", options.estimates_path, false}});
    if (!error.empty()) {
        usage_error(PLAN_COMMAND_LINE.program, error);
        return plan_command::usage_error;
    }
    return plan_command::run;
}
