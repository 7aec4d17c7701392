// A scan's values are checked before anything is opened: the partial files of
// the figure and the table first, so that an output that cannot be written
// leaves the results file as it was, then the results file.
#include "scan/scan_run.h"

#include <cstdio>

#include "model/model_workspace.h"
#include "program/csv_output.h"
#include "program/failure_report.h"
#include "program/figure_output.h"
#include "program/memory_exhaustion.h"
#include "program/program_resources.h"
#include "program/run_outputs.h"
#include "engine/usable_cores.h"
#include "console/run_ending.h"
#include "scan/grid_figure.h"
#include "scan/grid_table.h"
#include "scan/scan_parameter_prompt.h"

// The strings fill command_line_texts by position, so their order matters. The extern declaration
// in scan/scan_run.h gives this const external linkage, which main.cpp needs to refer to it. The
// row counts in the examples are the product of both walks: 101 values of R1 by 51 of R2 make
// 5151, and 3 by 2 make six.
const command_line_texts SCAN_COMMAND_LINE = {
    "ortavin_scan",
    "[R1_max R1_min R2_max R2_min step]",
    "Without values: asks for them. With the five values: one scan, its report on\n"
    "standard output and in the results file; the status is 0, 1 when a file\n"
    "cannot be written, 2 on a usage error (a value that is not a number or out\n"
    "of range included; no file touched).\n",
    "The scan's rows also as CSV",
    "The scan also as heat maps, .png, .svg or .pdf",
    "Values, in the order they are typed:\n"
    "  R1_max R1_min\n"
    "        The range of R1, walked from R1_max down (0 <= R1_min <= R1_max <= 1).\n"
    "  R2_max R2_min\n"
    "        The range of R2, walked down for each R1 (0.5 <= R2_min <= R2_max <= 1).\n"
    "  step\n"
    "        The step interval of both walks (0.0001 to 0.1).\n"
    "\n"
    "Each row: R1, R2, the expected numbers of replicates that the multiple-step\n"
    "method types for a heterozygote and a homozygote, then ns and ms, the approach\n"
    "with the fewest replicates at which P(E1) and P(E2) reach 99% (31 and 31\n"
    "where none does, NA in the CSV table). The 99% is that of P(E1) and P(E2);\n"
    "the multiple-step method's own reliabilities with that (ms, ns), which can\n"
    "be lower (the homozygote's wherever ns < 2 ms - 1), are the CSV table's\n"
    "het_reliability and hom_reliability. The rows are the same for every\n"
    "number of --threads.\n"
    "\n"
    "Examples:\n"
    "  ortavin_scan 1 0 1 0.5 0.01\n"
    "        The whole space at step 0.01, 5151 rows.\n"
    "  ortavin_scan --csv grid.csv 0.9 0.8 0.95 0.9 0.05\n"
    "        Six rows, also as a CSV table for R: read.csv(\"grid.csv\").\n"
    "  ortavin_scan --plot grid.png 1 0 1 0.5 0.01\n"
    "        The whole space as heat maps over R1 and R2: the expected replicates of\n"
    "        a heterozygote and of a homozygote, and the n of the cheapest approach.\n",
    "Threads that form the rows (default: one per core it may use, at most 8)",
};

namespace {

const argument_values SCAN_VALUES = {"The scan", "R1_max R1_min R2_max R2_min step"};

} // namespace

// The steps depend on their order: argument values are checked first, then the outputs are begun,
// then the dialogue runs if there were no arguments, and only then are rows formed. Each early
// return has to deal with what has been begun by that point.
int run_scan(const command_line_request &command, const scan_watch &watch)
{
    const bool from_arguments = !command.values.empty();
    scan_parameters parameters = {};
    if (from_arguments) {
        // The targets are listed in the order of the command line's values. A text that comes back
        // non-empty is the complaint and ends the run as a usage error.
        std::string wrong = read_argument_values(command.values, SCAN_VALUES, parameters.r1_max,
                                                 parameters.r1_min, parameters.r2_max, parameters.r2_min,
                                                 parameters.step);
        if (!wrong.empty())
            return usage_error(SCAN_COMMAND_LINE.program, wrong);
        // The same bounds check as the dialogue's, but a rejection here ends the run, since there
        // is nobody to ask again.
        if (const std::optional<failure> rejection = scan_parameter_rejection(parameters))
            return usage_error(SCAN_COMMAND_LINE.program, bounds_message(*rejection));
    }

    figure_output plot;
    csv_output csv;
    // The table's column names go in here, before any row exists; the rows follow through
    // consumers.table_text.
    const std::vector<failure> refused =
        begin_run_outputs(plot, command.plot_requested, command.plot_name,
                          {{&csv, command.csv_requested, &command.csv_name, grid_table_columns()}},
                          command.results_name.c_str());
    if (!refused.empty()) {
        report_failures(refused);
        return 1;
    }
    // Reached with the outputs already begun, so when the input ends without a set that passed,
    // they are abandoned before the failure is reported.
    if (!from_arguments && !read_scan_parameters(parameters)) {
        abandon_run_outputs({&csv}, plot);
        report_failures({refusal("No scan parameters were given.")});
        return release_program_resources(1);
    }
    // An empty std::function throws when called, hence the test; run_scan's default watch has both
    // members empty.
    if (watch.started)
        watch.started(parameters);
    // Each block of rows is handed on once it is written: its CSV lines, formed
    // beside the report's rows, to the table, and the rows as plain values to
    // the figure, which is drawn once the report is complete.
    scan_figure_data figure = grid_figure_start(parameters, command.plot_width_cm);
    scan_consumers consumers;
    // Zero or a negative number of threads selects default_threads().
    consumers.threads = command.threads > 0 ? command.threads : default_threads();
    // Left empty when no table was asked for, which tells write_grid_scan that there is no CSV
    // table. The lambdas hold csv and figure by reference, so both must outlive the
    // write_grid_scan call.
    if (csv.requested)
        consumers.table_text = [&csv](const std::string &lines) { csv_output_text(csv, lines); };
    if (command.plot_requested)
        consumers.each_row = [&figure](const scan_row &row) { grid_figure_add_row(figure, row); };
    consumers.rows_written = watch.rows_written;
    model_workspace workspace;
    // False means that the memory for the rows ran out, with the report ending before its dashes.
    if (!write_grid_scan(workspace, parameters, consumers))
        exit_for_lack_of_memory();
    // The figure is rendered only from here, through the callback, because it needs the rows that
    // each_row has gathered over the whole scan.
    const std::vector<failure> unwritten =
        finish_run_outputs({&csv}, plot, [&figure](const std::string &path, std::string &bytes) {
            return render_scan_figure(path, figure, bytes);
        });
    report_failures(unwritten);
    // Only a run that asked for its values goes through finish_run; one with arguments goes
    // straight to its status.
    if (!from_arguments)
        finish_run();
    return release_program_resources(unwritten.empty() ? 0 : 1);
}
