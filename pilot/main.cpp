// ortavin_pilot: from the PCR replicates of a pilot study to R1 and R2, their
// lower confidence limits and the approach they lead to. The input is read and
// checked in full before the results file is opened, so bad input leaves it
// untouched; what follows cannot fail but in writing.
#include <cstdio>
#include <string>

#include "files/csv_table.h"
#include "program/program_entry.h"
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

namespace {

int run_pilot(int argc, char **argv)
{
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
    if (!acquire_program_resources(options.output_path.c_str()))
        return 1;
    pilot_summary summary =
        summarize_pilot(replicates, genotypes, options.confidence, options.method, options.per_locus);
    write_pilot_report(options, summary);
    int status = 0;
    if (!options.csv_path.empty() &&
        !write_csv_table(options.csv_path, PILOT_CSV_COLUMNS, pilot_csv_rows(summary), error)) {
        std::fprintf(stderr, "The table could not be saved in %s: %s\n", options.csv_path.c_str(), error.c_str());
        status = 1;
    }
    if (!options.plot_path.empty()) {
        std::string failure = write_pilot_plot(options.plot_path, options, summary);
        if (!failure.empty()) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            status = 1;
        }
    }
    return release_program_resources(status);
}

} // namespace

int main(int argc, char *argv[])
{
    return run_program(argc, argv, run_pilot);
}
