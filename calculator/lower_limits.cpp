// Lower limits of the one-sided interval [L, 1] for a success probability, from
// x successes in n trials, alpha = 1 - confidence:
//
//   Jeffery          the alpha-quantile of beta(x + 1/2, n - x + 1/2)
//   Wald, score, second order   closed formulas in the normal critical value
//   Clopper-Pearson  the alpha-quantile of beta(x, n - x + 1), the L with
//                    P(X >= x) = alpha for X ~ Bin(n, L)
//
// A confidence level of exactly 0 or 1 is accepted; the closed formulas then
// report -1 for an alpha outside (0, 1).
#include "calculator/lower_limits.h"

#include <cmath>

#include "calculator/closed_form_limits.h"
#include "common/results_log.h"
#include "common/run_ending.h"
#include "stats/distribution_functions.h"

// One line of the report; a limit that is not a number shows as "nan", whatever its sign bit.
static void report_limit(const char *method, double limit)
{
    if (std::isnan(limit))
        results_log("By %s method: [nan, 1]\n", method);
    else
        results_log("By %s method: [%0.5lf, 1]\n", method, limit);
}

const char *lower_limits_rejection(const lower_limits_request &request)
{
    if (request.n <= 30)
        return "n should at least be 30\n";
    if (request.x < 1 || request.x > request.n)
        return "x should at least be 1 and less or equal to n\n";
    if (request.confidence < 0 || request.confidence > 1)
        return "confidence should range from 0 to 1.\n";
    return nullptr;
}

lower_limit_values write_lower_limits(const lower_limits_request &request)
{
    const std::int32_t x = request.x;
    const std::int32_t n = request.n;
    results_log("Calculate the lower limit of one-sided %0.2lf%% CI: \nn = %ld, x = %ld, (see Zelvar 2005)\n",
                request.confidence * 100, long(n), long(x));
    double alpha = 1 - request.confidence;
    lower_limit_values limits;
    limits[JEFFERY] = beta_quantile(alpha, double(x) + 0.5, double(n - x) + 0.5);
    report_limit("Jeffery", limits[JEFFERY]);
    limits[WALD] = lower_limit_wald(x, n, alpha);
    report_limit("Wald", limits[WALD]);
    limits[SCORE] = lower_limit_score(x, n, alpha);
    report_limit("Score", limits[SCORE]);
    limits[SECOND_ORDER] = lower_limit_second_order(x, n, alpha);
    report_limit("Second-Order", limits[SECOND_ORDER]);
    limits[CLOPPER_PEARSON] = beta_quantile(alpha, double(x), double(n - x + 1));
    report_limit("Clopper-Pearson", limits[CLOPPER_PEARSON]);
    close_report();
    return limits;
}

void run_lower_limits(std::int32_t n, std::int32_t x, double confidence)
{
    const lower_limits_request request = {x, n, confidence};
    if (const char *rejection = lower_limits_rejection(request)) {
        reject_input(rejection);
        return;
    }
    write_lower_limits(request);
    finish_run();
}
