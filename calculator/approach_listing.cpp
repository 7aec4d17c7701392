// The report of the approaches that reach the confidence level.
#include "calculator/approach_listing.h"

#include "console/results_log.h"
#include "console/run_ending.h"

std::vector<approach_listing_row> write_approach_listing(model_workspace &workspace,
                                                         const approach_listing_request &request)
{
    const double r1 = request.r1;
    const double r2 = request.r2;
    const double confidence = request.confidence;
    // The level is held as a fraction and shown as a percentage: 0.99 prints as 99.00%. The header
    // goes out before the search runs, so a request that no approach satisfies still gives a
    // complete report, with no rows.
    results_log("Find approaches reaches %0.2lf%% confidence level\n", confidence * 100);
    if (request.binomial_e1)
        results_log("(P(E1) is calculated by equation (4))\n");
    // The %ld conversions need long arguments, which std::int32_t need not be, hence the casts
    // here and in the rows.
    results_log("nmin = %ld, nmax = %ld, mmin = %ld, mmax = %ld, R1 = %0.5lf, R2 = %0.5lf\n",
                long(request.nmin), long(request.nmax), long(request.mmin), long(request.mmax), r1, r2);
    results_log("m\tn\tP(E1)\tP(E2)\n");
    std::vector<approach_listing_row> rows = find_approaches(workspace, request);
    for (const approach_listing_row &row : rows)
        results_log("%ld\t%ld\t%0.5lf\t%0.5lf\n", long(row.m), long(row.n), row.p_e1, row.p_e2);
    close_report();
    return rows;
}

void run_approach_listing(model_workspace &workspace, std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                          std::int32_t mmax, double r1, double r2, double confidence, bool binomial_e1)
{
    const approach_listing_request request = {nmin, nmax, mmin, mmax, r1, r2, confidence, binomial_e1};
    // Checked before anything is written, so a refused request leaves no report header in the
    // results.
    if (const std::optional<failure> rejection = approach_listing_rejection(request)) {
        reject_input(*rejection);
        return;
    }
    // The returned rows are dropped here, since the dialogue has already shown them.
    write_approach_listing(workspace, request);
    finish_run();
}
