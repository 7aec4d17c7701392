// A run of the planner once its command line is read. The loci are read and
// checked and the plan made before any output is opened, so bad input or a
// search beyond its bound leaves every file untouched; then the CSV table's
// partial file and the results file are opened, and what follows cannot fail
// but in writing.
#include "plan/plan_run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "console/progress_line.h"
#include "plan/plan_plot.h"
#include "plan/plan_report.h"
#include "plan/study_loci.h"
#include "files/system_code_page.h"
#include "model/model_workspace.h"
#include "program/command_line.h"
#include "program/failure_report.h"
#include "program/memory_exhaustion.h"
#include "program/program_resources.h"
#include "program/run_outputs.h"

namespace {

// How far the search of the plan sure enough has come, at a terminal: its
// starts and loci counted, then the moves of its improvement and the PCRs
// of the plan at hand, whose number is not known before.
void show_search_progress(const assured_progress &progress)
{
    if (!progress.improving) {
        if (progress.starts_done == 0 && progress.loci_done == 0)
            progress_start(progress.starts + progress.loci, "steps of the search");
        else
            progress_row_done();
        return;
    }
    char text[96];
    std::snprintf(text, sizeof text, "improving the plan: %d %s, %.2f PCRs per sample", int(progress.moves),
                  progress.moves == 1 ? "move" : "moves", progress.pcrs);
    progress_phase(text);
}

} // namespace

int run_plan(const plan_options &options, const plan_figure_watch &watch)
{
    std::vector<locus_values> loci;
    std::string reading_note;
    if (options.estimates_path.empty()) {
        loci = uniform_loci(options.loci, options.r1, options.r2, options.heterozygosity);
    } else {
        std::string error;
        const code_page fallback = system_code_page();
        bool in_code_page = false;
        if (!read_pilot_estimates(options.estimates_path, loci, options.at_lower_limits, error, fallback,
                                  &in_code_page)) {
            report_failures({refusal(error)});
            return 1;
        }
        if (in_code_page)
            reading_note = code_page_note(options.estimates_path, fallback.number);
    }
    // --failure gives every locus its share; else each locus has its pilot's.
    if (options.failure_given || options.estimates_path.empty())
        for (locus_values &locus : loci)
            locus.failure = options.failure;
    const std::string too_costly = study_cost_refusal(options, loci);
    if (!too_costly.empty())
        return usage_error(PLAN_COMMAND_LINE.program, too_costly);

    model_workspace workspace;
    plan_request request;
    request.level = options.level;
    request.assurance = options.estimates_path.empty() || options.at_lower_limits ? 0 : options.assurance;
    request.uniform = options.uniform_plan;
    study_summary summary = summarize_study(workspace, loci, request, show_search_progress);
    progress_end();
    if (summary.lacked_memory)
        exit_for_lack_of_memory();
    if (summary.beyond_bound) {
        report_failures({refusal("the search for the cheapest plan would keep more than " +
                                 std::to_string(PLAN_SEARCH_MOST_KEPT) +
                                 " partial plans (about 100 MB), the most it may; no file was written.")});
        return 1;
    }
    std::vector<double> curve;
    if ((!options.plot_path.empty() || watch) && !plan_curve(workspace, loci, request, curve))
        exit_for_lack_of_memory();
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
    write_plan_report(options, summary, reading_note);
    for (const csv_row &row : plan_csv_rows(options, summary))
        csv_output_row(csv, row);
    const std::vector<failure> unwritten =
        finish_run_outputs({&csv}, plot, [&](const std::string &path, std::string &bytes) {
            return render_plan_plot(path, options, summary, curve, bytes);
        });
    report_failures(unwritten);
    if (watch && unwritten.empty())
        watch(plan_figure_values(options, summary, curve));
    return release_program_resources(unwritten.empty() ? 0 : 1);
}

int run_plan_command_line(int argc, char **argv, const plan_figure_watch &watch)
{
    plan_options options;
    switch (parse_plan_options(argc, argv, options)) {
    case plan_command::answered:
        return 0;
    case plan_command::usage_error:
        return 2;
    case plan_command::run:
        break;
    }
    return run_plan(options, watch);
}
