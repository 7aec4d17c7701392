// A run of ortavin_pilot: read, check, report, tables and figure.
#ifndef ORTAVIN_PILOT_PILOT_RUN_H
#define ORTAVIN_PILOT_PILOT_RUN_H

#include "pilot/pilot_options.h"

// Runs the pilot the options ask for; the program's exit status: 0, or 1 on
// bad input (its message on standard error, no file touched) or a file that
// cannot be written.
int run_pilot(const pilot_options &options);

#endif
