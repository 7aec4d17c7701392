// Bisection for the smallest per-replicate probability at which an approach
// reaches a confidence level. Every pass halves [lo, hi], starting from [0, 1],
// and compares P(mid) with the level: above it by more than 1e-6, hi = mid;
// below it by more than 1e-6, lo = mid; otherwise mid is the answer. The R1
// search also stops, after its comparison, once hi itself is below 1e-6.
// A probability that never comes within 1e-6 of the level (one that jumps
// across it) would leave lo and hi two neighbouring doubles and mid one of
// them for ever: the search gives up after BISECTION_PASS_LIMIT passes, more
// than halving [0, 1] down to neighbouring doubles takes (1075), and its
// threshold is then not a number.
//
// Only the side of the level on which P(mid) lies steers a search, so the
// comparison may rest on an estimate of P(mid) when that settles the side. The
// comparison is monotone in p (p - confidence and confidence - p both round
// monotonically), so when the two ends of [estimate - CORRECT_CALL_ESTIMATE_ERROR,
// estimate + CORRECT_CALL_ESTIMATE_ERROR], an interval that holds the exact
// P(mid), compare alike, the exact P(mid) compares so too. Otherwise P(mid)
// itself is evaluated. The midpoints, and so every threshold, are the same
// doubles either way.
#include "model/threshold_searches.h"

#include <limits>

#include "model/correct_call_probabilities.h"

namespace {

const double LEVEL_TOLERANCE = 1e-6;
// The R1 search gives up once the upper end of its interval is below this.
const double SMALLEST_UPPER_END = 1e-6;

} // namespace

const trial_probability E1_MULTINOMIAL = {prob_e1_multinomial, estimate_prob_e1_multinomial};
const trial_probability E1_BINOMIAL = {prob_e1_binomial, estimate_prob_e1_binomial};
const trial_probability E2_HOMOZYGOTE = {prob_e2, estimate_prob_e2};

level_comparison compare_with_level(double p, double confidence)
{
    if (p > confidence && p - confidence > LEVEL_TOLERANCE)
        return ABOVE_LEVEL;
    if (p < confidence && confidence - p > LEVEL_TOLERANCE)
        return BELOW_LEVEL;
    return AT_LEVEL;
}

level_comparison compare_trial(model_workspace &workspace, const trial_probability &probability, std::int32_t m,
                               std::int32_t n, double r, double confidence)
{
    if (probability.estimate != nullptr) {
        double estimate = probability.estimate(workspace, m, n, r);
        level_comparison low = compare_with_level(estimate - CORRECT_CALL_ESTIMATE_ERROR, confidence);
        level_comparison high = compare_with_level(estimate + CORRECT_CALL_ESTIMATE_ERROR, confidence);
        if (low == high)
            return low;
    }
    return compare_with_level(probability.exact(workspace, m, n, r), confidence);
}

// The bisection of both searches; with upper_end_test it also gives up, after
// the comparison of each pass, once hi itself is below 1e-6. Not a number when
// no pass within the limit reaches the level.
static double bisect_to_level(model_workspace &workspace, const trial_probability &probability, std::int32_t m,
                              std::int32_t n, double confidence, bool upper_end_test)
{
    double lo = 0;
    double hi = 1;
    for (int pass = 0; pass < BISECTION_PASS_LIMIT; pass++) {
        double mid = (hi + lo) * 0.5;
        level_comparison side = compare_trial(workspace, probability, m, n, mid, confidence);
        if (upper_end_test && hi - 0 < SMALLEST_UPPER_END)
            return mid;
        if (side == ABOVE_LEVEL)
            hi = mid;
        else if (side == BELOW_LEVEL)
            lo = mid;
        else
            return mid;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double r1_threshold(model_workspace &workspace, const trial_probability &probability, std::int32_t m, std::int32_t n,
                    double confidence)
{
    return bisect_to_level(workspace, probability, m, n, confidence, true);
}

double r2_threshold(model_workspace &workspace, const trial_probability &probability, std::int32_t m, std::int32_t n,
                    double confidence)
{
    return bisect_to_level(workspace, probability, m, n, confidence, false);
}
