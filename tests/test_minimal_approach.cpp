// The minimal-approach search, directly and over the levels of R1 and R2,
// against its reference form over the term-by-term probabilities: the same
// approach at every point of a grid over the scanned space, and at points where
// the probabilities sit on the 99% level.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/minimal_approach.h"
#include "model/model_workspace.h"
#include "tests/reference/minimal_approach_reference.h"

namespace {

// The stores of the computations of every test here; the tests run one after another.
model_workspace workspace;

void expect_reference_approach(double r1, double r2, double confidence)
{
    std::int32_t m = 0, n = 0;
    reference_find_minimal_approach(r1, r2, confidence, m, n);
    approach found = find_minimal_approach(workspace, r1, r2, confidence);
    std::string where = "R1 " + std::to_string(r1) + " R2 " + std::to_string(r2);
    EXPECT_EQ(found.m, m) << where;
    EXPECT_EQ(found.n, n) << where;
    // The same search over the levels of r1 and of r2, formed apart.
    e1_powers r1_powers;
    binomial_powers r2_powers;
    prepare_e1_powers(r1, MINIMAL_APPROACH_MOST_N, r1_powers);
    prepare_binomial_powers(r2, MINIMAL_APPROACH_MOST_N, r2_powers);
    approach from_levels =
        minimal_approach_of(e1_levels(workspace, r1_powers, confidence), e2_levels(workspace, r2_powers, confidence));
    EXPECT_EQ(from_levels.m, m) << where << " from levels";
    EXPECT_EQ(from_levels.n, n) << where << " from levels";
}

TEST(MinimalApproach, EqualsTheReferenceFormOverTheScannedSpace)
{
    for (std::int32_t i = 0; i <= 10; i++)
        for (std::int32_t j = 0; j <= 5; j++)
            expect_reference_approach(i / 10.0, 0.5 + j / 10.0, 0.99);
}

TEST(MinimalApproach, EqualsTheReferenceFormAtIrregularPointsAndLevels)
{
    // Irregular values; the grid's drift below 0; values near the level.
    const double r1_values[] = {0.97, 0.8123, 0.55, 0.301, -2.7755575615628914e-17};
    const double r2_values[] = {0.9937, 0.7181, 0.5001};
    for (double r1 : r1_values)
        for (double r2 : r2_values)
            for (double confidence : {0.99, 0.95, 0.999})
                expect_reference_approach(r1, r2, confidence);
}

} // namespace
