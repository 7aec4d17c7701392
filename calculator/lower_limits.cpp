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

void run_lower_limits(std::int32_t n, std::int32_t x, double confidence)
{
    if (n <= 30) {
        reject_input("n should at least be 30\n");
        return;
    }
    if (x < 1 || x > n) {
        reject_input("x should at least be 1 and less or equal to n\n");
        return;
    }
    if (confidence < 0 || confidence > 1) {
        reject_input("confidence should range from 0 to 1.\n");
        return;
    }

    results_log("Calculate the lower limit of one-sided %0.2lf%% CI: \nn = %ld, x = %ld, (see Zelvar 2005)\n",
                confidence * 100, long(n), long(x));
    double alpha = 1 - confidence;
    report_limit("Jeffery", beta_quantile(alpha, double(x) + 0.5, double(n - x) + 0.5));
    report_limit("Wald", lower_limit_wald(x, n, alpha));
    report_limit("Score", lower_limit_score(x, n, alpha));
    report_limit("Second-Order", lower_limit_second_order(x, n, alpha));
    report_limit("Clopper-Pearson", beta_quantile(alpha, double(x), double(n - x + 1)));
    finish_run();
}
