// A run of the pilot once its command line is read. The input is read and
// checked in full before any output is opened, so bad input leaves every file
// untouched; then the CSV tables' partial files and the results file are
// opened, and what follows cannot fail but in writing.
#include "pilot/pilot_run.h"

#include <cstdio>
#include <string>

#include "model/model_workspace.h"
#include "pilot/genotype_table.h"
#include "pilot/pilot_files.h"
#include "pilot/pilot_plot.h"
#include "pilot/pilot_report.h"
#include "pilot/pilot_summary.h"
#include "pilot/replicate_tally.h"
#include "pilot/sample_genotypes.h"
#include "program/csv_output.h"
#include "program/figure_output.h"
#include "program/memory_exhaustion.h"
#include "program/program_resources.h"

namespace {

// The replicates, tallied, and the reference genotypes when there are any;
// false with the message on a bad input.
bool read_pilot_input(const pilot_options &options, std::string &description, replicate_tally &tally,
                      std::string &error)
{
    tally_begin(tally, options.missing_codes);
    if (!read_pilot_replicates(options.replicates_path, options.table, description, tally, error))
        return false;
    if (options.reference_path.empty())
        return true;
    if (!read_reference_genotypes(options.reference_path, tally, error))
        return false;
    error = missing_reference(tally, options.replicates_path, options.reference_path);
    return error.empty();
}

} // namespace

int run_pilot(const pilot_options &options)
{
    replicate_tally tally;
    std::string description;
    std::string error;
    if (!read_pilot_input(options, description, tally, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The partial files of the figure and the tables before the results file,
    // so that an output that cannot be written leaves the results file as it was.
    figure_output plot;
    if (!figure_output_begin(!options.plot_path.empty(), options.plot_path, plot))
        return 1;
    csv_output csv;
    csv_output genotypes;
    bool begun = csv_output_begin(!options.csv_path.empty(), options.csv_path, PILOT_CSV_COLUMNS, csv) &&
                 csv_output_begin(!options.genotypes_path.empty(), options.genotypes_path, GENOTYPE_TABLE_COLUMNS,
                                  genotypes) &&
                 acquire_program_resources(options.output_path.c_str());
    if (!begun) {
        csv_output_abandon(csv);
        csv_output_abandon(genotypes);
        figure_output_abandon(plot);
        return 1;
    }
    const bool with_reference = !options.reference_path.empty();
    model_workspace workspace;
    pilot_summary summary = summarize_pilot(workspace, tally, with_reference, options.confidence, options.method,
                                            options.per_locus, options.per_sample);
    if (summary.lacked_memory)
        exit_for_lack_of_memory();
    write_pilot_report(options, description, summary);
    for (const csv_row &row : pilot_csv_rows(options, summary))
        csv_output_row(csv, row);
    bool table_written = csv_output_commit(csv);
    if (genotypes.requested)
        genotype_table_rows(tally, with_reference, [&genotypes](const csv_row &row) { csv_output_row(genotypes, row); });
    bool genotypes_written = csv_output_commit(genotypes);
    bool figure_written = figure_output_write(plot, [&](const std::string &path, std::string &bytes) {
        return render_pilot_plot(path, options, summary, bytes);
    });
    return release_program_resources(table_written && genotypes_written && figure_written ? 0 : 1);
}
