// The checks of the five values of a scan; they print nothing.
#include "engine/scan_parameters.h"

std::optional<failure> scan_parameter_rejection(const scan_parameters &p)
{
    if (p.r1_max < 0 || p.r1_max > 1 || p.r1_max < p.r1_min)
        return range_refusal("R1_max should range from 0 and 1, and larger than R1_min.",
                             "R1_max should lie between 0 and 1, and not below R1_min.");
    if (p.r1_min < 0 || p.r1_min > 1)
        return range_refusal("R1_min should range from 0 to 1.", "R1_min should lie between 0 and 1.");
    if (p.r2_max < 0.5 || p.r2_max > 1 || p.r2_max < p.r2_min)
        return range_refusal("R2_max should range from 0.5 and 1, and larger than R2_min.",
                             "R2_max should lie between 0.5 and 1, and not below R2_min.");
    if (p.r2_min < 0.5 || p.r2_min > 1)
        return range_refusal("R2_min should range from 0.5 to 1.", "R2_min should lie between 0.5 and 1.");
    if (p.step < 0.0001 || p.step > 0.1)
        return range_refusal("Step interval should range from 0.0001 to 0.1.", "step should lie between 0.0001 and 0.1.");
    return std::nullopt;
}
