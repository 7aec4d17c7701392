// The table of the five methods of a one-sided lower limit, alpha = 1 -
// confidence as stats/lower_confidence_limits.cpp forms it:
//
//   Jeffreys         the alpha-quantile of beta(x + 1/2, n - x + 1/2)
//   Wald, score, second order   the closed formulas at alpha
//   Clopper-Pearson  the alpha-quantile of beta(x, n - x + 1)
#include "engine/interval_methods.h"

#include "stats/distribution_functions.h"

namespace {

double jeffreys_limit(std::int32_t x, std::int32_t n, double confidence)
{
    return beta_quantile(1 - confidence, double(x) + 0.5, double(n - x) + 0.5);
}

double wald_limit(std::int32_t x, std::int32_t n, double confidence)
{
    return lower_limit_wald(x, n, 1 - confidence);
}

double score_limit(std::int32_t x, std::int32_t n, double confidence)
{
    return lower_limit_score(x, n, 1 - confidence);
}

double second_order_limit(std::int32_t x, std::int32_t n, double confidence)
{
    return lower_limit_second_order(x, n, 1 - confidence);
}

double clopper_pearson_limit(std::int32_t x, std::int32_t n, double confidence)
{
    return beta_quantile(1 - confidence, double(x), double(n - x + 1));
}

} // namespace

const interval_method_entry INTERVAL_METHODS[INTERVAL_METHOD_COUNT] = {
    {interval_method::jeffreys, "jeffreys", "Jeffery", "Jeffreys", "Jeffreys", false, jeffreys_limit},
    {interval_method::wald, "wald", "Wald", "Wald", "Wald", true, wald_limit},
    {interval_method::score, "score", "Score", "score", "Score (Wilson)", true, score_limit},
    {interval_method::second_order, "second_order", "Second-Order", "second-order", "Second-order", true,
     second_order_limit},
    {interval_method::clopper_pearson, "clopper_pearson", "Clopper-Pearson", "Clopper-Pearson", "Clopper-Pearson",
     false, clopper_pearson_limit},
};

const interval_method_entry &interval_method_of(interval_method method)
{
    return INTERVAL_METHODS[std::size_t(method)];
}

const interval_method_entry *interval_method_named(std::string_view name)
{
    for (const interval_method_entry &entry : INTERVAL_METHODS)
        if (name == entry.id)
            return &entry;
    return nullptr;
}

double limit_by_method(const lower_limits &limits, interval_method method)
{
    switch (method) {
    case interval_method::jeffreys:
        return limits.jeffreys;
    case interval_method::wald:
        return limits.wald;
    case interval_method::score:
        return limits.score;
    case interval_method::second_order:
        return limits.second_order;
    case interval_method::clopper_pearson:
        return limits.clopper_pearson;
    }
    return 0; // not reached: every method is handled above
}
