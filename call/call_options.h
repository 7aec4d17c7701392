// The command line of ortavin_call.
#ifndef ORTAVIN_CALL_CALL_OPTIONS_H
#define ORTAVIN_CALL_CALL_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "figures/figure_layout.h"
#include "program/command_line.h"
#include "engine/tables/table_layout.h"

struct call_options {
    std::string replicates_path;
    std::string plan_path;      // the plan's table; empty: ms and ns at every locus
    std::int32_t ms = 0, ns = 0;
    std::string estimates_path; // the pilot's table; empty: no posteriors
    std::int32_t batch = 1;     // the least replicates of a sample-locus in a round
    std::int32_t min_loci = 0;  // samples with fewer confirmed loci are flagged
    std::string population_column;
    table_request table;
    std::vector<std::string> missing_codes;
    double allele_bin = 1.0; // sizes within one bin this wide are one allele
    bool keep_codes = false; // named codes (OL) are alleles
    std::string output_path = "output.txt";
    std::string csv_path, next_path, genepop_path, genalex_path, genotypes_path, plot_path; // empty: none
    double plot_width_cm = DEFAULT_FIGURE_WIDTH_CM;
};

// The program's name, usage line, help and examples.
extern const command_line_texts CALL_COMMAND_LINE;

enum class call_command { run, answered, usage_error };

// Reads the arguments; touches no file.
call_command parse_call_options(int argc, char **argv, call_options &options);

#endif
