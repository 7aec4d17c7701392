// For m = mmin..mmax and n = max(nmin, m)..nmax, the thresholds of R1 and R2 at
// the confidence level. A row is written in three pieces as they become known:
// m and n, shown on the console before the searches run, then R1, then R2.
#include "calculator/threshold_table.h"

#include <algorithm>
#include <cstdio>

#include "calculator/approach_ranges.h"
#include "common/results_log.h"
#include "common/run_ending.h"
#include "model/threshold_searches.h"

void run_threshold_table(std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                         std::int32_t mmax, double confidence, bool binomial_e1)
{
    if (confidence < 0.5 || confidence > 1) {
        reject_input("Confidence level should range from 0.5 to 1.\n");
        return;
    }
    if (const char *rejection = approach_range_rejection(nmin, nmax, mmin, mmax)) {
        reject_input(rejection);
        return;
    }

    results_log("Minimum threshold of R1 and R2 at the %0.2lf%% confidence level\n", confidence * 100);
    if (binomial_e1)
        results_log("(P(E1) is calculated by equation (4))\n");
    results_log("nmin = %ld, nmax = %ld, mmin = %ld, mmax = %ld\n", long(nmin), long(nmax),
                long(mmin), long(mmax));
    results_log("m\tn\tE1\tE2\n");
    const trial_probability &e1 = binomial_e1 ? E1_BINOMIAL : E1_MULTINOMIAL;
    for (std::int32_t m = mmin; m <= mmax; m++)
        for (std::int32_t n = std::max(nmin, m); n <= nmax; n++) {
            results_log("%ld\t%ld\t", long(m), long(n));
            std::fflush(stdout); // m and n on the screen while the searches run; not the file
            results_log("%0.5lf\t", r1_threshold(e1, m, n, confidence));
            results_log("%0.5lf\n", r2_threshold(E2_HOMOZYGOTE, m, n, confidence));
        }
    finish_run();
}
