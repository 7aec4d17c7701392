#ifndef ORTAVIN_CALCULATOR_MULTIPLE_STEP_REPORT_H
#define ORTAVIN_CALCULATOR_MULTIPLE_STEP_REPORT_H

#include <optional>

#include "model/replicate_enumeration.h"

// Function 6: for R1, R2, ms and ns, the expected number of replicates that the
// multiple-step method types and its reliability, for a homozygote and a
// heterozygote, from every sequence of outcomes.

// The message for the first check that fails, in the order R2, R1, ns, ms;
// nullptr when all pass. Accepted: 0 <= R1 <= 1, 0.5 <= R2 <= 1, 1 <= ms <= ns <= 20.
const char *multiple_step_rejection(const replicate_run &run);

// Both enumerations of a run that has passed, the expected replicates as
// reported (their exact sums' five decimals); nullopt when the memory for them
// cannot be had.
std::optional<enumeration_sums> reported_replicate_sums(const replicate_run &run);

// Runs both enumerations for a run that has passed and writes the report, from
// its header to the dashes, through results_log; gives back the four sums.
// Ends the program when the memory for the enumeration cannot be had.
enumeration_sums write_multiple_step_report(const replicate_run &run);

// The run of the interactive dialogue: rejected with a pause, or the report and
// the closing notice with a pause.
void run_multiple_step_report(const replicate_run &run);

#endif
