// Correct-call probabilities: their fixed points, their domain, and the
// tabulated forms against the term-by-term reference forms, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "model/correct_call_probabilities.h"
#include "model/model_workspace.h"
#include "model/factorial_table.h"
#include "tests/double_bits.h"
#include "tests/reference/correct_call_reference.h"

namespace {

// The stores of the computations of every test here; the tests run one after another.
model_workspace workspace;

// The ends 0 and 1 bring in powers of zero. The last value is 2^-21, whose high powers leave the
// range of a double: its 52nd power, 2^-1092, is below the smallest subnormal, 2^-1074, and
// becomes 0.
const double PROBABILITIES[] = {0.0, 1.0, 0.5, 0.9, 0.123456789, 0.987654321, 4.76837158203125e-07};

TEST(FactorialTable, FormedAtCompileTimeAsARunTimeLoopFormsIt)
{
    volatile double one = 1; // keeps the loop's products from being formed by the compiler
    double factorial = one;
    EXPECT_EQ(bits_of(factorial_at(0)), bits_of(factorial));
    for (std::int32_t k = 1; k <= 100; k++) {
        // Each product is rounded before the next is formed, so equal bits need the same factors
        // in the same order.
        factorial = k * factorial;
        ASSERT_EQ(bits_of(factorial_at(k)), bits_of(factorial)) << k;
    }
    EXPECT_NEAR(factorial_at(100), 9.33262154439441e157, 1e143);
    // The table ends at 100; past it the answer is -1, which no factorial can be.
    EXPECT_EQ(factorial_at(101), -1.0);
}

TEST(CorrectCallTerms, PowerAndCoefficient)
{
    EXPECT_EQ(power_or_one(0, 0), 1.0);
    // An exponent of 0 gives 1 even for a zero base of either sign, so a term without that factor
    // keeps its value when the base vanishes.
    EXPECT_EQ(power_or_one(-0.0, 0), 1.0);
    EXPECT_EQ(power_or_one(0, 3), 0.0);
    EXPECT_EQ(power_or_one(0.5, 0), 1.0);
    EXPECT_EQ(multinomial_coefficient(4, 1, 2, 1), 12.0);
    EXPECT_LT(multinomial_coefficient(101, 1, 50, 50), 0.0);
}

TEST(CorrectCallProbabilities, TabulatedFormsEqualTermByTermSums)
{
    for (double r : PROBABILITIES)
        for (std::int32_t n = 1; n <= 100; n++)
            for (std::int32_t m = -1; m <= n; m++) {
                // The workspace passes from one r, n and m to the next, so a value wrongly carried
                // over from earlier arguments would show as a differing bit.
                ASSERT_EQ(bits_of(prob_e1_multinomial(workspace, m, n, r)),
                          bits_of(reference_prob_e1_multinomial(m, n, r)))
                    << "n " << n << " m " << m << " r " << r;
                if (m < 0)
                    continue;
                ASSERT_EQ(bits_of(prob_e1_binomial(workspace, m, n, r)), bits_of(reference_prob_e1_binomial(m, n, r)))
                    << "n " << n << " m " << m << " r " << r;
                ASSERT_EQ(bits_of(prob_e2(workspace, m, n, r)), bits_of(reference_prob_e2(m, n, r)))
                    << "n " << n << " m " << m << " r " << r;
            }
}

TEST(CorrectCallProbabilities, SumsFromPreparedPowersEqualTheDirectForm)
{
    for (double r : PROBABILITIES) {
        e1_powers powers;
        // Powers are prepared for n up to 30 while the loop runs to 40, so n = 31 to 40 must agree
        // with the direct form too, as must arguments outside the domain such as n = -1 or m = n +
        // 1.
        prepare_e1_powers(r, 30, powers);
        binomial_powers binomial;
        prepare_binomial_powers(r, 30, binomial);
        for (std::int32_t n = -1; n <= 40; n++)
            for (std::int32_t m = -1; m <= n + 1; m++) {
                ASSERT_EQ(bits_of(prob_e1_multinomial_from_powers(workspace, m, n, powers)),
                          bits_of(prob_e1_multinomial(workspace, m, n, r)))
                    << "n " << n << " m " << m << " r " << r;
                ASSERT_EQ(bits_of(prob_e1_binomial_from_powers(workspace, m, n, binomial)),
                          bits_of(prob_e1_binomial(workspace, m, n, r)))
                    << "n " << n << " m " << m << " r " << r;
                ASSERT_EQ(bits_of(prob_e2_from_powers(workspace, m, n, binomial)), bits_of(prob_e2(workspace, m, n, r)))
                    << "n " << n << " m " << m << " r " << r;
            }
    }
    e1_powers outside;
    prepare_e1_powers(1.5, 10, outside);
    EXPECT_EQ(prob_e1_multinomial_from_powers(workspace, 5, 2, outside), 0.0);
}

TEST(CorrectCallProbabilities, ArgumentsOutsideTheDomainGiveZero)
{
    // first is n and second is m, the reverse of the call's order: {3, 4, 0.9} asks for m = 4 with
    // n = 3.
    struct {
        std::int32_t first, second;
        double r;
    } const outside[] = {{3, 4, 0.9}, {0, 0, 0.9}, {5, 2, -0.1}, {5, 2, 1.5}};
    for (auto c : outside)
        EXPECT_EQ(prob_e1_multinomial(workspace, c.second, c.first, c.r), 0.0);
    EXPECT_EQ(prob_e1_binomial(workspace, 4, 3, 0.9), 0.0);
    EXPECT_EQ(prob_e1_binomial(workspace, 1, 0, 0.9), 0.0);
    EXPECT_EQ(prob_e1_binomial(workspace, 1, 3, 1.5), 0.0);
    // m = 0 is outside the domain of this form, whereas both e1 forms accept it and give 1.
    EXPECT_EQ(prob_e2(workspace, 0, 5, 0.9), 0.0);
    EXPECT_EQ(prob_e2(workspace, 6, 5, 0.9), 0.0);
    EXPECT_EQ(prob_e2(workspace, 1, 5, -0.1), 0.0);
    // NaN is neither below 0 nor above 1; it comes through as NaN, not as the 0 of a refused
    // argument.
    EXPECT_TRUE(std::isnan(prob_e1_multinomial(workspace, 2, 5, NAN)));
}

TEST(CorrectCallProbabilities, CertainAndHopelessReplicates)
{
    for (std::int32_t n = 1; n <= 100; n += 11)
        for (std::int32_t m = 1; m <= n; m += 3) {
            EXPECT_EQ(prob_e1_multinomial(workspace, m, n, 1), 1.0);
            EXPECT_EQ(prob_e1_binomial(workspace, m, n, 0), 0.0);
            EXPECT_EQ(prob_e2(workspace, m, n, 1), 1.0);
            EXPECT_EQ(prob_e2(workspace, m, n, 0), 0.0);
            EXPECT_LE(prob_e1_binomial(workspace, m, n, 0.7), prob_e1_multinomial(workspace, m, n, 0.7) + 1e-12);
        }
    // The binomial form is 0 at r = 0 once m is 1 or more; the multinomial form need not be.
    EXPECT_EQ(prob_e1_multinomial(workspace, 1, 2, 0), 0.5);
    EXPECT_EQ(prob_e1_binomial(workspace, 0, 7, 0), 1.0);
}

TEST(CorrectCallProbabilities, ClosedFormsAtTheEnds)
{
    for (double r : {0.3, 0.5, 0.9}) {
        EXPECT_EQ(prob_e1_binomial(workspace, 1, 1, r), r);
        EXPECT_NEAR(prob_e1_multinomial(workspace, 0, 9, r), 1.0, 1e-12);
        EXPECT_NEAR(prob_e1_binomial(workspace, 6, 6, r), std::pow(r, 6), 1e-15);
        // e2 rises with m where e1 falls: m = 1 needs all six to succeed, m = 6 only one. At r =
        // 0.5 these are 0.015625 and 0.984375.
        EXPECT_NEAR(prob_e2(workspace, 1, 6, r), std::pow(r, 6), 1e-15);
        EXPECT_NEAR(prob_e2(workspace, 6, 6, r), 1 - std::pow(1 - r, 6), 1e-15);
    }
}

} // namespace
