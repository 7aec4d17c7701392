// Function 5: the five lower limits of stats/lower_confidence_limits.h, one
// line each, at any confidence level from 0 to 1.
#include "calculator/lower_limits.h"

#include <cmath>
#include <initializer_list>

#include "engine/interval_methods.h"
#include "console/results_log.h"
#include "console/run_ending.h"

// One line of the report; a limit that is not a number shows as "nan", whatever its sign bit.
static void report_limit(const char *method, double limit)
{
    if (std::isnan(limit))
        results_log("By %s method: [nan, 1]\n", method);
    else
        results_log("By %s method: [%0.5lf, 1]\n", method, limit);
}

lower_limits write_lower_limits(const lower_limits_request &request)
{
    results_log("Calculate the lower limit of one-sided %0.2lf%% CI: \nn = %ld, x = %ld, (see Zelvar 2005)\n",
                request.confidence * 100, long(request.n), long(request.x));
    lower_limits limits =
        one_sided_lower_limits(std::int32_t(request.x), std::int32_t(request.n), request.confidence);
    for (const interval_method_entry &method : INTERVAL_METHODS)
        report_limit(method.report_name, limit_by_method(limits, method.method));
    close_report();
    return limits;
}

void run_lower_limits(std::int64_t n, std::int64_t x, double confidence)
{
    const lower_limits_request request = {x, n, confidence};
    if (const std::optional<failure> rejection = lower_limits_rejection(request)) {
        reject_input(*rejection);
        return;
    }
    write_lower_limits(request);
    finish_run();
}
