// A run of the pilot once its command line is read. The input is read and
// checked in full before any output is opened, so bad input leaves every file
// untouched; then the CSV tables' partial files and the results file are
// opened, and what follows cannot fail but in writing.
#include "pilot/pilot_run.h"

#include <cstdio>
#include <string>

#include "pilot/genotype_table.h"
#include "pilot/pilot_files.h"
#include "pilot/pilot_plot.h"
#include "pilot/pilot_report.h"
#include "pilot/pilot_summary.h"
#include "pilot/replicate_tally.h"
#include "pilot/sample_genotypes.h"
#include "program/csv_output.h"
#include "program/figure_output.h"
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
    // The tables' partial files before the results file, so that a table that
    // cannot be written leaves the results file as it was.
    if (!figure_output_check(!options.plot_path.empty(), options.plot_path))
        return 1;
    csv_output csv;
    csv_output genotypes;
    if (!csv_output_begin(!options.csv_path.empty(), options.csv_path, PILOT_CSV_COLUMNS, csv))
        return 1;
    if (!csv_output_begin(!options.genotypes_path.empty(), options.genotypes_path, GENOTYPE_TABLE_COLUMNS,
                          genotypes)) {
        csv_output_abandon(csv);
        return 1;
    }
    if (!acquire_program_resources(options.output_path.c_str())) {
        csv_output_abandon(csv);
        csv_output_abandon(genotypes);
        return 1;
    }
    const bool with_reference = !options.reference_path.empty();
    pilot_summary summary = summarize_pilot(tally, with_reference, options.confidence, options.method,
                                            options.per_locus, options.per_sample);
    write_pilot_report(options, description, summary);
    for (const csv_row &row : pilot_csv_rows(options, summary))
        csv_output_row(csv, row);
    int status = csv_output_commit(csv) ? 0 : 1;
    if (genotypes.requested)
        genotype_table_rows(tally, with_reference, [&genotypes](const csv_row &row) { csv_output_row(genotypes, row); });
    if (!csv_output_commit(genotypes))
        status = 1;
    if (!options.plot_path.empty()) {
        std::string failure = write_pilot_plot(options.plot_path, options, summary);
        if (!failure.empty()) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            status = 1;
        }
    }
    return release_program_resources(status);
}
