// A run from arguments checks the values as the dialogue does, and only then
// opens anything: the CSV table's temporary file first, so that a table that
// cannot be written leaves the results file as it was, then the results file.
// The figure is drawn last, from the report's rows, once the report is complete.
#include "calculator/command_line_run.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calculator/report_figures.h"
#include "calculator/report_tables.h"
#include "console/console_input.h"
#include "model/model_workspace.h"
#include "program/csv_output.h"
#include "program/failure_report.h"
#include "program/figure_output.h"
#include "program/memory_exhaustion.h"
#include "program/program_resources.h"
#include "program/run_outputs.h"

// Turns the values typed on the command line into one run of a function. run_from_arguments reads
// the function number, fills the request type that belongs to it and passes it with a report_steps
// table to run_report, the path that the six functions share. There the table's entries are called
// in turn: the check, the report writer, then the table rows and the figure, both made from the
// object the writer returned. The help text is also what main gives the parser, and its value
// lists have to keep the order of the read_argument_values calls below.
const command_line_texts CALCULATOR_COMMAND_LINE = {
    "ortavin",
    "[FUNCTION VALUE...]",
    "Without a function: the interactive menu. With a function and its values: one\n"
    "run of it, its report on standard output and in the results file; the status\n"
    "is 0, 1 when a file cannot be written, 2 on a usage error (a value that is\n"
    "not a number or out of range included; no file touched).\n",
    "The run's table also as CSV (a run from arguments only)",
    "The run also as a figure, .png, .svg or .pdf (Functions 1 to 4 and 6)",
    "Functions and their values, in the order they are typed:\n"
    "  1 nmin nmax mmin mmax confidence\n"
    "        For every approach (m, n) in the ranges, the smallest R1 at which\n"
    "        P(E1) and the smallest R2 at which P(E2) reach the confidence level.\n"
    "  2 nmin nmax mmin mmax R1 R2 confidence\n"
    "        The approaches (m, n) in the ranges at which both P(E1) and P(E2)\n"
    "        reach the confidence level, with the two probabilities.\n"
    "  3 nmin nmax mmin mmax confidence\n"
    "        Function 1, with P(E1) from the binomial form \"equation (4)\".\n"
    "  4 nmin nmax mmin mmax R1 R2 confidence\n"
    "        Function 2, with P(E1) from the binomial form \"equation (4)\".\n"
    "  5 x n confidence\n"
    "        The lower limit of the one-sided confidence interval of a success\n"
    "        probability, x successes in n trials, by the Jeffreys, Wald, score,\n"
    "        second-order and Clopper-Pearson methods.\n"
    "  6 R1 R2 ms ns\n"
    "        The expected number of replicates and the reliability of the\n"
    "        multiple-step method, for a homozygote and a heterozygote.\n"
    "\n"
    "Accepted: 1 <= nmin <= nmax <= 100, 1 <= mmin <= mmax <= 30, 0 <= R1 <= 1,\n"
    "0.5 <= R2 <= 1, confidence from 0.5 (Functions 1, 3) or 0 to 1, n >= 31,\n"
    "1 <= x <= n, 1 <= ms <= ns <= 20. A value such as -1 is a value, not an option.\n"
    "\n"
    "Examples:\n"
    "  ortavin 2 5 20 1 3 0.9 0.95 0.99\n"
    "        The approaches with 1 <= m <= 3 and 5 <= n <= 20 at which R1 = 0.9\n"
    "        and R2 = 0.95 reach 99%.\n"
    "  ortavin --csv limits.csv 5 40 50 0.95\n"
    "        The five lower limits for 40 successes in 50 trials at 95%, also as\n"
    "        a CSV table.\n"
    "  ortavin --plot thresholds.png 1 1 30 1 10 0.95\n"
    "        The thresholds of R1 and R2 against n, one curve per m, also as a\n"
    "        figure.\n"
    "  ortavin --plot replicates.png --plot-width 8.5 6 0.8 0.95 3 8\n"
    "        How many replicates the multiple-step method types, as a figure for\n"
    "        a single column.\n"
    "  ortavin -o run1.txt\n"
    "        The interactive menu, its results in run1.txt.\n",
};

