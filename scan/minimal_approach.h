// The approach with the fewest replicates at which both correct-call
// probabilities reach a confidence level.
#ifndef ORTAVIN_SCAN_MINIMAL_APPROACH_H
#define ORTAVIN_SCAN_MINIMAL_APPROACH_H

#include <cstdint>

// n replicates typed, an allele present when it shows in at least m of them.
struct approach {
    std::int32_t m;
    std::int32_t n;
};

// What find_minimal_approach gives back when no approach reaches the level.
const approach NO_APPROACH = {31, 31};

// Whether a found approach is NO_APPROACH: none reaches the level.
inline bool is_no_approach(const approach &found)
{
    return found.m == NO_APPROACH.m && found.n == NO_APPROACH.n;
}

// Among m = 1..15 and n = m..30, the approach of fewest n, the smaller m on a
// tie, with prob_e1_multinomial(m, n, r1) and prob_e2(m, n, r2) both at least
// confidence; (31, 31) when there is none.
approach find_minimal_approach(double r1, double r2, double confidence);

#endif
