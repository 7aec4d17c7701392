// A run of ortavin_call once its command line is read.
#ifndef ORTAVIN_CALL_CALL_RUN_H
#define ORTAVIN_CALL_CALL_RUN_H

#include <functional>

#include "call/call_options.h"
#include "figures/call_figure.h"

// Given what the figure of the calls shows, once the run has written its
// files, whether or not --plot asked for the figure (the page draws it).
using call_figure_watch = std::function<void(const call_figure_data &figure)>;

// The status to end with: 0, or 1 on bad input or an output that cannot be written.
int run_call(const call_options &options, const call_figure_watch &watch = {});

// Reads the command line and runs; 2 on a usage error.
int run_call_command_line(int argc, char **argv, const call_figure_watch &watch = {});

#endif
