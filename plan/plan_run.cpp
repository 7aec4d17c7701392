// A run of the planner once its command line is read. The loci are read and
// checked before any output is opened, so bad input leaves every file
// untouched; then the CSV table's partial file and the results file are
// opened, and what follows cannot fail but in writing.
#include "plan/plan_run.h"

#include <cstdio>
#include <string>

#include "plan/plan_plot.h"
#include "plan/plan_report.h"
#include "plan/study_loci.h"
#include "model/model_workspace.h"
#include "program/command_line.h"
#include "program/failure_report.h"
#include "program/memory_exhaustion.h"
#include "program/program_resources.h"
#include "program/run_outputs.h"

int run_plan(const plan_options &options)
{
    std::vector<locus_values> loci;
    double failed_share = 0;
    if (options.estimates_path.empty()) {
        loci = uniform_loci(options.loci, options.r1, options.r2, options.heterozygosity);
    } else {
        std::string error;
        if (!read_pilot_estimates(options.estimates_path, loci, failed_share, error)) {
            report_failures({refusal(error)});
            return 1;
        }
    }
    if (options.failure_given || options.estimates_path.empty())
        failed_share = options.failure;
    for (locus_values &locus : loci)
        locus.failure = failed_share;
    const std::string too_costly = study_cost_refusal(options, loci.size(), failed_share);
    if (!too_costly.empty())
        return usage_error(PLAN_COMMAND_LINE.program, too_costly);

    figure_output plot;
    csv_output csv;
    const std::vector<failure> refused =
        begin_run_outputs(plot, !options.plot_path.empty(), options.plot_path,
                          {{&csv, !options.csv_path.empty(), &options.csv_path, PLAN_CSV_COLUMNS}},
                          options.output_path.c_str());
    if (!refused.empty()) {
        report_failures(refused);
        return 1;
    }
    model_workspace workspace;
    study_summary summary = summarize_study(workspace, loci, options.level);
    if (summary.lacked_memory)
        exit_for_lack_of_memory();
    write_plan_report(options, summary);
    for (const csv_row &row : plan_csv_rows(options, summary))
        csv_output_row(csv, row);
    const std::vector<failure> unwritten =
        finish_run_outputs({&csv}, plot, [&](const std::string &path, std::string &bytes) {
            return render_plan_plot(path, options, summary, bytes);
        });
    report_failures(unwritten);
    return release_program_resources(unwritten.empty() ? 0 : 1);
}
