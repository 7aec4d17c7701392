// The requests of the calculator's functions, as values, and their checks: each
// check gives the refusal of the first value that fails, or nothing when all
// pass. They print nothing: the dialogue, the command line, the R package and
// the page say the refusal their own way.
#ifndef ORTAVIN_ENGINE_REQUEST_CHECKS_H
#define ORTAVIN_ENGINE_REQUEST_CHECKS_H

#include <cstdint>
#include <optional>

#include "engine/failure.h"
#include "model/replicate_enumeration.h"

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

// Functions 2 and 4: every approach (m, n) in the ranges at which both P(E1)
// and P(E2) reach the confidence level, with the two probabilities.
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

// Function 5: for x successes in n trials, the lower limit L of the one-sided
// confidence interval [L, 1] at the confidence level, by five methods.
// x and n as typed, wider than 32 bits, so that one beyond the 32-bit range is
// told from one that fits.
struct lower_limits_request {
    std::int64_t x, n;
    double confidence;
};

// Functions 1 and 3: the confidence level before the ranges. Accepted:
// 0.5 <= confidence <= 1 and the ranges of approach_range_rejection.
std::optional<failure> threshold_table_rejection(const threshold_table_request &request);

// Functions 2 and 4: in the order confidence level, R2, R1, then the ranges.
// Accepted: 0 <= confidence <= 1, the reliabilities of reliability_rejection
// and the ranges of approach_range_rejection.
std::optional<failure> approach_listing_rejection(const approach_listing_request &request);

// Function 5: in the order x and n fit in 32 bits, n, x, confidence level.
// Accepted: n >= 31, 1 <= x <= n, 0 <= confidence <= 1.
std::optional<failure> lower_limits_rejection(const lower_limits_request &request);

// Function 6 (the multiple-step method): in the order R2, R1, ns, ms.
// Accepted: 0 <= R1 <= 1, 0.5 <= R2 <= 1, 1 <= ms <= ns <= 20.
std::optional<failure> multiple_step_rejection(const replicate_run &run);

#endif
