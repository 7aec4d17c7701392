// A run of ortavin_plan: read, plan, report, table.
#ifndef ORTAVIN_PLAN_PLAN_RUN_H
#define ORTAVIN_PLAN_PLAN_RUN_H

#include <functional>

#include "figures/plan_figure.h"
#include "plan/plan_options.h"

// Given what the figure of the plan shows, once the run has written its
// files, whether or not --plot asked for the figure (the page draws it).
using plan_figure_watch = std::function<void(const plan_figure_data &figure)>;

// Runs the plan the options ask for; the program's exit status: 0, or 1 on
// bad input (its message on standard error, no file touched) or a file that
// cannot be written.
int run_plan(const plan_options &options, const plan_figure_watch &watch = {});

// Reads the command line (argv[0] the program's name) and runs the plan it
// asks for; the status: 0 after --help or --version, 2 after a usage error
// (its message on standard error), else run_plan's.
int run_plan_command_line(int argc, char **argv, const plan_figure_watch &watch = {});

#endif
