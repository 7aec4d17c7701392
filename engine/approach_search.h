// The approaches of Functions 2 and 4 that reach their level.
#ifndef ORTAVIN_ENGINE_APPROACH_SEARCH_H
#define ORTAVIN_ENGINE_APPROACH_SEARCH_H

#include <cstdint>
#include <vector>

#include "engine/request_checks.h"

struct model_workspace;

// The approaches of a request that has passed that reach its level, m
// ascending, then n.
std::vector<approach_listing_row> find_approaches(model_workspace &workspace, const approach_listing_request &request);

// P(E1) (by the binomial form when binomial_e1) and P(E2) of the one approach
// (m, n), 1 <= m <= n <= 100, at r1 and r2, as a listing reports them.
struct reported_probabilities {
    double p_e1;
    double p_e2;
};
reported_probabilities reported_correct_calls(model_workspace &workspace, std::int32_t m, std::int32_t n, double r1,
                                              double r2, bool binomial_e1);

#endif
