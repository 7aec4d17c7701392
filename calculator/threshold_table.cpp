// For m = mmin..mmax and n = max(nmin, m)..nmax, the thresholds of R1 and R2 at
// the confidence level. A row is written in three pieces as they become known:
// m and n, shown on the console before the searches run, then R1, then R2.
#include "calculator/threshold_table.h"

#include <algorithm>
#include <cstdio>

#include "console/progress_line.h"
#include "console/results_log.h"
#include "console/run_ending.h"
#include "model/threshold_searches.h"

std::vector<threshold_table_row> write_threshold_table(model_workspace &workspace,
                                                       const threshold_table_request &request)
{
    const double confidence = request.confidence;
    // The level is held as a fraction and printed as a percentage, 0.95 as 95.00%.
    results_log("Minimum threshold of R1 and R2 at the %0.2lf%% confidence level\n", confidence * 100);
    if (request.binomial_e1)
        results_log("(P(E1) is calculated by equation (4))\n");
    results_log("nmin = %ld, nmax = %ld, mmin = %ld, mmax = %ld\n", long(request.nmin), long(request.nmax),
                long(request.mmin), long(request.mmax));
    results_log("m\tn\tE1\tE2\n");
    // The choice affects P(E1) only; the search for R2 uses E2_HOMOZYGOTE in either case.
    const trial_probability &e1 = request.binomial_e1 ? E1_BINOMIAL : E1_MULTINOMIAL;
    std::vector<threshold_table_row> rows;
    // Counts the rows beforehand for the progress line. With n from 3 to 5 and m from 1 to 7, the
    // counts per m are 3, 3, 3, 2, 1, 0 and 0, 12 in all. For m = 7 the difference is 5 - 7 + 1 =
    // -1, and the clamp to 0 keeps it from reducing the total.
    std::int64_t row_total = 0;
    for (std::int32_t m = request.mmin; m <= request.mmax; m++)
        row_total += std::max(request.nmax - std::max(request.nmin, m) + 1, 0);
    progress_start(row_total);
    // These loops must keep the bounds used for row_total, so that progress_row_done is called
    // once for each row counted.
    for (std::int32_t m = request.mmin; m <= request.mmax; m++)
        for (std::int32_t n = std::max(request.nmin, m); n <= request.nmax; n++) {
            threshold_table_row row = {m, n, 0, 0};
            results_log("%ld\t%ld\t", long(m), long(n));
            row.r1_threshold = r1_threshold(workspace, e1, m, n, confidence);
            results_log("%0.5lf\t", row.r1_threshold);
            row.r2_threshold = r2_threshold(workspace, E2_HOMOZYGOTE, m, n, confidence);
            results_log("%0.5lf\n", row.r2_threshold);
            // The stored thresholds keep full precision; only the printed ones are rounded to five
            // decimals.
            rows.push_back(row);
            progress_row_done();
        }
    progress_end();
    close_report();
    return rows;
}

void run_threshold_table(model_workspace &workspace, std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                         std::int32_t mmax, double confidence, bool binomial_e1)
{
    const threshold_table_request request = {nmin, nmax, mmin, mmax, confidence, binomial_e1};
    // The check comes before anything is logged, so a rejected request leaves no report header
    // behind.
    if (const std::optional<failure> rejection = threshold_table_rejection(request)) {
        reject_input(*rejection);
        return;
    }
    write_threshold_table(workspace, request);
    finish_run();
}
