// The portable exponential and logarithm against the correctly rounded ones,
// over the whole range of doubles, and at their edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "numerics/portable_exp_log.h"
#include "numerics/rounded_exp_log.h"

namespace {

// How many doubles lie between a and b.
double ulps_apart(double a, double b)
{
    // Equal values leave early, since two equal infinities would give inf - inf, a NaN, below.
    if (a == b)
        return 0;
    // The unit is the gap from |b| to the next double above it, so b is the reference value: at b
    // = 1 it is 2^-52.
    return std::fabs(a - b) / (std::nextafter(std::fabs(b), INFINITY) - std::fabs(b));
}

TEST(PortableExpLog, WithinTwoUnitsInTheLastPlace)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-1000, 1000), argument(-745, 709.7), near_one(-1e-3, 1e-3);
    double worst_log = 0, worst_exp = 0;
    for (int i = 0; i < 20000; i++) {
        const double x = std::pow(2.0, exponent(random)) * (1 + 0.5 * (i % 7) / 7.0);
        const double y = i % 2 ? argument(random) : near_one(random);
        // Near 1 the logarithm is close to 0 and its units are tiny, so a small absolute error
        // counts as many of them.
        const double z = 1 + near_one(random);
        worst_log = std::max({worst_log, ulps_apart(portable_log(x), rounded_log(x)),
                              ulps_apart(portable_log(z), rounded_log(z))});
        // Results up to 1e-300 (y below about -690.8) are left out: subnormal ones carry fewer
        // bits.
        if (rounded_exp(y) > 1e-300)
            worst_exp = std::max(worst_exp, ulps_apart(portable_exp(y), rounded_exp(y)));
    }
    EXPECT_LE(worst_log, 2.0);
    EXPECT_LE(worst_exp, 2.0);
}

TEST(PortableExpLog, Edges)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(portable_log(1.0), 0.0);
    EXPECT_EQ(portable_log(0.0), -inf);
    EXPECT_EQ(portable_log(inf), inf);
    EXPECT_TRUE(std::isnan(portable_log(-1.0)));
    EXPECT_TRUE(std::isnan(portable_log(std::nan(""))));
    // The smallest subnormal is 2^-1074, and -1074 * ln 2 is about -744.44.
    EXPECT_NEAR(portable_log(std::numeric_limits<double>::denorm_min()), -744.44007192138126, 1e-12);
    EXPECT_EQ(portable_exp(0.0), 1.0);
    EXPECT_EQ(portable_exp(-inf), 0.0);
    EXPECT_EQ(portable_exp(inf), inf);
    // The largest finite double is about e^709.78, so 710 overflows.
    EXPECT_EQ(portable_exp(710.0), inf);
    // The result is subnormal, and must not be flushed to zero.
    EXPECT_GT(portable_exp(-744.0), 0.0);
    EXPECT_TRUE(std::isnan(portable_exp(std::nan(""))));
}

} // namespace
