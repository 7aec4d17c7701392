// A run of ortavin_match once its command line is read.
#ifndef ORTAVIN_MATCH_MATCH_RUN_H
#define ORTAVIN_MATCH_MATCH_RUN_H

#include "match/match_options.h"

// Reads and checks every input, then opens the outputs, compares the pairs
// and writes the report, the tables and the figure; the status to end with.
int run_match(const match_options &options);

#endif
