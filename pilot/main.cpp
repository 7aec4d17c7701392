// ortavin_pilot: from the PCR replicates of a pilot study to R1 and R2, their
// lower confidence limits and the approach they lead to. The input is read and
// checked in full before the results file is opened, so bad input leaves it
// untouched; what follows cannot fail but in writing.
#include <cstdio>
#include <string>

#include "common/csv_table.h"
#include "common/program_resources.h"
#include "pilot/genotype_table.h"
#include "pilot/pilot_files.h"
#include "pilot/pilot_options.h"
#include "pilot/pilot_plot.h"
#include "pilot/pilot_report.h"
#include "pilot/pilot_summary.h"
#include "pilot/replicate_tally.h"
#include "pilot/sample_genotypes.h"

namespace {

// The replicates, tallied, and the reference genotypes when there are any;
// false with the message on a bad input.
bool read_pilot_input(const pilot_options &options, replicate_tally &tally, std::string &description,
                      std::string &error)
{
    tally_begin(tally, options.missing_codes);
    if (!read_pilot_replicates(options.replicates_path, options.table, tally, description, error))
        return false;
    if (options.reference_path.empty())
        return true;
    if (!read_reference_genotypes(options.reference_path, tally, error))
        return false;
    error = missing_reference(tally, options.replicates_path, options.reference_path);
    return error.empty();
}

// Prints why a table could not be saved; false.
bool table_not_saved(const char *what, const std::string &path, const std::string &error)
{
    std::fprintf(stderr, "The %s could not be saved in %s: %s\n", what, path.c_str(), error.c_str());
    return false;
}

} // namespace

int main(int argc, char **argv)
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

    replicate_tally tally;
    std::string description;
    std::string error;
    if (!read_pilot_input(options, tally, description, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!acquire_program_resources(options.output_path.c_str()))
        return 1;
    const bool with_reference = !options.reference_path.empty();
    pilot_summary summary = summarize_pilot(tally, with_reference, options.confidence, options.method,
                                            options.per_locus, options.per_sample);
    write_pilot_report(options, description, summary);
    int status = 0;
    if (!options.csv_path.empty() &&
        !write_csv_table(options.csv_path, PILOT_CSV_COLUMNS, pilot_csv_rows(options, summary), error) &&
        !table_not_saved("table", options.csv_path, error))
        status = 1;
    if (!options.genotypes_path.empty() &&
        !write_genotype_table(options.genotypes_path, tally, with_reference, error) &&
        !table_not_saved("genotypes", options.genotypes_path, error))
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
