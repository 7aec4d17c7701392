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

std::vector<approach_listing_row> approach_listing_rows(const approach_listing_request &request)
{
    // Every probability of the listing has the same R1 or R2: their powers are
    // formed once, those of the form of P(E1) the listing asks for alone.
    e1_powers e1_multinomial;
    binomial_powers e1_binomial, e2;
    if (request.binomial_e1)
        prepare_binomial_powers(request.r1, request.nmax, e1_binomial);
    else
        prepare_e1_powers(request.r1, request.nmax, e1_multinomial);
    prepare_binomial_powers(request.r2, request.nmax, e2);
    std::vector<approach_listing_row> rows;
    for (std::int32_t m = request.mmin; m <= request.mmax; m++)
        for (std::int32_t n = std::max(request.nmin, m); n <= request.nmax; n++) {
            double p1 = request.binomial_e1 ? prob_e1_binomial_from_powers(m, n, e1_binomial)
                                            : prob_e1_multinomial_from_powers(m, n, e1_multinomial);
            double p2 = prob_e2_from_powers(m, n, e2);
            if (p1 >= request.confidence && p2 >= request.confidence)
                rows.push_back({m, n, p1, p2});
        }
    return rows;
}

std::vector<approach_listing_row> write_approach_listing(const approach_listing_request &request)
{
    results_log("Find approaches reaches %0.2lf%% confidence level\n", request.confidence * 100);
    if (request.binomial_e1)
        results_log("(P(E1) is calculated by equation (4))\n");
    results_log("nmin = %ld, nmax = %ld, mmin = %ld, mmax = %ld, R1 = %0.5lf, R2 = %0.5lf\n",
                long(request.nmin), long(request.nmax), long(request.mmin), long(request.mmax), request.r1,
                request.r2);
    results_log("m\tn\tP(E1)\tP(E2)\n");
    std::vector<approach_listing_row> rows = approach_listing_rows(request);
    for (const approach_listing_row &row : rows)
        results_log("%ld\t%ld\t%0.5lf\t%0.5lf\n", long(row.m), long(row.n), row.p_e1, row.p_e2);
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
