// The library's face: the values of worked runs that the programs print, and
// the values outside each function's range refused with nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "library/ortavin.h"

namespace {

// Frees the workspace on every way out of a test, including the early return of a failed ASSERT.
// The workspace may be null, so each test checks it before use.
struct workspace_holder {
    ortavin_workspace *workspace = ortavin_workspace_new();
    ~workspace_holder() { ortavin_workspace_free(workspace); }
};

// Values that are short decimals are held to 1e-12, printed ones to half a unit of their fifth
// decimal, and results that should be the same double to equality.
TEST(Library, WorkedRunsAsTheProgramsPrintThem)
{
    workspace_holder held;
    ortavin_workspace *workspace = held.workspace;
    ASSERT_NE(workspace, nullptr);

    // The calculator's report of R1 = 0.8, R2 = 0.9, ms = 2, ns = 3: the homozygote
    // types 2.18 replicates with reliability 0.972, the heterozygote 2.34 with 0.944.
    ortavin_multiple_step_sums sums = {};
    // The order of the arguments is m, n, R1, R2, and the sums are written through the last
    // pointer.
    ASSERT_EQ(ortavin_multiple_step(workspace, 2, 3, 0.8, 0.9, ORTAVIN_SUMMATION_WALK, &sums), ORTAVIN_OK);
    EXPECT_NEAR(sums.het_expected_replicates, 2.34, 1e-12);
    EXPECT_NEAR(sums.het_reliability, 0.944, 1e-12);
    // These agree with at least 2 successes in 3 at 0.9: 0.729 + 0.243 = 0.972. The third
    // replicate is needed only when the first two differ, with a chance of 2 * 0.9 * 0.1 = 0.18,
    // hence 2 + 0.18 = 2.18.
    EXPECT_NEAR(sums.hom_expected_replicates, 2.18, 1e-12);
    EXPECT_NEAR(sums.hom_reliability, 0.972, 1e-12);

    // The scan's row at R1 = 0.8, R2 = 0.9: 4.77874 4.43938 with ns = 7, ms = 4.
    ortavin_plan plan = {};
    ASSERT_EQ(ortavin_plan_at(workspace, 0.8, 0.9, &plan), ORTAVIN_OK);
    EXPECT_EQ(plan.approach.reached, 1);
    EXPECT_EQ(plan.approach.m, 4);
    EXPECT_EQ(plan.approach.n, 7);
    // The expected values are known to five decimals only, so 5e-6 is the closest check they
    // allow.
    EXPECT_NEAR(plan.sums.het_expected_replicates, 4.77874, 5e-6);
    EXPECT_NEAR(plan.sums.hom_expected_replicates, 4.43938, 5e-6);
    // Asks for the plan's own approach, m = 4 and n = 7, directly. The sums must equal the plan's
    // exactly, not nearly, so both calls have to arrive at the same doubles.
    ASSERT_EQ(ortavin_multiple_step(workspace, 4, 7, 0.8, 0.9, ORTAVIN_SUMMATION_CHOSEN, &sums), ORTAVIN_OK);
    EXPECT_EQ(sums.het_expected_replicates, plan.sums.het_expected_replicates);
    EXPECT_EQ(sums.hom_reliability, plan.sums.hom_reliability);

    // Where nothing reaches 99 %: 31 and 31, as the scan writes them.
    ortavin_approach none = {};
    // Finding no approach is not an error: the status is still ORTAVIN_OK, and a caller has to
    // read reached before using m and n.
    ASSERT_EQ(ortavin_minimal_approach(workspace, 0.2, 0.6, 0.99, &none), ORTAVIN_OK);
    EXPECT_EQ(none.reached, 0);
    EXPECT_EQ(none.m, 31);
    EXPECT_EQ(none.n, 31);

    // Function 5 at x = 10, n = 40, 95 %.
    ortavin_lower_limits limits = {};
    // Takes the successes before the trials, and needs no workspace.
    ASSERT_EQ(ortavin_lower_limits_of(10, 40, 0.95, &limits), ORTAVIN_OK);
    EXPECT_NEAR(limits.jeffreys, 0.15239, 5e-6);
    EXPECT_NEAR(limits.wald, 0.13738, 5e-6);
    EXPECT_NEAR(limits.score, 0.15570, 5e-6);
    EXPECT_NEAR(limits.second_order, 0.15157, 5e-6);
    EXPECT_NEAR(limits.clopper_pearson, 0.14237, 5e-6);

    double p = 0;
    ASSERT_EQ(ortavin_prob_e1(workspace, 1, 1, 0.3, ORTAVIN_E1_BINOMIAL, &p), ORTAVIN_OK);
    // With one replicate the probability is R1 itself, so no rounding is allowed for.
    EXPECT_EQ(p, 0.3);
    ASSERT_EQ(ortavin_prob_e2(workspace, 6, 6, 0.5, &p), ORTAVIN_OK);
    // 1 - 0.5^6 = 0.984375 has an exact binary form, which is why equality can be asked for.
    EXPECT_EQ(p, 1 - std::pow(0.5, 6));
}

// Fills every result with marker values, makes calls that must each be refused, and then looks for
// the markers again.
TEST(Library, ValuesOutOfRangeAreRefusedWithNothingWritten)
{
    workspace_holder held;
    ortavin_workspace *w = held.workspace;
    ASSERT_NE(w, nullptr);
    // Negative and far from any probability, limit or expected count, so a written result could
    // not be mistaken for it.
    const double untouched = -12345;
    double value = untouched;
    ortavin_multiple_step_sums sums = {untouched, untouched, untouched, untouched};
    ortavin_plan plan = {{7, 7, 7}, sums};
    ortavin_approach approach = {7, 7, 7};
    ortavin_lower_limits limits = {untouched, untouched, untouched, untouched, untouched};
    // The lambdas capture by reference, so a write by any call shows in the checks below. The
    // cases sit at the edges: m of 0 or above n, n of 101, and n of 21 for the walk but 32 for the
    // chosen summation. NAN has its own cases because it compares false with every bound, so a
    // test for "below 0 or above 1" alone would let it pass.
    const std::function<ortavin_status()> calls[] = {
        [&] { return ortavin_prob_e1(w, 0, 5, 0.5, ORTAVIN_E1_THREE_OUTCOMES, &value); },
        [&] { return ortavin_prob_e1(w, 6, 5, 0.5, ORTAVIN_E1_BINOMIAL, &value); },
        [&] { return ortavin_prob_e1(w, 1, 101, 0.5, ORTAVIN_E1_THREE_OUTCOMES, &value); },
        [&] { return ortavin_prob_e1(w, 1, 5, NAN, ORTAVIN_E1_THREE_OUTCOMES, &value); },
        [&] { return ortavin_prob_e2(w, 1, 5, 1.5, &value); },
        [&] { return ortavin_r1_threshold(w, 2, 1, 0.9, ORTAVIN_E1_THREE_OUTCOMES, &value); },
        [&] { return ortavin_r2_threshold(w, 1, 5, -0.1, &value); },
        [&] { return ortavin_minimal_approach(w, 0.9, 0.9, 1.01, &approach); },
        [&] { return ortavin_minimal_approach(w, NAN, 0.9, 0.99, &approach); },
        [&] { return ortavin_multiple_step(w, 2, 21, 0.8, 0.9, ORTAVIN_SUMMATION_WALK, &sums); },
        [&] { return ortavin_multiple_step(w, 2, 32, 0.8, 0.9, ORTAVIN_SUMMATION_CHOSEN, &sums); },
        [&] { return ortavin_multiple_step(w, 0, 3, 0.8, 0.9, ORTAVIN_SUMMATION_CHOSEN, &sums); },
        [&] { return ortavin_multiple_step(w, 2, 3, 0.8, 1.1, ORTAVIN_SUMMATION_WALK, &sums); },
        [&] { return ortavin_plan_at(w, -0.5, 0.9, &plan); },
        [&] { return ortavin_lower_limits_of(0, 40, 0.95, &limits); },
        [&] { return ortavin_lower_limits_of(41, 40, 0.95, &limits); },
        [&] { return ortavin_lower_limits_of(10, 40, 2, &limits); },
    };
    // EXPECT rather than ASSERT, so one accepted call does not hide the others; the index in the
    // message tells which it was.
    for (std::size_t i = 0; i < sizeof calls / sizeof calls[0]; i++)
        EXPECT_EQ(calls[i](), ORTAVIN_OUT_OF_RANGE) << "call " << i;
    // Checked after all the calls, with one field standing for each result struct.
    EXPECT_EQ(value, untouched);
    EXPECT_EQ(sums.het_expected_replicates, untouched);
    EXPECT_EQ(plan.approach.m, 7);
    EXPECT_EQ(approach.m, 7);
    EXPECT_EQ(limits.jeffreys, untouched);
    EXPECT_STREQ(ortavin_status_text(ORTAVIN_NO_MEMORY), "Cannot allocate memory");
}

} // namespace
