// The per-replicate reliabilities R1 and R2 that Functions 2, 4 and 6 take,
// and the confidence level of Functions 2 and 4.
#ifndef ORTAVIN_ENGINE_RELIABILITY_RANGES_H
#define ORTAVIN_ENGINE_RELIABILITY_RANGES_H

#include <optional>

#include "engine/failure.h"

// The refusal of the first check that fails, R2 before R1; nothing when both
// pass. Accepted: 0.5 <= r2 <= 1 and 0 <= r1 <= 1.
std::optional<failure> reliability_rejection(double r1, double r2);

// The refusal when a confidence level that may be 0 to 1 (Functions 2 and 4)
// is outside that range; nothing when it is in it.
std::optional<failure> confidence_rejection(double confidence);

#endif
