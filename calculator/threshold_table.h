#ifndef ORTAVIN_CALCULATOR_THRESHOLD_TABLE_H
#define ORTAVIN_CALCULATOR_THRESHOLD_TABLE_H

// Functions 1 and 3: the table of thresholds (engine/request_checks.h).
#include <cstdint>
#include <vector>

#include "engine/request_checks.h"

struct model_workspace;

// The report of a request that has passed, from its header to the dashes,
// through results_log; gives back its rows.
std::vector<threshold_table_row> write_threshold_table(model_workspace &workspace,
                                                       const threshold_table_request &request);

// The run of the interactive dialogue: rejected with a pause, or the report and
// the closing notice with a pause.
void run_threshold_table(model_workspace &workspace, std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                         std::int32_t mmax, double confidence, bool binomial_e1);

#endif