namespace {

// Names the program in the usage errors raised here. main takes the name from
// CALCULATOR_COMMAND_LINE.program, so the two texts have to stay the same.
const char *const PROGRAM = "ortavin";

// Indexed by whether the binomial form of P(E1) is wanted: 0 for Function 1, 1 for Function 3. The
// names stand in the order in which the request's fields are passed to read_argument_values.
const argument_values THRESHOLD_TABLE_VALUES[2] = {
    {"Function 1", "nmin nmax mmin mmax confidence"},
    {"Function 3", "nmin nmax mmin mmax confidence"},
};
// The same indexing as above: 0 for Function 2, 1 for Function 4.
const argument_values APPROACH_LISTING_VALUES[2] = {
    {"Function 2", "nmin nmax mmin mmax R1 R2 confidence"},
    {"Function 4", "nmin nmax mmin mmax R1 R2 confidence"},
};
const argument_values LOWER_LIMITS_VALUES = {"Function 5", "x n confidence"};
const argument_values MULTIPLE_STEP_VALUES = {"Function 6", "R1 R2 ms ns"};

// The steps of one report from its values: its own checks, the report, its
// CSV table and its figure (none for Function 5).
template <typename request_type, typename report_type> struct report_steps {
    // Holds a failure for a request out of range and nullopt for one that passes; run_report calls
    // it before any output is begun.
    std::optional<failure> (*rejection)(const request_type &);
    // nullopt, with nothing written, when the memory for the report cannot be had
    std::optional<report_type> (*write_report)(model_workspace &, const request_type &);
    // The column names have to match, in number and order, the fields of each row that table_rows
    // makes.
    std::vector<std::string> (*columns)();
    std::vector<csv_row> (*table_rows)(const request_type &, const report_type &);
    // Gives back an empty string when the figure has been drawn into bytes, otherwise what went
    // wrong. May be nullptr, so run_report tests it before a figure is begun.
    std::string (*render_figure)(model_workspace &, const std::string &path, double width_cm, const request_type &,
                                 const report_type &, std::string &bytes);
};

const report_steps<threshold_table_request, std::vector<threshold_table_row>> THRESHOLD_TABLE_STEPS = {
    threshold_table_rejection,
    [](model_workspace &workspace, const threshold_table_request &request) {
        // The writer returns its rows directly, so they are wrapped to fit write_report. An
        // optional made from a vector always holds a value, even when the vector is empty, so it
        // is never taken for a lack of memory. The lambda has to stay without captures to convert
        // to a plain function pointer.
        return std::optional(write_threshold_table(workspace, request));
    },
    threshold_table_columns, threshold_table_rows, render_threshold_table_figure};
const report_steps<approach_listing_request, std::vector<approach_listing_row>> APPROACH_LISTING_STEPS = {
    approach_listing_rejection,
    [](model_workspace &workspace, const approach_listing_request &request) {
        // A listing in which no approach reaches the level is an empty vector inside a filled
        // optional: the run goes on and ends normally, with no rows for its table.
        return std::optional(write_approach_listing(workspace, request));
    },
    approach_listing_columns, approach_listing_rows, render_approach_listing_figure};
const report_steps<lower_limits_request, lower_limits> LOWER_LIMITS_STEPS = {
    lower_limits_rejection,
    [](model_workspace &, const lower_limits_request &request) { return std::optional(write_lower_limits(request)); },
    lower_limits_columns, lower_limits_rows, nullptr};
// write_multiple_step_report already returns an optional, so it needs no wrapper. It is the one
// writer of the four that can give back nullopt.
const report_steps<replicate_run, enumeration_sums> MULTIPLE_STEP_STEPS = {
    multiple_step_rejection, write_multiple_step_report, multiple_step_columns, multiple_step_rows,
    render_multiple_step_report_figure};

// One run of a report whose values have been read: its own checks, then the
// files, the report, its table and its figure, each from the report's rows.
template <typename request_type, typename report_type>
int run_report(model_workspace &workspace, const command_line_request &command, const request_type &request,
               const report_steps<request_type, report_type> &steps)
{
    if (const std::optional<failure> rejection = steps.rejection(request))
        return usage_error(PROGRAM, bounds_message(*rejection));
    figure_output figure;
    csv_output csv;
    // A figure is begun only when it was asked for and the function can draw one. The column names
    // go along here, before the report exists, because they do not depend on its values.
    const std::vector<failure> refused =
        begin_run_outputs(figure, command.plot_requested && steps.render_figure != nullptr, command.plot_name,
                          {{&csv, command.csv_requested, &command.csv_name, steps.columns()}},
                          command.results_name.c_str());
    // An output that could not be begun ends the run here, before any line of the report is
    // written.
    if (!refused.empty()) {
        report_failures(refused);
        return 1;
    }
    const std::optional<report_type> written = steps.write_report(workspace, request);
    // The dereference below relies on this call not returning. Only Function 6 can reach it.
    if (!written)
        exit_for_lack_of_memory();
    const report_type &report = *written;
    // The loop does not test whether a table was asked for; csv_requested was passed together with
    // csv when the outputs were begun.
    for (const csv_row &row : steps.table_rows(request, report))
        csv_output_row(csv, row);
    // The lambda captures by reference, so workspace, request and report have to outlive this
    // call; all three do, as locals or parameters of the run.
    const std::vector<failure> unwritten =
        finish_run_outputs({&csv}, figure, [&](const std::string &path, std::string &bytes) {
            return steps.render_figure(workspace, path, command.plot_width_cm, request, report, bytes);
        });
    // The report is complete by now, so a table or figure that fails here changes the status to 1
    // but takes back nothing already printed.
    report_failures(unwritten);
    return release_program_resources(unwritten.empty() ? 0 : 1);
}

} // namespace

