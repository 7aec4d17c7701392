// The five lower limits of the one-sided interval [L, 1], x successes in n
// trials, at one confidence level, each by its own function.
#include "stats/lower_confidence_limits.h"

lower_limits one_sided_lower_limits(std::int32_t x, std::int32_t n, double level)
{
    lower_limits limits;
    limits.jeffreys = lower_limit_jeffreys(x, n, level);
    limits.wald = lower_limit_wald(x, n, level);
    limits.score = lower_limit_score(x, n, level);
    limits.second_order = lower_limit_second_order(x, n, level);
    limits.clopper_pearson = lower_limit_clopper_pearson(x, n, level);
    return limits;
}
