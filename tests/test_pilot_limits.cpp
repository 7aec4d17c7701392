// The pilot's limits at the edges of what the counts reach: the 32-bit bound of
// the limit functions, no successes, and the 31 replicates of the approximate methods.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/tables/pilot_limits.h"

namespace {

// Checks estimate_reliability on {successes, replicates} pairs, reading has_estimate and has_limit
// separately because an estimate can exist without a limit. When a limit is refused, no_limit
// holds the reason as text, compared here word for word. The first test takes the largest counts,
// the second the smallest.
TEST(PilotLimits, NoLimitBeyondThirtyTwoBitsButAnExactEstimate)
{
    const std::int64_t beyond = LIMIT_MAX_REPLICATES + 1;
    for (const interval_method_entry &entry : INTERVAL_METHODS) {
        const interval_method method = entry.method;
        estimated_reliability e = estimate_reliability({beyond - 1, beyond}, method, 0.95);
        EXPECT_TRUE(e.has_estimate);
        // Exact equality holds because both counts lie below 2^53 and convert to double without
        // loss, leaving one rounded division.
        EXPECT_EQ(e.estimate, double(beyond - 1) / double(beyond));
        EXPECT_FALSE(e.has_limit);
        EXPECT_EQ(std::string(e.no_limit), "n > 2147483647");
    }
    // With every replicate a success the Wald spread sqrt(p(1 - p) / n) is zero, so the limit
    // equals the estimate, 1.
    estimated_reliability at_bound =
        estimate_reliability({LIMIT_MAX_REPLICATES, LIMIT_MAX_REPLICATES}, interval_method::wald, 0.95);
    EXPECT_TRUE(at_bound.has_limit);
    EXPECT_EQ(at_bound.limit, 1.0);
    estimated_reliability beta = estimate_reliability({LIMIT_MAX_REPLICATES - 1000, LIMIT_MAX_REPLICATES},
                                                     interval_method::clopper_pearson, 0.95);
    EXPECT_TRUE(beta.has_limit);
    // About 1.645 spreads below the estimate, the spread being 1.5e-8 here.
    EXPECT_LT(beta.limit, beta.estimate - 2e-8);
    EXPECT_GT(beta.limit, beta.estimate - 3e-8);
}

TEST(PilotLimits, FewReplicatesAndNoSuccesses)
{
    for (interval_method method : {interval_method::wald, interval_method::score, interval_method::second_order}) {
        EXPECT_FALSE(estimate_reliability({20, 30}, method, 0.95).has_limit);
        EXPECT_EQ(std::string(estimate_reliability({20, 30}, method, 0.95).no_limit), "n < 31");
        EXPECT_TRUE(estimate_reliability({20, 31}, method, 0.95).has_limit);
        // Compared exactly, so a negative limit or a rounding residue would fail.
        EXPECT_EQ(estimate_reliability({0, 40}, method, 0.95).limit, 0.0);
    }
    // Five replicates suffice here: the minimum of 31 does not bind Clopper-Pearson.
    estimated_reliability clopper_pearson = estimate_reliability({0, 5}, interval_method::clopper_pearson, 0.95);
    EXPECT_TRUE(clopper_pearson.has_limit);
    EXPECT_EQ(clopper_pearson.limit, 0.0);
    EXPECT_EQ(clopper_pearson.estimate, 0.0);
    // Zero replicates would make the estimate 0 / 0, so neither figure is given.
    estimated_reliability none = estimate_reliability({0, 0}, interval_method::clopper_pearson, 0.95);
    EXPECT_FALSE(none.has_estimate);
    EXPECT_FALSE(none.has_limit);
}

} // namespace
