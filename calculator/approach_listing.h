#ifndef ORTAVIN_CALCULATOR_APPROACH_LISTING_H
#define ORTAVIN_CALCULATOR_APPROACH_LISTING_H

#include <cstdint>

// Functions 2 and 4: lists every approach (m, n) in the ranges at which both
// P(E1) and P(E2) reach the confidence level, with the two probabilities.
// binomial_e1 takes P(E1) from the binomial form instead of the three-outcome one.
void run_approach_listing(std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                          std::int32_t mmax, double r1, double r2, double confidence,
                          bool binomial_e1);

#endif
