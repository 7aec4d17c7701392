/*
 * Turns a pilot's row into one reliability, falling through to the next source whenever one is
 * missing or out of range.
 */
#include "engine/calls/pilot_reliability.h"

#include <cmath>

std::optional<double> call_reliability(const pilot_rate &rate)
{
    if (rate.posterior_a && rate.posterior_b) {
        const double a = *rate.posterior_a, b = *rate.posterior_b;
        if (a > 0 && b > 0 && std::isfinite(a + b))
            return a / (a + b);
    }
    if (rate.successes && rate.replicates) {
        const std::int64_t x = *rate.successes, n = *rate.replicates;
        // 10 successes in 10 replicates give 10.5 / 11, about 0.955.
        if (n > 0 && x >= 0 && x <= n)
            return (double(x) + 0.5) / (double(n) + 1);
    }
    return rate.estimate;
}
