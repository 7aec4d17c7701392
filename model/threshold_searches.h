// The bisections of the threshold table: for one approach (m, n), the trial
// value R in [0, 1] at which a correct-call probability P(R) comes within 1e-6
// of the confidence level.
#ifndef ORTAVIN_MODEL_THRESHOLD_SEARCHES_H
#define ORTAVIN_MODEL_THRESHOLD_SEARCHES_H

#include <cstdint>

struct model_workspace;

// A correct-call probability of the approach (m, n) at trial value r, its
// coefficients from workspace.
typedef double (*approach_probability)(model_workspace &workspace, std::int32_t m, std::int32_t n, double r);

// The probability the searches bisect: its value as the program defines it, and
// optionally an estimate within CORRECT_CALL_ESTIMATE_ERROR of that value, which
// settles most comparisons more cheaply.
struct trial_probability {
    approach_probability exact;
    approach_probability estimate; // nullptr: always evaluate exact
};

// P(E1) by the three-outcome model, P(E1) by the binomial form, and P(E2).
extern const trial_probability E1_MULTINOMIAL;
extern const trial_probability E1_BINOMIAL;
extern const trial_probability E2_HOMOZYGOTE;

// Where a probability p lies relative to the confidence level.
enum level_comparison {
    BELOW_LEVEL, // p < confidence and confidence - p > 1e-6
    AT_LEVEL,    // within 1e-6 of it either way, the bound included
    ABOVE_LEVEL  // p > confidence and p - confidence > 1e-6
};

level_comparison compare_with_level(double p, double confidence);

// The most passes a search makes: beyond them it ends without a threshold.
const int BISECTION_PASS_LIMIT = 1100;

// compare_with_level(probability.exact(m, n, r), confidence), settled from the
// estimate whenever the estimate is far enough from the bounds of AT_LEVEL.
level_comparison compare_trial(model_workspace &workspace, const trial_probability &probability, std::int32_t m,
                               std::int32_t n, double r, double confidence);

// The R1 search: halve [lo, hi] = [0, 1] towards the level until the midpoint's
// probability is at the level or the upper end has fallen below 1e-6; the last
// midpoint evaluated; not a number when BISECTION_PASS_LIMIT passes do not
// reach the level.
double r1_threshold(model_workspace &workspace, const trial_probability &probability, std::int32_t m, std::int32_t n,
                    double confidence);

// The R2 search: the same bisection without the test on the upper end, not a
// number as the R1 search is.
double r2_threshold(model_workspace &workspace, const trial_probability &probability, std::int32_t m, std::int32_t n,
                    double confidence);

#endif
