// Lower limits of the one-sided interval [L, 1], alpha = 1 - confidence:
//   Jeffreys         the alpha-quantile of beta(x + 1/2, n - x + 1/2)
//   Wald, score, second-order   the closed formulas in the normal critical value
//   Clopper-Pearson  the alpha-quantile of beta(x, n - x + 1)
// with the shapes formed as Function 5 forms them. This is the one place the
// pilot calls the distribution functions.
#include "pilot/pilot_limits.h"

#include "calculator/closed_form_limits.h"
#include "stats/distribution_functions.h"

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

double limit_by(limit_method method, std::int32_t x, std::int32_t n, double alpha)
{
    switch (method) {
    case limit_method::jeffreys:
        return beta_quantile(alpha, double(x) + 0.5, double(n - x) + 0.5);
    case limit_method::wald:
        return lower_limit_wald(x, n, alpha);
    case limit_method::score:
        return lower_limit_score(x, n, alpha);
    case limit_method::second_order:
        return lower_limit_second_order(x, n, alpha);
    case limit_method::clopper_pearson:
        return x == 0 ? 0 : beta_quantile(alpha, double(x), double(n - x + 1));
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

reliability_estimate estimate_reliability(const success_count &count, limit_method method, double confidence)
{
    reliability_estimate result;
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
    result.limit = limit_by(method, std::int32_t(count.successes), std::int32_t(count.replicates), 1 - confidence);
    return result;
}
