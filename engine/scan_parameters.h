// The five values that define a scan, and their check.
#ifndef ORTAVIN_ENGINE_SCAN_PARAMETERS_H
#define ORTAVIN_ENGINE_SCAN_PARAMETERS_H

#include <optional>

#include "engine/failure.h"

struct scan_parameters {
    double r1_max, r1_min, r2_max, r2_min, step;
};

// The refusal of the first check that fails, in the order R1_max, R1_min,
// R2_max, R2_min, step interval; nothing when all pass. Accepted, bounds
// included: 0 <= R1_min <= R1_max <= 1, 0.5 <= R2_min <= R2_max <= 1,
// 0.0001 <= step <= 0.1.
std::optional<failure> scan_parameter_rejection(const scan_parameters &parameters);

#endif
