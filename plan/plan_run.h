// A run of ortavin_plan: read, plan, report, table.
#ifndef ORTAVIN_PLAN_PLAN_RUN_H
#define ORTAVIN_PLAN_PLAN_RUN_H

#include "plan/plan_options.h"

// Runs the plan the options ask for; the program's exit status: 0, or 1 on
// bad input (its message on standard error, no file touched) or a file that
// cannot be written.
int run_plan(const plan_options &options);

#endif
