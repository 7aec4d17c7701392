// The command line of ortavin_pilot.
#ifndef ORTAVIN_PILOT_PILOT_OPTIONS_H
#define ORTAVIN_PILOT_PILOT_OPTIONS_H

#include <string>
#include <vector>

#include "figures/figure_layout.h"
#include "program/command_line.h"
#include "engine/tables/joint_estimates.h"
#include "pilot/pilot_files.h"
#include "engine/tables/pilot_limits.h"

struct pilot_options {
    std::string replicates_path;
    std::string reference_path; // empty: genotypes by consensus
    double confidence = 0.95;
    interval_method method = interval_method::clopper_pearson;
    rate_estimator estimator = rate_estimator::likelihood;
    bool per_locus = false;
    bool per_sample = false;
    table_request table;                    // the replicates file's delimiter and layout
    std::vector<std::string> missing_codes; // besides an empty field
    double allele_bin = 1.0;                // sizes within one bin this wide are one allele
    bool keep_codes = false;                // named codes (OL) are alleles
    std::string genotypes_path;             // empty: no genotypes table
    std::string output_path = "output.txt";
    std::string csv_path; // empty: no CSV file
    std::string samples_csv_path; // empty: no table of the samples (else per_sample)
    std::string plot_path; // empty: no figure
    double plot_width_cm = DEFAULT_FIGURE_WIDTH_CM; // the figure's printed width
};

// What the command line asks for.
enum class pilot_command {
    run,        // options holds the values of a run
    answered,   // --help or --version was printed on standard output: status 0
    usage_error // a message and "Run 'ortavin_pilot --help' for usage." on standard error: status 2
};

// What the pilot says of itself in its help and its messages.
extern const command_line_texts PILOT_COMMAND_LINE;

// Reads the arguments; touches no file.
pilot_command parse_pilot_options(int argc, char **argv, pilot_options &options);

#endif
