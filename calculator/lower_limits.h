#ifndef ORTAVIN_CALCULATOR_LOWER_LIMITS_H
#define ORTAVIN_CALCULATOR_LOWER_LIMITS_H

#include <cstdint>
#include <optional>

#include "engine/failure.h"
#include "stats/lower_confidence_limits.h"

// Function 5: for x successes in n trials, the lower limit L of the one-sided
// confidence interval [L, 1] at the confidence level, by five methods.
// x and n as typed, wider than 32 bits, so that one beyond the 32-bit range is
// told from one that fits (see 'L' in common/console_input.h).
struct lower_limits_request {
    std::int64_t x, n;
    double confidence;
};

// The refusal of the first check that fails, in the order: x and n fit in 32
// bits, n, x, confidence level; nothing when all pass. Accepted: n >= 31,
// 1 <= x <= n, 0 <= confidence <= 1.
std::optional<failure> lower_limits_rejection(const lower_limits_request &request);

// The report of a request that has passed, from its header to the dashes,
// through results_log; gives back the five limits.
lower_limits write_lower_limits(const lower_limits_request &request);

// The run of the interactive dialogue: rejected with a pause, or the report and
// the closing notice with a pause.
void run_lower_limits(std::int64_t n, std::int64_t x, double confidence);

#endif
