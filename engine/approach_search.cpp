// For m = mmin..mmax and n = max(nmin, m)..nmax, the approaches with
// P(E1) >= confidence and P(E2) >= confidence, m ascending, then n; each
// listed probability with the exact sum's five decimals
// (model/reported_correct_call.h).
#include <algorithm>

#include "engine/approach_search.h"
#include "model/correct_call_probabilities.h"
#include "model/reported_correct_call.h"

std::vector<approach_listing_row> find_approaches(model_workspace &workspace, const approach_listing_request &request)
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
            double p1 = request.binomial_e1 ? prob_e1_binomial_from_powers(workspace, m, n, e1_binomial)
                                            : prob_e1_multinomial_from_powers(workspace, m, n, e1_multinomial);
            double p2 = prob_e2_from_powers(workspace, m, n, e2);
            if (p1 >= request.confidence && p2 >= request.confidence)
                rows.push_back({m, n,
                                reported_correct_call(request.binomial_e1 ? BINOMIAL_E1 : THREE_OUTCOME_E1, m, n,
                                                      request.r1, p1),
                                reported_correct_call(BINOMIAL_E2, m, n, request.r2, p2)});
        }
    return rows;
}

reported_probabilities reported_correct_calls(model_workspace &workspace, std::int32_t m, std::int32_t n, double r1,
                                              double r2, bool binomial_e1)
{
    double p1 = binomial_e1 ? prob_e1_binomial(workspace, m, n, r1) : prob_e1_multinomial(workspace, m, n, r1);
    double p2 = prob_e2(workspace, m, n, r2);
    return {reported_correct_call(binomial_e1 ? BINOMIAL_E1 : THREE_OUTCOME_E1, m, n, r1, p1),
            reported_correct_call(BINOMIAL_E2, m, n, r2, p2)};
}
