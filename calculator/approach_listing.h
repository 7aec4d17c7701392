#ifndef ORTAVIN_CALCULATOR_APPROACH_LISTING_H
#define ORTAVIN_CALCULATOR_APPROACH_LISTING_H

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/failure.h"

struct model_workspace;

// Functions 2 and 4: lists every approach (m, n) in the ranges at which both
// P(E1) and P(E2) reach the confidence level, with the two probabilities.
// binomial_e1 takes P(E1) from the binomial form instead of the three-outcome one.
struct approach_listing_request {
    std::int32_t nmin, nmax, mmin, mmax;
    double r1, r2, confidence;
    bool binomial_e1;
};

// One listed approach and its two probabilities.
struct approach_listing_row {
    std::int32_t m, n;
    double p_e1, p_e2;
};

// The refusal of the first check that fails, in the order confidence level,
// R2, R1, then the ranges; nothing when all pass. Accepted: 0 <= confidence <= 1,
// the reliabilities of reliability_rejection and the ranges of approach_range_rejection.
std::optional<failure> approach_listing_rejection(const approach_listing_request &request);

// The approaches of a request that has passed that reach its level, m
// ascending, then n.
std::vector<approach_listing_row> find_approaches(model_workspace &workspace, const approach_listing_request &request);

// The report of a request that has passed, from its header to the dashes,
// through results_log; gives back its rows.
std::vector<approach_listing_row> write_approach_listing(model_workspace &workspace,
                                                         const approach_listing_request &request);

// The run of the interactive dialogue: rejected with a pause, or the report and
// the closing notice with a pause.
void run_approach_listing(model_workspace &workspace, std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                          std::int32_t mmax, double r1, double r2, double confidence, bool binomial_e1);

#endif
