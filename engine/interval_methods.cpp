// The table of the five methods of a one-sided lower limit, each limit the
// function of stats/lower_confidence_limits.h.
#include "engine/interval_methods.h"

// The rows stand in the order of the enumerators of interval_method, because interval_method_of
// uses the enumerator's value as the index. A method that is added or moved must take the same
// place in both, and INTERVAL_METHOD_COUNT must grow with the table.
const interval_method_entry INTERVAL_METHODS[INTERVAL_METHOD_COUNT] = {
    {interval_method::jeffreys, "jeffreys", "jeffreys", "Jeffery", "Jeffreys", "Jeffreys", false, lower_limit_jeffreys},
    {interval_method::wald, "wald", "wald", "Wald", "Wald", "Wald", true, lower_limit_wald},
    {interval_method::score, "score", "wilson", "Score", "score", "Score (Wilson)", true, lower_limit_score},
    {interval_method::second_order, "second_order", "second_order", "Second-Order", "second-order", "Second-order",
     true, lower_limit_second_order},
    {interval_method::clopper_pearson, "clopper_pearson", "clopper_pearson", "Clopper-Pearson", "Clopper-Pearson",
     "Clopper-Pearson", false, lower_limit_clopper_pearson},
};

const interval_method_entry &interval_method_of(interval_method method)
{
    return INTERVAL_METHODS[std::size_t(method)];
}

// Compares text exactly and with id alone, so "score" finds its row while the r_name "wilson" and
// the title "second-order" give nullptr.
const interval_method_entry *interval_method_named(std::string_view name)
{
    for (const interval_method_entry &entry : INTERVAL_METHODS)
        if (name == entry.id)
            return &entry;
    return nullptr;
}

// Chosen by name of the member and not by position, so it does not depend on the order of the
// table; a new enumerator needs its own case here.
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
