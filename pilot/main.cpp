// ortavin_pilot: from the PCR replicates of a pilot study to R1 and R2, their
// lower confidence limits and the approach they lead to. The input is read and
// checked in full before any output is opened, so bad input leaves every file
// untouched; then the CSV table's partial file and the results file are opened,
// and what follows cannot fail but in writing.
#include <cstdio>
#include <string>

#include "program/csv_output.h"
#include "program/figure_output.h"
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
    // The table's partial file before the results file, so that a table that
    // cannot be written leaves the results file as it was.
    if (!figure_output_check(!options.plot_path.empty(), options.plot_path))
        return 1;
    csv_output csv;
    if (!csv_output_begin(!options.csv_path.empty(), options.csv_path, PILOT_CSV_COLUMNS, csv))
        return 1;
    if (!acquire_program_resources(options.output_path.c_str())) {
        csv_output_abandon(csv);
        return 1;
    }
    pilot_summary summary =
        summarize_pilot(replicates, genotypes, options.confidence, options.method, options.per_locus);
    write_pilot_report(options, summary);
    for (const csv_row &row : pilot_csv_rows(summary))
        csv_output_row(csv, row);
    int status = csv_output_commit(csv) ? 0 : 1;
    if (!options.plot_path.empty()) {
        std::string failure = write_pilot_plot(options.plot_path, options, summary);
        if (!failure.empty()) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            status = 1;
        }
    }
    return release_program_resources(status);
}
