// Search for the minimal approach. The best n starts at 31 and bounds every
// inner loop, read afresh at each pass, so a hit ends its m's loop and every
// later m looks only at n below the best found so far: only a strictly smaller
// n replaces a hit, so a pass at the best n itself could change nothing and is
// not made. P(E2) is evaluated only where P(E1) reaches the level. Every P(E1)
// of the search has the same r1, so its powers are formed once.
//
// The same search over levels: for each m, the first n at which both
// probabilities reach the level is the lowest bit set in both masks below the
// best n so far. A scan forms the levels of each R1 and of each R2 once and
// searches every grid point from them; the probabilities are the same doubles
// whichever form asks for them, so the approach is the same.
#include "model/minimal_approach.h"

#include "model/correct_call_probabilities.h"

namespace {

const std::int32_t MOST_M = 15;
const std::int32_t MOST_N = MINIMAL_APPROACH_MOST_N;

} // namespace

approach find_minimal_approach(model_workspace &workspace, double r1, double r2, double confidence)
{
    approach best = NO_APPROACH;
    e1_powers powers;
    prepare_e1_powers(r1, best.n - 1, powers);
    for (std::int32_t m = 1; m <= MOST_M; m++)
        for (std::int32_t n = m; n < best.n; n++)
            if (prob_e1_multinomial_from_powers(workspace, m, n, powers) >= confidence &&
                prob_e2(workspace, m, n, r2) >= confidence) {
                best.n = n;
                best.m = m;
            }
    return best;
}

// The levels of probability(m, n) over the approaches of the search.
template <typename Probability> approach_levels levels_of(Probability probability, double confidence)
{
    approach_levels levels = {};
    for (std::int32_t m = 1; m <= MOST_M; m++)
        for (std::int32_t n = m; n <= MOST_N; n++)
            if (probability(m, n) >= confidence)
                levels.by_m[m] |= std::uint32_t(1) << n;
    return levels;
}

approach_levels e1_levels(model_workspace &workspace, const e1_powers &powers, double confidence)
{
    return levels_of(
        [&](std::int32_t m, std::int32_t n) { return prob_e1_multinomial_from_powers(workspace, m, n, powers); },
        confidence);
}

approach_levels e2_levels(model_workspace &workspace, const binomial_powers &powers, double confidence)
{
    return levels_of([&](std::int32_t m, std::int32_t n) { return prob_e2_from_powers(workspace, m, n, powers); },
                     confidence);
}

approach minimal_approach_of(const approach_levels &e1, const approach_levels &e2)
{
    approach best = NO_APPROACH;
    for (std::int32_t m = 1; m <= MOST_M; m++) {
        std::uint32_t below_best = (std::uint32_t(1) << best.n) - 1;
        std::uint32_t both = e1.by_m[m] & e2.by_m[m] & below_best;
        if (both != 0) {
            best.n = __builtin_ctz(both);
            best.m = m;
        }
    }
    return best;
}
