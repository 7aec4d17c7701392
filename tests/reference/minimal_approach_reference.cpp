/*
 * Searches m from 1 to 15 for the smallest n at which both probabilities reach the confidence
 * level.
 */
#include "tests/reference/minimal_approach_reference.h"

#include "tests/reference/correct_call_reference.h"

void reference_find_minimal_approach(double r1, double r2, double confidence, std::int32_t &best_m,
                                     std::int32_t &best_n)
{
    // 31 also means nothing was found: n = 31 is tried but cannot beat it. A tie in n keeps the
    // smaller m.
    best_m = 31;
    best_n = 31;
    for (std::int32_t m = 1; m <= 15; m++) {
        std::int32_t n = m;
        while (n <= best_n) {
            if (reference_prob_e1_multinomial(m, n, r1) >= confidence) {
                if (reference_prob_e2(m, n, r2) >= confidence) {
                    if (n < best_n) {
                        best_n = n;
                        best_m = m;
                    }
                }
            }
            n = n + 1;
        }
    }
}
