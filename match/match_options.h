// The command line of ortavin_match.
#ifndef ORTAVIN_MATCH_MATCH_OPTIONS_H
#define ORTAVIN_MATCH_MATCH_OPTIONS_H

#include <string>

#include "figures/figure_layout.h"
#include "engine/matches/sample_matching.h"
#include "program/command_line.h"

struct match_options {
    std::string genotypes_path;
    std::string estimates_path;   // empty: no dropout or false alleles
    std::string reliability_path; // empty: each genotype as sure as its locus's rates make it
    match_request request;
    std::string output_path = "output.txt";
    std::string csv_path;       // empty: no table of the samples
    std::string pairs_path;     // empty: no table of the pairs
    std::string loci_csv_path;  // empty: no table of the loci
    std::string plot_path;      // empty: no figure
    double plot_width_cm = DEFAULT_FIGURE_WIDTH_CM;
};

// What the command line asks for.
enum class match_command {
    run,        // options holds the values of a run
    answered,   // --help or --version was printed on standard output: status 0
    usage_error // a message and "Run 'ortavin_match --help' for usage." on standard error: status 2
};

// What the matcher says of itself in its help.
extern const command_line_texts MATCH_COMMAND_LINE;

// Reads the arguments; touches no file.
match_command parse_match_options(int argc, char **argv, match_options &options);

#endif
