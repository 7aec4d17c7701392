// The approach with the fewest replicates at which both correct-call
// probabilities reach a confidence level.
#ifndef ORTAVIN_MODEL_MINIMAL_APPROACH_H
#define ORTAVIN_MODEL_MINIMAL_APPROACH_H

#include <cstdint>

#include "model/correct_call_probabilities.h"

// n replicates typed, an allele present when it shows in at least m of them.
struct approach {
    std::int32_t m;
    std::int32_t n;
};

// What find_minimal_approach gives back when no approach reaches the level.
constexpr approach NO_APPROACH = {31, 31};

// Whether a found approach is NO_APPROACH: none reaches the level.
inline bool is_no_approach(const approach &found)
{
    return found.m == NO_APPROACH.m && found.n == NO_APPROACH.n;
}

// Among m = 1..15 and n = m..30, the approach of fewest n, the smaller m on a
// tie, with prob_e1_multinomial(m, n, r1) and prob_e2(m, n, r2) both at least
// confidence; NO_APPROACH when there is none.
approach find_minimal_approach(model_workspace &workspace, double r1, double r2, double confidence);

// Which approaches of the search reach the level by one of the two
// probabilities: bit n of by_m[m] is set, for m = 1..15 and n = m..30, when the
// probability of (m, n) is at least confidence; every other bit is clear.
struct approach_levels {
    std::uint32_t by_m[16];
};

// The largest n of the search.
const std::int32_t MINIMAL_APPROACH_MOST_N = 30;

// The levels of prob_e1_multinomial(m, n, powers.r1), each from the same
// double as the search's; powers up to MINIMAL_APPROACH_MOST_N.
approach_levels e1_levels(model_workspace &workspace, const e1_powers &powers, double confidence);

// The levels of prob_e2(m, n, powers.r), each from the same double as the
// search's; powers up to MINIMAL_APPROACH_MOST_N.
approach_levels e2_levels(model_workspace &workspace, const binomial_powers &powers, double confidence);

// find_minimal_approach(r1, r2, confidence) from the levels of its r1 and r2.
approach minimal_approach_of(const approach_levels &e1, const approach_levels &e2);

#endif
