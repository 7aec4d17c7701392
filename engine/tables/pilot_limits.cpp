// The lower limit of the one-sided interval [L, 1] by the chosen method alone,
// from stats/lower_confidence_limits.h through the table of methods, the
// function of Function 5: the same x, n and level give the same double.
#include "engine/tables/pilot_limits.h"


estimated_reliability estimate_reliability(const success_count &count, interval_method method, double confidence)
{
    estimated_reliability result;
    if (count.replicates == 0) {
        result.no_limit = "no replicates";
        return result;
    }
    result.has_estimate = true;
    result.estimate = double(count.successes) / double(count.replicates);
    if (interval_method_of(method).approximate && count.replicates < APPROXIMATE_LIMIT_MIN_REPLICATES) {
        result.no_limit = "n < 31";
        return result;
    }
    if (count.replicates > LIMIT_MAX_REPLICATES) {
        result.no_limit = "n > 2147483647";
        return result;
    }
    result.has_limit = true;
    result.limit = interval_method_of(method).lower_limit(std::int32_t(count.successes), std::int32_t(count.replicates),
                                                          confidence);
    return result;
}
