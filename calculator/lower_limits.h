#ifndef ORTAVIN_CALCULATOR_LOWER_LIMITS_H
#define ORTAVIN_CALCULATOR_LOWER_LIMITS_H

#include <cstdint>

// Function 5: for x successes in n trials, the lower limit L of the one-sided
// confidence interval [L, 1] at the confidence level, by the Jeffery, Wald,
// score, second-order and Clopper-Pearson methods.
// Accepted: n >= 31, 1 <= x <= n, 0 <= confidence <= 1.
void run_lower_limits(std::int32_t n, std::int32_t x, double confidence);

#endif
