// The minimal-approach search in its reference form, step by step over the
// term-by-term probabilities: every pass of the inner loop evaluates P(E1), and
// P(E2) where P(E1) reaches the level, before it compares n with the best n.
#ifndef ORTAVIN_TESTS_REFERENCE_MINIMAL_APPROACH_REFERENCE_H
#define ORTAVIN_TESTS_REFERENCE_MINIMAL_APPROACH_REFERENCE_H

#include <cstdint>

void reference_find_minimal_approach(double r1, double r2, double confidence, std::int32_t &best_m,
                                     std::int32_t &best_n);

#endif
