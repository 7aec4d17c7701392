// The checks of the five values of a scan; they print nothing.
#include "engine/scan_parameters.h"

#include "engine/value_ranges.h"

std::optional<failure> scan_parameter_rejection(const scan_parameters &p)
{
    // The pair's order is tested here, before R1_min's own range, so R1_max 0.4 with R1_min 1.2 is
    // refused under r1_max; equal bounds pass.
    if (p.r1_max < 0 || p.r1_max > 1 || p.r1_max < p.r1_min)
        return range_refusal("R1_max should range from 0 and 1, and larger than R1_min.",
                             range_sentence("r1_max"));
    if (p.r1_min < 0 || p.r1_min > 1)
        return range_refusal("R1_min should range from 0 to 1.", range_sentence("r1_min"));
    if (p.r2_max < 0.5 || p.r2_max > 1 || p.r2_max < p.r2_min)
        return range_refusal("R2_max should range from 0.5 and 1, and larger than R2_min.",
                             range_sentence("r2_max"));
    // R2_max has passed by now, so R2_min is at most 1 here and what this refuses is a value under
    // 0.5, such as 0.4.
    if (p.r2_min < 0.5 || p.r2_min > 1)
        return range_refusal("R2_min should range from 0.5 to 1.", range_sentence("r2_min"));
    if (p.step < 0.0001 || p.step > 0.1)
        return range_refusal("Step interval should range from 0.0001 to 0.1.", range_sentence("step"));
    return std::nullopt;
}
