#ifndef ORTAVIN_CALCULATOR_THRESHOLD_TABLE_H
#define ORTAVIN_CALCULATOR_THRESHOLD_TABLE_H

#include <cstdint>

// Functions 1 and 3: for every approach (m, n) in the ranges, the smallest R1 at
// which P(E1) reaches the confidence level and the smallest R2 at which P(E2)
// does, found by bisection. binomial_e1 takes P(E1) from the binomial form
// instead of the three-outcome one.
void run_threshold_table(std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                         std::int32_t mmax, double confidence, bool binomial_e1);

#endif
