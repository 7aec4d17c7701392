// The five lower-limit methods away from the report: their domain, the ends
// of the level, levels below 1/2, the closed forms at x = 0 and x = n, and
// Clopper-Pearson held against the binomial tail summed here term by term.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "stats/lower_confidence_limits.h"
#include "stats/normal_quantile.h"

namespace {

using limit_method = double (*)(std::int32_t, std::int32_t, double);
struct named_method {
    const char *name;
    limit_method limit;
};
const named_method METHODS[] = {{"Jeffreys", lower_limit_jeffreys},
                                {"Wald", lower_limit_wald},
                                {"score", lower_limit_score},
                                {"second order", lower_limit_second_order},
                                {"Clopper-Pearson", lower_limit_clopper_pearson}};

TEST(LowerLimitMethods, OutsideTheDomainGiveNan)
{
    struct {
        std::int32_t x, n;
        double level;
    } const outside[] = {{10, 40, -0.5}, {10, 40, 1.5}, {10, 40, NAN}, {41, 40, 0.95}, {-1, 40, 0.95}, {0, 0, 0.95}};
    for (const named_method &method : METHODS)
        for (const auto &c : outside)
            EXPECT_TRUE(std::isnan(method.limit(c.x, c.n, c.level))) << method.name << " " << c.x << " " << c.level;
}

TEST(LowerLimitMethods, EndsOfTheLevel)
{
    // Level 1: the whole interval. Level 0: the upper end, where there is one.
    for (const named_method &method : METHODS)
        for (std::int32_t x : {0, 10, 40})
            EXPECT_EQ(method.limit(x, 40, 1), 0.0) << method.name << " " << x;
    struct {
        std::int32_t x;
        double jeffreys, wald, score, clopper_pearson;
    } const at_zero[] = {{0, 1, 0, 1, 0}, {10, 1, 1, 1, 1}, {40, 1, 1, 1, 1}};
    for (const auto &c : at_zero) {
        EXPECT_EQ(lower_limit_jeffreys(c.x, 40, 0), c.jeffreys) << c.x;
        EXPECT_EQ(lower_limit_wald(c.x, 40, 0), c.wald) << c.x;
        EXPECT_EQ(lower_limit_score(c.x, 40, 0), c.score) << c.x;
        EXPECT_TRUE(std::isnan(lower_limit_second_order(c.x, 40, 0))) << c.x;
        EXPECT_EQ(lower_limit_clopper_pearson(c.x, 40, 0), c.clopper_pearson) << c.x;
    }
}

TEST(LowerLimitMethods, BelowOneHalfTheLimitLiesAboveTheEstimate)
{
    // At 1/2 the Wald and score limits are the estimate itself; each method's
    // limit falls as the level rises, crossing the estimate near 1/2.
    EXPECT_EQ(lower_limit_wald(119, 133, 0.5), 119.0 / 133);
    EXPECT_EQ(lower_limit_score(119, 133, 0.5), 119.0 / 133);
    for (const named_method &method : METHODS) {
        double previous = 1;
        for (double level : {1e-9, 0.1, 0.25, 0.4, 0.6, 0.75, 0.9, 0.99, 1 - 1e-9}) {
            const double limit = method.limit(119, 133, level);
            EXPECT_LE(limit, previous) << method.name << " " << level;
            if (level < 0.4) {
                EXPECT_GT(limit, 119.0 / 133) << method.name << " " << level;
            }
            if (level > 0.6) {
                EXPECT_LT(limit, 119.0 / 133) << method.name << " " << level;
            }
            previous = limit;
        }
    }
}

TEST(LowerLimitMethods, ClosedFormsAtNoAndAllSuccesses)
{
    for (std::int32_t n : {31, 40, 100, 2147483647})
        for (double level : {0.99, 0.95, 0.7, 0.3}) {
            const double z = normal_quantile_at_level<double>(level);
            EXPECT_EQ(lower_limit_wald(n, n, level), 1.0);
            // Above one half the score limit is n / (n + z^2), below it 1.
            EXPECT_NEAR(lower_limit_score(n, n, level), level > 0.5 ? n / (n + z * z) : 1.0, 1e-14);
            EXPECT_NEAR(lower_limit_clopper_pearson(n, n, level), std::pow(1 - level, 1.0 / n), 1e-14);
            EXPECT_EQ(lower_limit_clopper_pearson(0, n, level), 0.0);
            EXPECT_EQ(lower_limit_wald(0, n, level), 0.0);
        }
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

TEST(ClopperPearsonLimit, LeavesOneMinusTheLevelInTheUpperTail)
{
    struct {
        std::int32_t n, x;
        double level;
    } const cases[] = {{50, 40, 0.95}, {40, 40, 0.95}, {31, 1, 0.9},  {100, 50, 0.99},
                       {40, 10, 0.7},  {40, 10, 0.3},  {500, 3, 0.95}, {1000, 999, 0.999}};
    for (const auto &c : cases) {
        const double limit = lower_limit_clopper_pearson(c.x, c.n, c.level);
        EXPECT_NEAR(binomial_upper_tail(c.x, c.n, limit), 1 - c.level, 1e-9 * (1 - c.level))
            << c.n << " " << c.x << " " << c.level;
    }
}

} // namespace
