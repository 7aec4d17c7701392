// ortavin_pilot: from the PCR replicates of a pilot study to R1 and R2, their
// lower confidence limits and the approach they lead to. The input is read and
// checked in full before any output is opened, so bad input leaves every file
// untouched; then the CSV table's partial file and the results file are opened,
// and what follows cannot fail but in writing.
#include <cstdio>
#include <optional>
#include <string>

#include "model/model_workspace.h"
#include "program/csv_output.h"
#include "program/figure_output.h"
#include "program/memory_exhaustion.h"
#include "program/program_resources.h"
#include "pilot/pilot_files.h"
#include "pilot/pilot_options.h"
#include "pilot/pilot_plot.h"
#include "pilot/pilot_report.h"
#include "pilot/pilot_summary.h"
#include "pilot/sample_genotypes.h"

namespace {

// The replicates and the genotype each is compared with; false with the message on a bad input.
bool read_pilot_input(const pilot_options &options, pilot_replicates &replicates, sample_genotypes &genotypes,
                      std::string &error)
{
    if (!read_pilot_replicates(options.replicates_path, replicates, error))
        return false;
    if (options.reference_path.empty()) {
        genotypes = consensus_genotypes(replicates);
        return true;
    }
    std::vector<reference_genotype> reference;
    return read_reference_genotypes(options.reference_path, reference, error) &&
           reference_genotypes(replicates, options.replicates_path, reference, options.reference_path, genotypes,
                               error);
}

} // namespace

int main(int argc, char **argv)
{
    prepare_program();
    pilot_options options;
    switch (parse_pilot_options(argc, argv, options)) {
    case pilot_command::answered:
        return 0;
    case pilot_command::usage_error:
        return 2;
    case pilot_command::run:
        break;
    }

    pilot_replicates replicates;
    sample_genotypes genotypes;
    std::string error;
    if (!read_pilot_input(options, replicates, genotypes, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The partial files of the figure and the table before the results file, so
    // that an output that cannot be written leaves the results file as it was.
    figure_output plot;
    if (!figure_output_begin(!options.plot_path.empty(), options.plot_path, plot))
        return 1;
    csv_output csv;
    if (!csv_output_begin(!options.csv_path.empty(), options.csv_path, PILOT_CSV_COLUMNS, csv)) {
        figure_output_abandon(plot);
        return 1;
    }
    if (!acquire_program_resources(options.output_path.c_str())) {
        csv_output_abandon(csv);
        figure_output_abandon(plot);
        return 1;
    }
    model_workspace workspace;
    std::optional<pilot_summary> summarized =
        summarize_pilot(workspace, replicates, genotypes, options.confidence, options.method, options.per_locus);
    if (!summarized)
        exit_for_lack_of_memory();
    const pilot_summary &summary = *summarized;
    write_pilot_report(options, summary);
    for (const csv_row &row : pilot_csv_rows(summary))
        csv_output_row(csv, row);
    bool table_written = csv_output_commit(csv);
    bool figure_written = figure_output_write(plot, [&](const std::string &path, std::string &bytes) {
        return render_pilot_plot(path, options, summary, bytes);
    });
    return release_program_resources(table_written && figure_written ? 0 : 1);
}
