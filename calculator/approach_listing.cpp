// For m = mmin..mmax and n = max(nmin, m)..nmax, the approaches with
// P(E1) >= confidence and P(E2) >= confidence.
#include "calculator/approach_listing.h"

#include <algorithm>

#include "calculator/approach_ranges.h"
#include "calculator/reliability_ranges.h"
#include "console/results_log.h"
#include "console/run_ending.h"
#include "model/correct_call_probabilities.h"

const char *approach_listing_rejection(const approach_listing_request &request)
{
    if (request.confidence < 0 || request.confidence > 1)
        return "Confidence level should range from 0 to 1.\n";
    if (const char *rejection = reliability_rejection(request.r1, request.r2))
        return rejection;
    return approach_range_rejection(request.nmin, request.nmax, request.mmin, request.mmax);
}

std::vector<approach_listing_row> write_approach_listing(const approach_listing_request &request)
{
    const double r1 = request.r1;
    const double r2 = request.r2;
    const double confidence = request.confidence;
    results_log("Find approaches reaches %0.2lf%% confidence level\n", confidence * 100);
    if (request.binomial_e1)
        results_log("(P(E1) is calculated by equation (4))\n");
    results_log("nmin = %ld, nmax = %ld, mmin = %ld, mmax = %ld, R1 = %0.5lf, R2 = %0.5lf\n",
                long(request.nmin), long(request.nmax), long(request.mmin), long(request.mmax), r1, r2);
    results_log("m\tn\tP(E1)\tP(E2)\n");
    e1_powers powers; // every P(E1) of the listing has the same r1
    prepare_e1_powers(r1, request.nmax, powers);
    std::vector<approach_listing_row> rows;
    for (std::int32_t m = request.mmin; m <= request.mmax; m++)
        for (std::int32_t n = std::max(request.nmin, m); n <= request.nmax; n++) {
            double p1 = request.binomial_e1 ? prob_e1_binomial(m, n, r1) : prob_e1_multinomial_from_powers(m, n, powers);
            double p2 = prob_e2(m, n, r2);
            if (p1 >= confidence && p2 >= confidence) {
                results_log("%ld\t%ld\t%0.5lf\t%0.5lf\n", long(m), long(n), p1, p2);
                rows.push_back({m, n, p1, p2});
            }
        }
    close_report();
    return rows;
}

void run_approach_listing(std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                          std::int32_t mmax, double r1, double r2, double confidence,
                          bool binomial_e1)
{
    const approach_listing_request request = {nmin, nmax, mmin, mmax, r1, r2, confidence, binomial_e1};
    if (const char *rejection = approach_listing_rejection(request)) {
        reject_input(rejection);
        return;
    }
    write_approach_listing(request);
    finish_run();
}
