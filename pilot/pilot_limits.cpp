// The lower limit of the one-sided interval [L, 1] by the chosen method, from
// stats/lower_confidence_limits.h, the functions of Function 5: the same x, n
// and level give the same double. Only the chosen method's limit is computed.
#include "pilot/pilot_limits.h"

#include "stats/lower_confidence_limits.h"

namespace {

struct method_names {
    const char *option;
    const char *title;
};

// In the order of limit_method's values: both lookups below index by int(method) without a range
// check, so a new method needs its entry at the matching place.
const method_names NAMES[] = {{"jeffreys", "Jeffreys"},
                              {"wald", "Wald"},
                              {"score", "score"},
                              {"second_order", "second-order"},
                              {"clopper_pearson", "Clopper-Pearson"}};

// There is no default case, so a compiler that warns about unhandled enum values can point here
// when a method is added.
double limit_by(limit_method method, std::int32_t x, std::int32_t n, double confidence)
{
    switch (method) {
    case limit_method::jeffreys:
        return lower_limit_jeffreys(x, n, confidence);
    case limit_method::wald:
        return lower_limit_wald(x, n, confidence);
    case limit_method::score:
        return lower_limit_score(x, n, confidence);
    case limit_method::second_order:
        return lower_limit_second_order(x, n, confidence);
    case limit_method::clopper_pearson:
        return lower_limit_clopper_pearson(x, n, confidence);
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

// Fills the result in stages: no replicates gives neither estimate nor limit, a count outside the
// method's range gives an estimate and the reason in no_limit, and the rest gives both. With 18 of
// 20 by Wald the estimate is 0.9 and no_limit is "n < 31"; by Jeffreys the same count gets a
// limit.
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
    // The text spells the bound out, so it must change along with the constant.
    if (approximate && count.replicates < APPROXIMATE_LIMIT_MIN_REPLICATES) {
        result.no_limit = "n < 31";
        return result;
    }
    // Tested before the casts to 32 bits below, which would otherwise change a larger count.
    if (count.replicates > LIMIT_MAX_REPLICATES) {
        result.no_limit = "n > 2147483647";
        return result;
    }
    result.has_limit = true;
    result.limit = limit_by(method, std::int32_t(count.successes), std::int32_t(count.replicates), confidence);
    return result;
}