int run_from_arguments(const command_line_request &command)
{
    model_workspace workspace; // the stores of the run's computations
    // Needs at least one value; main calls this function only when command.values is not empty.
    const std::string &choice = command.values[0];
    std::int32_t function = 0;
    // The conversion comes first, so the range is tested only on a number that was read. Both '7'
    // and 'x' end with the same message.
    if (!number_from_text(choice.c_str(), function) || function < 1 || function > 6)
        return usage_error(PROGRAM, "there is no function '" + choice + "': choose 1 to 6.");
    // Tested before the values are read, so a run of Function 5 with --plot is refused even when
    // its values are good.
    if (command.plot_requested && function == 5)
        return usage_error(PROGRAM, "Function 5 has no figure: --plot is for Functions 1 to 4 and 6.");
    // What follows the function number: for 5 40 50 0.95 the choice is 5 and texts holds 40, 50
    // and 0.95, read as x, n and confidence.
    const std::vector<std::string> texts(command.values.begin() + 1, command.values.end());
    std::string wrong;

    if (function == 1 || function == 3) {
        // The zeros are only starting values for read_argument_values to replace. The last field
        // selects the binomial form, true for Function 3.
        threshold_table_request request = {0, 0, 0, 0, 0, function == 3};
        // The fields are filled in the order given here, which has to be that of the names in the
        // table. An empty text means that every value was read; their ranges are left to
        // run_report.
        wrong = read_argument_values(texts, THRESHOLD_TABLE_VALUES[function == 3], request.nmin, request.nmax,
                                     request.mmin, request.mmax, request.confidence);
        if (wrong.empty())
            return run_report(workspace, command, request, THRESHOLD_TABLE_STEPS);
    } else if (function == 2 || function == 4) {
        approach_listing_request request = {0, 0, 0, 0, 0, 0, 0, function == 4};
        wrong = read_argument_values(texts, APPROACH_LISTING_VALUES[function == 4], request.nmin, request.nmax,
                                     request.mmin, request.mmax, request.r1, request.r2, request.confidence);
        if (wrong.empty())
            return run_report(workspace, command, request, APPROACH_LISTING_STEPS);
    } else if (function == 5) {
        // x comes before n here, as in the help, while run_lower_limits of the dialogue takes n
        // first.
        lower_limits_request request = {0, 0, 0};
        wrong = read_argument_values(texts, LOWER_LIMITS_VALUES, request.x, request.n, request.confidence);
        if (wrong.empty())
            return run_report(workspace, command, request, LOWER_LIMITS_STEPS);
    } else {
        replicate_run run = {0, 0, 0, 0};
        wrong = read_argument_values(texts, MULTIPLE_STEP_VALUES, run.r1, run.r2, run.ms, run.ns);
        if (wrong.empty())
            return run_report(workspace, command, run, MULTIPLE_STEP_STEPS);
    }
    // Reached only with a message in wrong, since each branch above returns as soon as its values
    // have been read.
    return usage_error(PROGRAM, wrong);
}
