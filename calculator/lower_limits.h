#ifndef ORTAVIN_CALCULATOR_LOWER_LIMITS_H
#define ORTAVIN_CALCULATOR_LOWER_LIMITS_H

#include <array>
#include <cstdint>

// Function 5: for x successes in n trials, the lower limit L of the one-sided
// confidence interval [L, 1] at the confidence level, by five methods.
struct lower_limits_request {
    std::int32_t x, n;
    double confidence;
};

// The methods in the order of the report.
enum lower_limit_method { JEFFERY, WALD, SCORE, SECOND_ORDER, CLOPPER_PEARSON, LOWER_LIMIT_METHODS };

// One limit per method, indexed by lower_limit_method; -1 where a closed
// formula is outside its domain (a confidence level of exactly 0 or 1), and
// possibly not a number.
using lower_limit_values = std::array<double, LOWER_LIMIT_METHODS>;

// The message for the first check that fails, in the order n, x, confidence
// level; nullptr when all pass. Accepted: n >= 31, 1 <= x <= n, 0 <= confidence <= 1.
const char *lower_limits_rejection(const lower_limits_request &request);

// The report of a request that has passed, from its header to the dashes,
// through results_log; gives back the five limits.
lower_limit_values write_lower_limits(const lower_limits_request &request);

// The run of the interactive dialogue: rejected with a pause, or the report and
// the closing notice with a pause.
void run_lower_limits(std::int32_t n, std::int32_t x, double confidence);

#endif
