#include "engine/reliability_ranges.h"

std::optional<failure> reliability_rejection(double r1, double r2)
{
    if (r2 < 0.5 || r2 > 1)
        return refusal("R2 should range from 0.5 to 1.");
    if (r1 < 0 || r1 > 1)
        return refusal("R1 should range from 0 to 1.");
    return std::nullopt;
}

std::optional<failure> confidence_rejection(double confidence)
{
    if (confidence < 0 || confidence > 1)
        return refusal("Confidence level should range from 0 to 1.");
    return std::nullopt;
}
