// The two quantiles at a confidence level: their domain and ends, the beta
// quantile as the inverse of the distribution function in either half of the
// levels, and the normal quantile's sign and far tails. The nearest doubles:
// square roots, which IEEE arithmetic rounds correctly, found as roots from
// starts off in their last bits; and the beta and normal quantiles the same
// from every start near them, also where the exact quantile lies within far
// less than a unit in the last place of a midpoint between two doubles (the
// level formed in 166-bit numbers at such a midpoint), and the beta quantile
// at a probability of either half.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/erf.hpp>

#include "stats/beta_quantile.h"
#include "stats/nearest_root.h"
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

// Starts off the root in their last bits, as another platform's library gives them.
const double START_ERRORS[] = {0, 0x1p-31, -0x1p-31, 0x1p-40, -0x1p-44, 0x1p-50, -0x1p-52};

// The midpoint above x, between x and the next double.
reference_real midpoint_above(double x)
{
    return (reference_real(x) + std::nextafter(x, 2 * x)) / 2;
}

TEST(NearestRoot, SquareRootsFromStartsOffInTheirLastBits)
{
    // 1 + (2k + 1) 2^-52 has its root 2^-107 (2k + 1)^2 below the midpoint
    // 1 + (2k + 1) 2^-53, and 4 times it the root twice that.
    const double squares[] = {2,   3,   0.5, 1e-300, 1e300, 12345.678, 1 + 0x1p-52, 1 + 3 * 0x1p-52, 1 + 0x1.001p-40,
                              4 + 0x1p-50, 1 - 0x1p-53};
    for (double square : squares)
        for (double error : START_ERRORS) {
            const refining_real wide_square = square;
            const auto step = [&](const refining_real &x) -> std::optional<newton_step> {
                return newton_step{(x * x - wide_square) / (2 * x), 1 / (2 * x)};
            };
            // m^2 of a midpoint m (54 bits) is exact in 113 bits.
            const auto side = [&](const refining_real &m) {
                const refining_real m_squared = m * m;
                return wide_square > m_squared ? 1 : wide_square < m_squared ? -1 : 0;
            };
            const std::optional<double> root = nearest_root(std::sqrt(square) * (1 + error), step, side);
            ASSERT_TRUE(root.has_value()) << square << " " << error;
            EXPECT_EQ(*root, std::sqrt(square)) << square << " " << error;
        }
}

TEST(BetaQuantile, NearestDoubleFromEveryStart)
{
    struct quantile_case {
        double a, b;
        double level; // 0 for the level whose quantile lies at the midpoint above near
        double near;
    };
    const quantile_case cases[] = {
        {0.5, 0.5, 0.95, 0},     {1, 1, 0.3, 0},           {10.5, 30.5, 0.999, 0},    {40.5, 0.5, 1e-6, 0},
        {17, 1218, 0.95, 0},     {1500.5, 1500.5, 0.5, 0}, {8000, 8384, 1 - 1e-12, 0}, {3, 16000, 1e-13, 0},
        {17.5, 1217.5, 0, 0.009}, {2500, 500, 0, 0.83},    {8000.5, 8000.5, 0, 0.5},  {9000, 7000, 0, 0.5627}};
    for (const quantile_case &c : cases) {
        double level = c.level;
        if (level == 0) {
            // I at the midpoint rounds to this level's tail: the exact
            // quantile lies within about 2^-53 / a of its size of the midpoint.
            const reference_real below =
                boost::math::ibeta(reference_real(c.a), reference_real(c.b), midpoint_above(c.near));
            level = (1 - below).convert_to<double>();
        }
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << level);
        const double start = beta_quantile_at_level(c.a, c.b, level);
        const std::optional<double> nearest = nearest_beta_quantile(start, c.a, c.b, level);
        ASSERT_TRUE(nearest.has_value());
        // Off by the error of the smaller of x and 1 - x, as Boost's start is.
        for (double error : START_ERRORS)
            EXPECT_EQ(nearest_beta_quantile(start + error * std::fmin(start, 1 - start), c.a, c.b, level), nearest)
                << error;
        // The exact quantile lies between the midpoints on either side.
        EXPECT_GE(beta_quantile_side(c.a, c.b, level, midpoint_above(std::nextafter(*nearest, 0.0))), 0);
        EXPECT_LE(beta_quantile_side(c.a, c.b, level, midpoint_above(*nearest)), 0);
    }
}

TEST(BetaQuantile, AtAProbabilityTheNearestDouble)
{
    // Probabilities of either half, 1 - p exact above 1/2, as the planner's
    // posteriors take them.
    const double cases[][3] = {{3.5, 40.5, 0.001}, {120, 30, 0.5}, {0.8, 2.2, 0.9},
                               {200.5, 19.5, 0.3}, {9000, 12, 1e-9}, {2, 5000, 0.99}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2]);
        const double x = beta_quantile_at_probability(c[0], c[1], c[2]);
        const reference_real below = boost::math::ibeta(reference_real(c[0]), reference_real(c[1]),
                                                        midpoint_above(std::nextafter(x, 0.0)));
        const reference_real above = boost::math::ibeta(reference_real(c[0]), reference_real(c[1]), midpoint_above(x));
        EXPECT_LE(below, reference_real(c[2]));
        EXPECT_GE(above, reference_real(c[2]));
    }
    EXPECT_EQ(beta_quantile_at_probability(2, 3, 0), 0.0);
    EXPECT_EQ(beta_quantile_at_probability(2, 3, 1), 1.0);
    EXPECT_TRUE(std::isnan(beta_quantile_at_probability(2, 3, 1.5)));
}

TEST(NormalQuantile, NearestDoubleFromEveryStart)
{
    // Levels given, and levels Phi(m) at the midpoint m above |z| (-m for a
    // negative z, whose level is the lower tail itself), formed in 166-bit
    // numbers: within 2^-53 / z^2 of its size of the exact quantile.
    const double levels[] = {0.95, 0.05, 0.999, 1 - 1e-10, 1e-300, 0.5 + 0x1p-40, 0.3};
    const double near_midpoints[] = {1.6448536269514722, -3.1, -4.75, -8.2, -20.5, 0.1};
    std::vector<double> all(std::begin(levels), std::end(levels));
    for (double z : near_midpoints) {
        const reference_real m = midpoint_above(std::fabs(z));
        const reference_real upper = boost::math::erfc(m / boost::multiprecision::sqrt(reference_real(2))) / 2;
        all.push_back(z > 0 ? (1 - upper).convert_to<double>() : upper.convert_to<double>());
    }
    for (double level : all) {
        SCOPED_TRACE(testing::Message() << level);
        const double nearest = normal_quantile_at_level<double>(level);
        for (double error : START_ERRORS)
            EXPECT_EQ(nearest_normal_quantile(nearest * (1 + error), level), nearest) << error;
        // Q at the midpoints on either side of the magnitude brackets the tail.
        const double magnitude = std::fabs(nearest), tail = level > 0.5 ? 1 - level : level;
        const auto upper_tail = [](const reference_real &z) {
            return boost::math::erfc(z / boost::multiprecision::sqrt(reference_real(2))) / 2;
        };
        EXPECT_GE(upper_tail(midpoint_above(std::nextafter(magnitude, 0.0))), tail);
        EXPECT_LE(upper_tail(midpoint_above(magnitude)), tail);
    }
}

} // namespace
