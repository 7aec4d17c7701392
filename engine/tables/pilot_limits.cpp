// The lower limit of the one-sided interval [L, 1] by the chosen method, from
// stats/lower_confidence_limits.h, the function of Function 5: the same x, n and
// level give the same double. This is the one place the pilot calls it.
#include "engine/tables/pilot_limits.h"

#include "stats/lower_confidence_limits.h"

namespace {

double limit_by(interval_method method, std::int32_t x, std::int32_t n, double confidence)
{
    // At x = 0, below the range of Function 5, the Clopper-Pearson quantile of
    // beta(0, n + 1) is the point mass at 0; the others are defined there.
    if (method == interval_method::clopper_pearson && x == 0)
        return 0;
    return limit_by_method(one_sided_lower_limits(x, n, confidence), method);
}

} // namespace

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
    result.limit = limit_by(method, std::int32_t(count.successes), std::int32_t(count.replicates), confidence);
    return result;
}
