/*
 * Compares plain doubles with fixed closed ranges, so the end values pass, and returns at the
 * first failure.
 */
#include "engine/reliability_ranges.h"

#include "engine/value_ranges.h"

std::optional<failure> reliability_rejection(double r1, double r2)
{
    // With r2 = 0.4 and r1 = 2, only the R2 refusal is given.
    if (r2 < 0.5 || r2 > 1)
        return range_refusal("R2 should range from 0.5 to 1.", range_sentence("r2"));
    if (r1 < 0 || r1 > 1)
        return range_refusal("R1 should range from 0 to 1.", range_sentence("r1"));
    return std::nullopt;
}

std::optional<failure> confidence_rejection(double confidence)
{
    if (confidence < 0 || confidence > 1)
        return range_refusal("Confidence level should range from 0 to 1.", range_sentence("confidence"));
    return std::nullopt;
}
