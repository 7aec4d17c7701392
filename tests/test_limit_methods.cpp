// The five lower-limit methods away from the report: the closed formulas'
// domain and clamps, and Clopper-Pearson checked against the binomial tail
// summed here term by term.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "stats/distribution_functions.h"
#include "stats/lower_confidence_limits.h"

namespace {

using limit_method = double (*)(std::int32_t, std::int32_t, double);
// One signature, with successes first, then trials, then the tail probability, lets the tests run
// the same cases through all three.
const limit_method CLOSED_FORMS[] = {lower_limit_wald, lower_limit_score, lower_limit_second_order};

// The -1 cannot be confused with a limit, which lies between 0 and 1. No successes out of 40 is a
// valid input and gives 0, not -1.
TEST(ClosedFormLimits, OutsideTheDomainGiveMinusOneAndNoSuccessesZero)
{
    // Both ends of alpha count as outside, as do x above n, x below 0 and no trials at all.
    struct {
        std::int32_t x, n;
        double alpha;
    } const outside[] = {{10, 40, 0}, {10, 40, 1}, {10, 40, -0.5}, {10, 40, 1.5}, {41, 40, 0.05}, {-1, 40, 0.05},
                         {0, 0, 0.05}};
    for (limit_method method : CLOSED_FORMS) {
        for (const auto &c : outside)
            EXPECT_EQ(method(c.x, c.n, c.alpha), -1.0) << c.x << " " << c.n << " " << c.alpha;
        EXPECT_EQ(method(0, 40, 0.05), 0.0);
    }
    // The clamp at 0: 1/31 = 0.0323, less 1.2816 standard errors of 0.0317, would be about -0.008.
    EXPECT_EQ(lower_limit_wald(1, 31, 0.1), 0.0);
}

TEST(ClosedFormLimits, AllSuccesses)
{
    for (std::int32_t n : {31, 40, 100})
        for (double alpha : {0.01, 0.05, 0.3}) {
            // Only the square of z is used below, so its sign does not matter.
            double z = normal_quantile(alpha);
            // With a proportion of 1 the estimated variance p(1 - p) is 0, so nothing is
            // subtracted and the limit is exactly 1.
            EXPECT_EQ(lower_limit_wald(n, n, alpha), 1.0);
            EXPECT_NEAR(lower_limit_score(n, n, alpha), n / (n + z * z), 1e-14);
        }
}

// The normal quantiles of alpha and 1 - alpha differ only in sign, so a formula that depends on
// the size of z alone gives the same limit for both.
TEST(ClosedFormLimits, TailProbabilityAndItsComplementAgree)
{
    for (limit_method method : CLOSED_FORMS)
        for (double alpha : {0.01, 0.3})
            EXPECT_NEAR(method(10, 40, alpha), method(10, 40, 1 - alpha), 1e-12) << alpha;
}

// P(X >= x) for X ~ Bin(n, p), each term from logarithms of factorials.
double binomial_upper_tail(std::int32_t x, std::int32_t n, double p)
{
    // Factorials above 170! overflow a double, and n goes up to 1000 here, hence the logarithms. p
    // must lie strictly between 0 and 1 for both logarithms to be finite.
    double sum = 0;
    for (std::int32_t k = x; k <= n; k++)
        sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) +
                        k * std::log(p) + (n - k) * std::log1p(-p));
    return sum;
}

TEST(ClopperPearsonLimit, LeavesExactlyAlphaInTheUpperTail)
{
    // Trials come before successes here, the reverse of the order in the closed-form cases.
    struct {
        std::int32_t n, x;
        double alpha;
    } const cases[] = {{50, 40, 0.05}, {40, 40, 0.05}, {31, 1, 0.1}, {100, 50, 0.01},
                       {40, 10, 0.3},  {40, 10, 0.7}, {500, 3, 0.05}, {1000, 999, 0.001}};
    for (const auto &c : cases) {
        // The upper tail at p equals the distribution function of Beta(x, n - x + 1) at p, so its
        // alpha quantile leaves a tail of alpha. For 40 of 50 that is Beta(40, 11).
        double limit = beta_quantile(c.alpha, c.x, c.n - c.x + 1);
        // The tolerance scales with alpha, so the case of 0.001 is checked as strictly as that of
        // 0.7.
        EXPECT_NEAR(binomial_upper_tail(c.x, c.n, limit), c.alpha, 1e-6 * c.alpha)
            << c.n << " " << c.x << " " << c.alpha;
    }
    // With every trial a success the tail is L^n.
    EXPECT_NEAR(beta_quantile(0.05, 40, 1), std::pow(0.05, 1.0 / 40), 1e-9);
}

} // namespace
