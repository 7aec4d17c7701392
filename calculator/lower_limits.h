#ifndef ORTAVIN_CALCULATOR_LOWER_LIMITS_H
#define ORTAVIN_CALCULATOR_LOWER_LIMITS_H

// Function 5: the lower limits by five methods (engine/request_checks.h).
#include <cstdint>

#include "engine/request_checks.h"
#include "stats/lower_confidence_limits.h"

// The report of a request that has passed, from its header to the dashes,
// through results_log; gives back the five limits.
lower_limits write_lower_limits(const lower_limits_request &request);

// The run of the interactive dialogue: rejected with a pause, or the report and
// the closing notice with a pause.
void run_lower_limits(std::int64_t n, std::int64_t x, double confidence);

#endif
