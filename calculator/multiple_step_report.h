#ifndef ORTAVIN_CALCULATOR_MULTIPLE_STEP_REPORT_H
#define ORTAVIN_CALCULATOR_MULTIPLE_STEP_REPORT_H

#include "model/replicate_enumeration.h"

// Function 6: for R1, R2, ms and ns, the expected number of replicates that the
// multiple-step method types and its reliability, for a homozygote and a
// heterozygote, from every sequence of outcomes. Accepted: 0 <= R1 <= 1,
// 0.5 <= R2 <= 1, 1 <= ms <= ns <= 20.
void run_multiple_step_report(const replicate_run &run);

#endif
