// For m = mmin..mmax and n = max(nmin, m)..nmax, the approaches with
// P(E1) >= confidence and P(E2) >= confidence, m ascending, then n.
#include <algorithm>

#include "calculator/approach_listing.h"
#include "model/correct_call_probabilities.h"

std::vector<approach_listing_row> find_approaches(const approach_listing_request &request)
{
    e1_powers powers; // every P(E1) of the listing has the same r1
    prepare_e1_powers(request.r1, request.nmax, powers);
    std::vector<approach_listing_row> rows;
    for (std::int32_t m = request.mmin; m <= request.mmax; m++)
        for (std::int32_t n = std::max(request.nmin, m); n <= request.nmax; n++) {
            double p1 = request.binomial_e1 ? prob_e1_binomial(m, n, request.r1)
                                            : prob_e1_multinomial_from_powers(m, n, powers);
            double p2 = prob_e2(m, n, request.r2);
            if (p1 >= request.confidence && p2 >= request.confidence)
                rows.push_back({m, n, p1, p2});
        }
    return rows;
}
