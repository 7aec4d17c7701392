// The command line of ortavin_plan.
#ifndef ORTAVIN_PLAN_PLAN_OPTIONS_H
#define ORTAVIN_PLAN_PLAN_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "figures/figure_layout.h"
#include "engine/plans/locus_figures.h"
#include "program/command_line.h"

struct plan_options {
    std::string estimates_path; // the pilot's table; empty: the same values at every locus
    double r1 = 0, r2 = 0, heterozygosity = 0;
    std::int32_t loci = 0;
    bool failure_given = false; // else 0, or the pilot's share with an estimates table
    double failure = 0;
    std::int64_t samples = 1;
    double cost_per_pcr = 1;
    double level = 0.99;
    // With --estimates: the assurance wanted of the plan over the pilot's
    // posteriors, or the plan at the lower limits.
    double assurance = 0.95;
    bool at_lower_limits = false;
    bool uniform_plan = false; // one (ms, ns) for every locus
    std::string output_path = "output.txt";
    std::string csv_path;  // empty: no CSV file
    std::string plot_path; // empty: no figure
    double plot_width_cm = DEFAULT_FIGURE_WIDTH_CM; // the figure's printed width
};

// What the command line asks for.
enum class plan_command {
    run,        // options holds the values of a run
    answered,   // --help or --version was printed on standard output: status 0
    usage_error // a message and "Run 'ortavin_plan --help' for usage." on standard error: status 2
};

// What the planner says of itself in its help and its messages.
extern const command_line_texts PLAN_COMMAND_LINE;

// What is wrong, for a usage error, when the study's cost could pass the
// largest double: the samples times PLAN_MAX_NS / (1 - F) PCRs of each locus
// (F its share of failed PCRs), the most any plan takes, at the cost per PCR;
// "" when it cannot.
std::string study_cost_refusal(const plan_options &options, const std::vector<locus_values> &loci);

// Reads the arguments; touches no file.
plan_command parse_plan_options(int argc, char **argv, plan_options &options);

#endif
