// The threshold searches: the estimates they compare with stay within their
// bound, a comparison settled from an estimate is the exact one, and the
// program's searches give the thresholds of the term-by-term sums, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/correct_call_probabilities.h"
#include "model/model_workspace.h"
#include "model/threshold_searches.h"
#include "tests/double_bits.h"
#include "tests/reference/threshold_reference.h"

namespace {

// The stores of the computations of every test here; the tests run one after another.
model_workspace workspace;

// Trial values of every kind the searches meet: the ends, the first midpoints,
// deep dyadic midpoints near 0 and 1, and values that are not dyadic.
const double TRIAL_VALUES[] = {0.0, 1.0, 0.5, 0.75, 0.25887451171875, std::ldexp(1.0, -21),
                               1 - std::ldexp(1.0, -27), 0.123456789, 0.987654321};

struct probability_pair {
    const char *name;
    const trial_probability &program;
    const trial_probability &reference;
};

const probability_pair PROBABILITIES[] = {
    {"P(E1) three outcomes", E1_MULTINOMIAL, REFERENCE_E1_MULTINOMIAL},
    {"P(E1) binomial form", E1_BINOMIAL, REFERENCE_E1_BINOMIAL},
    {"P(E2)", E2_HOMOZYGOTE, REFERENCE_E2_HOMOZYGOTE},
};

TEST(CorrectCallEstimates, StayWithinTheirBound)
{
    for (double r : TRIAL_VALUES)
        for (std::int32_t n = 1; n <= 100; n++)
            for (std::int32_t m = 1; m <= n; m++) {
                EXPECT_LE(std::fabs(estimate_prob_e1_multinomial(workspace, m, n, r) -
                                    prob_e1_multinomial(workspace, m, n, r)),
                          CORRECT_CALL_ESTIMATE_ERROR)
                    << "n " << n << " m " << m << " r " << r;
                EXPECT_LE(
                    std::fabs(estimate_prob_e1_binomial(workspace, m, n, r) - prob_e1_binomial(workspace, m, n, r)),
                    CORRECT_CALL_ESTIMATE_ERROR)
                    << "n " << n << " m " << m << " r " << r;
                EXPECT_LE(std::fabs(estimate_prob_e2(workspace, m, n, r) - prob_e2(workspace, m, n, r)),
                          CORRECT_CALL_ESTIMATE_ERROR)
                    << "n " << n << " m " << m << " r " << r;
            }
    EXPECT_EQ(estimate_prob_e1_multinomial(workspace, 4, 3, 0.9), 0.0);
    EXPECT_EQ(estimate_prob_e1_binomial(workspace, 1, 3, 1.5), 0.0);
    EXPECT_EQ(estimate_prob_e2(workspace, 0, 5, 0.9), 0.0);
}

TEST(ThresholdSearches, LevelIsMetWithin1e6BoundIncluded)
{
    const double tolerance = 1e-6;
    const double twice = 2 * tolerance; // twice - tolerance is exactly tolerance
    EXPECT_EQ(compare_with_level(twice, tolerance), AT_LEVEL);
    EXPECT_EQ(compare_with_level(tolerance, twice), AT_LEVEL);
    EXPECT_EQ(compare_with_level(std::nextafter(twice, 1.0), tolerance), ABOVE_LEVEL);
    EXPECT_EQ(compare_with_level(tolerance, std::nextafter(twice, 1.0)), BELOW_LEVEL);
    EXPECT_EQ(compare_with_level(0.5, 0.5), AT_LEVEL);
}

TEST(ThresholdSearches, ComparisonsFromEstimatesAreTheExactOnes)
{
    // Levels on and next to the bounds of AT_LEVEL, where an estimate cannot
    // settle the comparison, and some way off them, where it must.
    const double offsets[] = {0, 1e-6, -1e-6, 1e-6 + 1e-12, 1e-6 - 1e-12, -1e-6 + 1e-12, -1e-6 - 1e-12,
                              1e-6 + 3e-10, -1e-6 - 3e-10, 1e-3, -1e-3};
    for (const auto &probability : PROBABILITIES)
        for (std::int32_t n : {1, 2, 7, 30, 64, 100})
            for (std::int32_t m : {1, 2, 5, 30}) {
                if (m > n)
                    continue;
                for (double r : TRIAL_VALUES) {
                    double p = probability.reference.exact(workspace, m, n, r);
                    for (double offset : offsets)
                        for (double level : {p - offset, std::nextafter(p - offset, 0.0),
                                             std::nextafter(p - offset, 2.0)})
                            ASSERT_EQ(compare_trial(workspace, probability.program, m, n, r, level),
                                      compare_with_level(p, level))
                                << probability.name << " n " << n << " m " << m << " r " << r << " level " << level;
                }
            }
}

TEST(ThresholdSearches, ProgramAndTermByTermSearchesGiveTheSameThresholds)
{
    const double confidences[] = {0.5, 0.8, 0.9, 0.95, 0.99, 0.999, 0.999999, 1};
    for (const auto &probability : PROBABILITIES)
        for (std::int32_t n : {1, 2, 3, 5, 10, 13, 20, 31, 50, 77, 99, 100})
            for (std::int32_t m : {1, 2, 3, 7, 16, 30}) {
                if (m > n)
                    continue;
                for (double confidence : confidences) {
                    bool is_r2 = &probability.program == &E2_HOMOZYGOTE;
                    auto search = is_r2 ? r2_threshold : r1_threshold;
                    ASSERT_EQ(bits_of(search(workspace, probability.program, m, n, confidence)),
                              bits_of(search(workspace, probability.reference, m, n, confidence)))
                        << probability.name << " n " << n << " m " << m << " confidence " << confidence;
                }
            }
}

TEST(ThresholdSearches, EveryRowOfTheFullRangeAsWithoutEstimates)
{
    // The same searches with every comparison taken from the exact value, which
    // the probabilities' own tests hold equal to the term-by-term sums.
    for (const auto &probability : PROBABILITIES) {
        bool is_r2 = &probability.program == &E2_HOMOZYGOTE;
        auto search = is_r2 ? r2_threshold : r1_threshold;
        const trial_probability exact_only = {probability.program.exact, nullptr};
        for (double confidence : {0.5, 0.95, 0.99})
            for (std::int32_t m = 1; m <= 30; m++)
                for (std::int32_t n = m; n <= 100; n++)
                    ASSERT_EQ(bits_of(search(workspace, probability.program, m, n, confidence)),
                              bits_of(search(workspace, exact_only, m, n, confidence)))
                        << probability.name << " n " << n << " m " << m << " confidence " << confidence;
    }
}

TEST(ThresholdSearches, TheLastMidpointIsTheThreshold)
{
    // At m = n = 1 every probability is its trial value: the first midpoint meets 0.5.
    EXPECT_EQ(r1_threshold(workspace, E1_MULTINOMIAL, 1, 1, 0.5), 0.5);
    EXPECT_EQ(r1_threshold(workspace, E1_BINOMIAL, 1, 1, 0.5), 0.5);
    EXPECT_EQ(r2_threshold(workspace, E2_HOMOZYGOTE, 1, 1, 0.5), 0.5);
    // P(E1) of (1, 10) stays above 0.95 down to R1 = 0: the upper end halves to
    // 2^-20, and the midpoint evaluated then, 2^-21, is the result.
    EXPECT_EQ(r1_threshold(workspace, E1_MULTINOMIAL, 1, 10, 0.95), std::ldexp(1.0, -21));
    // Confidence 1: the first midpoint within 1e-6 of certainty, 1 - 2^-20.
    EXPECT_EQ(r1_threshold(workspace, E1_BINOMIAL, 1, 1, 1), 1 - std::ldexp(1.0, -20));
    EXPECT_EQ(r2_threshold(workspace, E2_HOMOZYGOTE, 1, 1, 1), 1 - std::ldexp(1.0, -20));
}

// A probability that jumps across the level never comes within 1e-6 of it: the
// search narrows to the jump, then ends at its limit without a threshold.
double step_at_one_third(model_workspace &, std::int32_t, std::int32_t, double r)
{
    return r < 1.0 / 3 ? 0 : 1;
}

TEST(ThresholdSearches, AProbabilityThatNeverMeetsTheLevelEndsWithoutAThreshold)
{
    const trial_probability step = {step_at_one_third, nullptr};
    EXPECT_TRUE(std::isnan(r2_threshold(workspace, step, 1, 1, 0.5)));
    EXPECT_TRUE(std::isnan(r1_threshold(workspace, step, 1, 1, 0.5)));
}

} // namespace
