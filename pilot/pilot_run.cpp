// A run of the pilot once its command line is read. The input is read and
// checked in full before any output is opened, so bad input leaves every file
// untouched; then the CSV tables' partial files and the results file are
// opened, and what follows cannot fail but in writing.
#include "pilot/pilot_run.h"

#include <cstdio>
#include <string>

#include "console/progress_line.h"
#include "model/model_workspace.h"
#include "pilot/genotype_table.h"
#include "pilot/pilot_files.h"
#include "pilot/pilot_plot.h"
#include "pilot/pilot_report.h"
#include "engine/tables/pilot_summary.h"
#include "engine/tables/replicate_tally.h"
#include "engine/tables/sample_genotypes.h"
#include "program/csv_output.h"
#include "program/failure_report.h"
#include "program/figure_output.h"
#include "program/memory_exhaustion.h"
#include "program/program_resources.h"
#include "program/run_outputs.h"

namespace {

// The replicates, tallied, and the reference genotypes when there are any;
// false with the message on a bad input.
bool read_pilot_input(const pilot_options &options, std::string &description, replicate_tally &tally,
                      std::string &error)
{
    // The missing-data codes, the bin and the codes to keep are in the tally before a row is read,
    // because the reader is handed nothing else that tells it how to take an allele.
    tally_begin(tally, options.missing_codes);
    tally.allele_bin = options.allele_bin;
    tally.keep_codes = options.keep_codes;
    if (!read_pilot_replicates(options.replicates_path, options.table, description, tally, error))
        return false;
    // No reference path is not an error: the replicates alone are enough to go on.
    if (options.reference_path.empty())
        return true;
    bool in_code_page = false;
    if (!read_reference_genotypes(options.reference_path, options.table.fallback, tally, in_code_page, error))
        return false;
    // The note about the reference file goes on a line of its own before the description of the
    // replicates, and the report prints both as one text.
    if (in_code_page)
        description = code_page_note(options.reference_path, options.table.fallback.number) + "\n" + description;
    return true;
}

} // namespace

int run_pilot(const pilot_options &options)
{
    replicate_tally tally;
    std::string description;
    std::string error;
    if (!read_pilot_input(options, description, tally, error)) {
        report_failures({refusal(error)});
        return 1;
    }
    figure_output plot;
    csv_output csv;
    csv_output genotypes;
    csv_output samples;
    // An output is wanted when its path is not empty. The call takes the figure, the three tables
    // with their headings and the results file together, so one refusal ends the run before
    // anything is computed.
    const std::vector<failure> refused =
        begin_run_outputs(plot, !options.plot_path.empty(), options.plot_path,
                          {{&csv, !options.csv_path.empty(), &options.csv_path, PILOT_CSV_COLUMNS},
                           {&genotypes, !options.genotypes_path.empty(), &options.genotypes_path,
                            GENOTYPE_TABLE_COLUMNS},
                           {&samples, !options.samples_csv_path.empty(), &options.samples_csv_path,
                            SAMPLE_CSV_COLUMNS}},
                          options.output_path.c_str());
    if (!refused.empty()) {
        report_failures(refused);
        return 1;
    }
    const bool with_reference = !options.reference_path.empty();
    model_workspace workspace;
    // A call with done at 0 opens the progress line with the total, and a later one moves it on by
    // one step. For a total of 12 that is one start and up to twelve steps, so 0 must be reported
    // first and only once.
    auto shown = [](std::int64_t done, std::int64_t total) {
        if (done == 0)
            progress_start(total, "steps of the loci");
        else
            progress_row_done();
    };
    pilot_summary summary = summarize_pilot(workspace, tally, with_reference, options.confidence, options.method,
                                            options.per_locus, options.per_sample, options.estimator, shown,
                                            [](const char *stage) { progress_phase(stage); });
    // The progress line is closed before anything else is printed, be it the message about memory
    // or the report.
    progress_end();
    // A summary that ran out of memory is not complete, so this test must come before the first
    // use of its values.
    if (summary.lacked_memory)
        exit_for_lack_of_memory();
    write_pilot_report(options, description, summary);
    // These rows are passed on without looking at csv.requested, so csv_output_row has to accept a
    // table that nobody asked for.
    for (const csv_row &row : pilot_csv_rows(options, summary))
        csv_output_row(csv, row);
    if (samples.requested)
        for (const csv_row &row : sample_csv_rows(summary))
            csv_output_row(samples, row);
    // Rows are written one by one through the callback, not gathered in a vector first as for the
    // other two tables.
    if (genotypes.requested) {
        genotype_table_rows(tally, with_reference, summary_fitted_genotypes(tally, summary),
                            [&genotypes](const csv_row &row) { csv_output_row(genotypes, row); });
    }
    // The figure is drawn only now, through the callback, from the same summary as the report and
    // the tables. Failures are collected, and one is enough to make the status 1.
    const std::vector<failure> unwritten =
        finish_run_outputs({&csv, &genotypes, &samples}, plot, [&](const std::string &path, std::string &bytes) {
            return render_pilot_plot(path, options, summary, bytes);
        });
    report_failures(unwritten);
    return release_program_resources(unwritten.empty() ? 0 : 1);
}

int run_pilot_command_line(int argc, char **argv)
{
    pilot_options options;
    // Only the run case leaves the switch; the other two end here with options that are not used.
    switch (parse_pilot_options(argc, argv, options)) {
    case pilot_command::answered:
        return 0;
    case pilot_command::usage_error:
        return 2;
    case pilot_command::run:
        break;
    }
    return run_pilot(options);
}
