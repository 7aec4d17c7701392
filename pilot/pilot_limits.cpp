// The lower limit of the one-sided interval [L, 1] by the chosen method, from
// stats/lower_confidence_limits.h, the function of Function 5: the same x, n and
// level give the same double. This is the one place the pilot calls it.
#include "pilot/pilot_limits.h"

#include "stats/lower_confidence_limits.h"

namespace {

struct method_names {
    const char *option;
    const char *title;
};

const method_names NAMES[] = {{"jeffreys", "Jeffreys"},
                              {"wald", "Wald"},
                              {"score", "score"},
                              {"second_order", "second-order"},
                              {"clopper_pearson", "Clopper-Pearson"}};

double limit_by(limit_method method, std::int32_t x, std::int32_t n, double confidence)
{
    // At x = 0, below the range of Function 5, the Clopper-Pearson quantile of
    // beta(0, n + 1) is the point mass at 0; the others are defined there.
    if (method == limit_method::clopper_pearson && x == 0)
        return 0;
    lower_limits limits = one_sided_lower_limits(x, n, confidence);
    switch (method) {
    case limit_method::jeffreys:
        return limits.jeffreys;
    case limit_method::wald:
        return limits.wald;
    case limit_method::score:
        return limits.score;
    case limit_method::second_order:
        return limits.second_order;
    case limit_method::clopper_pearson:
        return limits.clopper_pearson;
    }
    return 0; // not reached: every method is handled above
}

} // namespace

const char *limit_method_option(limit_method method)
{
    return NAMES[int(method)].option;
}

const char *limit_method_title(limit_method method)
{
    return NAMES[int(method)].title;
}

estimated_reliability estimate_reliability(const success_count &count, limit_method method, double confidence)
{
    estimated_reliability result;
    if (count.replicates == 0) {
        result.no_limit = "no replicates";
        return result;
    }
    result.has_estimate = true;
    result.estimate = double(count.successes) / double(count.replicates);
    bool approximate = method == limit_method::wald || method == limit_method::score ||
                       method == limit_method::second_order;
    if (approximate && count.replicates < APPROXIMATE_LIMIT_MIN_REPLICATES) {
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
