#ifndef ORTAVIN_CALCULATOR_MULTIPLE_STEP_REPORT_H
#define ORTAVIN_CALCULATOR_MULTIPLE_STEP_REPORT_H

#include <optional>

#include "engine/request_checks.h"
#include "model/replicate_enumeration.h"

struct model_workspace;

// Function 6: for R1, R2, ms and ns, the expected number of replicates that the
// multiple-step method types and its reliability, for a homozygote and a
// heterozygote, from every sequence of outcomes (its check in
// engine/request_checks.h).

// Runs both enumerations for a run that has passed (model/approach_plan.h:
// reported_multiple_step_sums), with the stores of workspace, and writes the
// report, from its header to the dashes, through results_log; gives back the
// four sums. nullopt, with nothing written, when the memory for the
// enumeration cannot be had.
std::optional<enumeration_sums> write_multiple_step_report(model_workspace &workspace, const replicate_run &run);

// The run of the interactive dialogue: rejected with a pause, or the report and
// the closing notice with a pause. False when the memory for the enumeration
// cannot be had.
bool run_multiple_step_report(model_workspace &workspace, const replicate_run &run);

#endif
