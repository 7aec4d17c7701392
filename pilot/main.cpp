// ortavin_pilot: from the PCR replicates of a pilot study to R1 and R2, their
// lower confidence limits and the approach they lead to. Every value is known
// before the results file is opened, so bad input leaves it untouched.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/csv_table.h"
#include "common/factorial_table.h"
#include "common/results_log.h"
#include "model/correct_call_probabilities.h"
#include "pilot/pilot_files.h"
#include "pilot/pilot_options.h"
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

std::string reason_of_last_error()
{
    return errno != 0 ? std::strerror(errno) : "write error";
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

    pilot_replicates replicates;
    sample_genotypes genotypes;
    std::string error;
    if (!read_pilot_input(options, replicates, genotypes, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!log_buffer_create() || !factorial_table_create()) {
        std::fprintf(stderr, "Cannot allocate memory\n");
        return 1;
    }
    prepare_coefficient_tables();
    pilot_summary summary =
        summarize_pilot(replicates, genotypes, options.confidence, options.method, options.per_locus);

    if (!results_file_open(options.output_path.c_str()))
        return 1;
    write_pilot_report(options, summary);
    int status = 0;
    if (!options.csv_path.empty() &&
        !write_csv_table(options.csv_path, PILOT_CSV_COLUMNS, pilot_csv_rows(summary), error)) {
        std::fprintf(stderr, "The table could not be saved in %s: %s\n", options.csv_path.c_str(), error.c_str());
        status = 1;
    }
    errno = 0;
    if (results_file_failed()) {
        std::fprintf(stderr, "Results could not be saved in %s: %s\n", options.output_path.c_str(),
                     reason_of_last_error().c_str());
        status = 1;
    }
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "Writing to standard output failed: %s\n", reason_of_last_error().c_str());
        status = 1;
    }
    factorial_table_release();
    log_buffer_release();
    results_file_close();
    return status;
}
