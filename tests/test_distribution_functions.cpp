// The two quantiles at a confidence level: their domain and ends, the beta
// quantile as the inverse of the distribution function in either half of the
// levels, and the normal quantile's sign and far tails.
#include <gtest/gtest.h>

#include <cmath>

#include <boost/math/special_functions/beta.hpp>

#include "stats/beta_quantile.h"
#include "stats/normal_quantile.h"

namespace {

TEST(BetaQuantile, DomainAndEnds)
{
    EXPECT_TRUE(std::isnan(beta_quantile_at_level(0, 2, 0.5)));
    EXPECT_TRUE(std::isnan(beta_quantile_at_level(2, -1, 0.5)));
    EXPECT_TRUE(std::isnan(beta_quantile_at_level(2, 2, -0.1)));
    EXPECT_TRUE(std::isnan(beta_quantile_at_level(2, 2, 1.5)));
    EXPECT_TRUE(std::isnan(beta_quantile_at_level(2, 2, NAN)));
    EXPECT_EQ(beta_quantile_at_level(1.5, 3, 1), 0.0);
    EXPECT_EQ(beta_quantile_at_level(1.5, 3, 0), 1.0);
}

TEST(BetaQuantile, InvertsTheDistributionAtEveryLevel)
{
    const double shapes[][2] = {{0.5, 0.5}, {1, 1},      {10.5, 30.5}, {40.5, 0.5}, {1, 40},
                                {0.5, 3e8}, {1e9, 1e9}, {2e9, 0.5},   {31, 1},     {1.5, 39.5}};
    const double levels[] = {1 - 1e-12, 0.999, 0.95, 0.5, 0.3, 1e-6, 1e-13};
    for (const auto &s : shapes)
        for (double level : levels) {
            // The quantile lies within 2^-30 of its size of the point where
            // the smaller tail is the level's: the bound its five decimals
            // are settled with.
            const double q = beta_quantile_at_level(s[0], s[1], level);
            const double below = q * (1 - 0x1p-30), above = std::fmin(q * (1 + 0x1p-30), 1.0);
            if (level >= 0.5) {
                EXPECT_LE(boost::math::ibeta(s[0], s[1], below), 1 - level) << s[0] << " " << s[1] << " " << level;
                EXPECT_GE(boost::math::ibeta(s[0], s[1], above), 1 - level) << s[0] << " " << s[1] << " " << level;
            } else {
                EXPECT_GE(boost::math::ibetac(s[0], s[1], below), level) << s[0] << " " << s[1] << " " << level;
                EXPECT_LE(boost::math::ibetac(s[0], s[1], above), level)
                    << s[0] << " " << s[1] << " " << level;
            }
        }
}

TEST(NormalQuantile, SignCentreAndTails)
{
    EXPECT_EQ(normal_quantile_at_level<double>(0.5), 0.0);
    EXPECT_EQ(normal_quantile_at_level<double>(1), INFINITY);
    EXPECT_EQ(normal_quantile_at_level<double>(0), -INFINITY);
    EXPECT_TRUE(std::isnan(normal_quantile_at_level<double>(1.5)));
    EXPECT_NEAR(normal_quantile_at_level<double>(0.95), 1.6448536269514722, 1e-15);
    EXPECT_NEAR(normal_quantile_at_level<double>(0.05), -1.6448536269514722, 1e-15);
    // Both far tails keep their relative accuracy: 1 - 1e-10 as a double
    // (a tail of 1.0000000827e-10), and 1e-300.
    EXPECT_NEAR(normal_quantile_at_level<double>(1 - 1e-10), 6.3613408896974219, 1e-14);
    EXPECT_NEAR(normal_quantile_at_level<double>(1e-300), -37.047096299361199, 1e-12);
}

} // namespace
