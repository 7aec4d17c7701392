// A run of ortavin_match once its command line is read.
#ifndef ORTAVIN_MATCH_MATCH_RUN_H
#define ORTAVIN_MATCH_MATCH_RUN_H

#include <functional>

#include "figures/match_figure.h"
#include "match/match_options.h"

// Given what the figure of the matching shows, once the run has written its
// files, whether or not --plot asked for the figure (the page draws it).
using match_figure_watch = std::function<void(const match_figure_data &figure)>;

// Reads and checks every input, then opens the outputs, compares the pairs
// and writes the report, the tables and the figure; the status to end with.
int run_match(const match_options &options, const match_figure_watch &watch = {});

// Reads the command line (argv[0] the program's name) and runs the match it
// asks for; the status: 0 after --help or --version, 2 after a usage error
// (its message on standard error), else run_match's.
int run_match_command_line(int argc, char **argv, const match_figure_watch &watch = {});

#endif
