#ifndef ORTAVIN_CALCULATOR_THRESHOLD_TABLE_H
#define ORTAVIN_CALCULATOR_THRESHOLD_TABLE_H

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/failure.h"

struct model_workspace;

// Functions 1 and 3: for every approach (m, n) in the ranges, the smallest R1 at
// which P(E1) reaches the confidence level and the smallest R2 at which P(E2)
// does, found by bisection. binomial_e1 takes P(E1) from the binomial form
// instead of the three-outcome one.
struct threshold_table_request {
    std::int32_t nmin, nmax, mmin, mmax;
    double confidence;
    bool binomial_e1;
};

// One row of the table: the approach and its two thresholds.
struct threshold_table_row {
    std::int32_t m, n;
    double r1_threshold, r2_threshold;
};

// The refusal of the first check that fails, the confidence level before the
// ranges; nothing when all pass. Accepted: 0.5 <= confidence <= 1 and the
// ranges of approach_range_rejection.
std::optional<failure> threshold_table_rejection(const threshold_table_request &request);

// The report of a request that has passed, from its header to the dashes,
// through results_log; gives back its rows.
std::vector<threshold_table_row> write_threshold_table(model_workspace &workspace,
                                                       const threshold_table_request &request);

// The run of the interactive dialogue: rejected with a pause, or the report and
// the closing notice with a pause.
void run_threshold_table(model_workspace &workspace, std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                         std::int32_t mmax, double confidence, bool binomial_e1);

#endif
