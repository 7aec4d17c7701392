// The five lower limits of the one-sided interval [L, 1], x successes in n
// trials, alpha = 1 - confidence:
//
//   Jeffreys         the alpha-quantile of beta(x + 1/2, n - x + 1/2)
//   Wald, score, second order   closed formulas in the normal critical value
//   Clopper-Pearson  the alpha-quantile of beta(x, n - x + 1), the L with
//                    P(X >= x) = alpha for X ~ Bin(n, L)
#include "stats/lower_confidence_limits.h"

#include "stats/distribution_functions.h"

lower_limits one_sided_lower_limits(std::int32_t x, std::int32_t n, double confidence)
{
    double alpha = 1 - confidence;
    lower_limits limits;
    limits.jeffreys = beta_quantile(alpha, double(x) + 0.5, double(n - x) + 0.5);
    limits.wald = lower_limit_wald(x, n, alpha);
    limits.score = lower_limit_score(x, n, alpha);
    limits.second_order = lower_limit_second_order(x, n, alpha);
    limits.clopper_pearson = beta_quantile(alpha, double(x), double(n - x + 1));
    return limits;
}
