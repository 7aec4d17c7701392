// Search for the minimal approach. The best n starts at 31 and bounds every
// inner loop, read afresh at each pass, so a hit ends its m's loop and every
// later m looks only at n below the best found so far: only a strictly smaller
// n replaces a hit, so a pass at the best n itself could change nothing and is
// not made. P(E2) is evaluated only where P(E1) reaches the level. Every P(E1)
// of the search has the same r1, so its powers are formed once.
#include "scan/minimal_approach.h"

#include "model/correct_call_probabilities.h"

approach find_minimal_approach(double r1, double r2, double confidence)
{
    approach best = NO_APPROACH;
    e1_powers powers;
    prepare_e1_powers(r1, best.n - 1, powers);
    for (std::int32_t m = 1; m <= 15; m++)
        for (std::int32_t n = m; n < best.n; n++)
            if (prob_e1_multinomial_from_powers(m, n, powers) >= confidence && prob_e2(m, n, r2) >= confidence) {
                best.n = n;
                best.m = m;
            }
    return best;
}
