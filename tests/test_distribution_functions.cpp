// The distribution functions: log-gamma's own error, the beta density's domain, the
// incomplete beta function at its ends and at the point where it changes form,
// the beta quantile as its inverse, and the normal critical value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "stats/distribution_functions.h"
#include "tests/double_bits.h"

namespace {

TEST(LogGamma, CarriesTheApproximationsOwnError)
{
    // Not 0: the 12-digit scale factor and the six-term series leave these errors.
    EXPECT_NEAR(log_gamma(1), -3.41e-11, 0.01e-11);
    EXPECT_NEAR(log_gamma(2), -7.82e-11, 0.01e-11);
    for (double v : {0.3, 0.5, 1.5, 10.5, 31.0, 100.5, 30000.0})
        EXPECT_NEAR(log_gamma(v), std::lgamma(v), 2e-10 * std::fmax(1, std::fabs(std::lgamma(v)))) << v;
    EXPECT_NEAR(log_beta(2, 3), std::log(1.0 / 12), 1e-9);
}

TEST(BetaDensity, DomainAndValue)
{
    EXPECT_EQ(beta_density(0.5, -0.5, 2), -1.0);
    EXPECT_EQ(beta_density(0.5, 2, -0.5), -1.0);
    EXPECT_EQ(beta_density(-0.1, 2, 2), -1.0);
    EXPECT_EQ(beta_density(1.5, 2, 2), -1.0);
    // Zero shapes pass the test (whatever the logarithms then give).
    EXPECT_NE(beta_density(0.5, 0, 0), -1.0);
    EXPECT_NEAR(beta_density(0.4, 2, 3), 12 * 0.4 * 0.6 * 0.6, 1e-9);
    EXPECT_EQ(beta_density(0, 2, 3), 0.0);
}

TEST(IncompleteBeta, ExactAtBothEnds)
{
    const double shapes[][2] = {{0.5, 0.5}, {1, 1}, {2, 3}, {10.5, 30.5}, {40, 1}, {0.3, 7}};
    for (const auto &s : shapes) {
        EXPECT_EQ(incomplete_beta(0, s[0], s[1]), 0.0) << s[0] << " " << s[1];
        EXPECT_EQ(incomplete_beta(1, s[0], s[1]), 1.0) << s[0] << " " << s[1];
    }
    EXPECT_EQ(beta_continued_fraction(0, 2, 3), 1.0);
}

TEST(IncompleteBeta, ChangesToTheComplementAtTheSwitchPoint)
{
    // At x = (a + 1) / ((a + b) + 2) the complementary form is used, just below
    // it the direct one. The two forms differ in the last digits at these shapes.
    const double shapes[][2] = {{2, 3}, {10.5, 30.5}, {40, 1}, {1, 40}};
    for (const auto &s : shapes) {
        double a = s[0], b = s[1];
        auto direct = [&](double x) {
            double front = std::exp(((log_gamma(a + b) - log_gamma(a)) - log_gamma(b)) +
                                    a * std::log(x) + b * std::log(1 - x));
            return front * beta_continued_fraction(x, a, b) / a;
        };
        auto complement = [&](double x) {
            double front = std::exp(((log_gamma(a + b) - log_gamma(a)) - log_gamma(b)) +
                                    a * std::log(x) + b * std::log(1 - x));
            return 1 - front * beta_continued_fraction(1 - x, b, a) / b;
        };
        double at = (a + 1) / ((a + b) + 2);
        double below = std::nextafter(at, 0.0);
        ASSERT_NE(bits_of(direct(at)), bits_of(complement(at))) << a << " " << b;
        EXPECT_EQ(bits_of(incomplete_beta(at, a, b)), bits_of(complement(at))) << a << " " << b;
        EXPECT_EQ(bits_of(incomplete_beta(below, a, b)), bits_of(direct(below))) << a << " " << b;
    }
}

TEST(IncompleteBeta, AgreesWithClosedForms)
{
    // I_x(1, b) = 1 - (1 - x)^b and I_x(a, 1) = x^a.
    for (double x : {0.01, 0.2, 0.5, 0.8, 0.99}) {
        EXPECT_NEAR(incomplete_beta(x, 1, 5), 1 - std::pow(1 - x, 5), 1e-8) << x;
        EXPECT_NEAR(incomplete_beta(x, 3.5, 1), std::pow(x, 3.5), 1e-8) << x;
    }
}

TEST(BetaQuantile, Domain)
{
    EXPECT_EQ(beta_quantile(0.5, -1, 2), -1.0);
    EXPECT_EQ(beta_quantile(0.5, 2, -1), -1.0);
    EXPECT_EQ(beta_quantile(-0.1, 2, 2), -1.0);
    EXPECT_EQ(beta_quantile(1.5, 2, 2), -1.0);
    EXPECT_NE(beta_quantile(0.5, 0, 2), -1.0);
    EXPECT_NE(beta_quantile(0.5, 2, 0), -1.0);
}

TEST(BetaQuantile, InvertsTheIncompleteBetaFunction)
{
    const double shapes[][2] = {{0.5, 0.5}, {1, 1},     {2, 2},     {10.5, 30.5}, {40.5, 0.5}, {1, 40},
                                {0.3, 5},   {50, 51},   {100.5, 0.5}, {31, 1},    {1.5, 39.5}, {5, 0.7}};
    const double probabilities[] = {1e-10, 1e-6, 0.01, 0.05, 0.3, 0.5, 0.7, 0.95, 0.999};
    for (const auto &s : shapes)
        for (double p : probabilities) {
            double q = beta_quantile(p, s[0], s[1]);
            EXPECT_GT(q, 0.0) << s[0] << " " << s[1] << " " << p;
            EXPECT_LT(q, 1.0) << s[0] << " " << s[1] << " " << p;
            EXPECT_NEAR(incomplete_beta(q, s[0], s[1]), p, 1e-8 * std::fmin(p, 1 - p))
                << s[0] << " " << s[1] << " " << p;
        }
}

TEST(BetaQuantile, MedianAndUpperHalf)
{
    // The start point 0.5 converges in the first step; the result is that step's point.
    EXPECT_NEAR(beta_quantile(0.5, 2, 2), 0.5, 1e-11);
    EXPECT_NE(beta_quantile(0.5, 2, 2), 0.5);
    // Above 0.5 the quantile is the reflection of the lower one of the exchanged shapes.
    for (double p : {0.5000001, 0.7, 0.95})
        EXPECT_NEAR(beta_quantile(p, 10.5, 30.5), 1 - beta_quantile(1 - p, 30.5, 10.5), 1e-9) << p;
}

TEST(BetaQuantile, ProbabilitiesZeroAndOne)
{
    // A first shape well above 1: the point falls tenfold per step until the
    // step is small enough; a tiny positive number (or its reflection, 1).
    double low = beta_quantile(0, 1.5, 3);
    EXPECT_GT(low, 0.0);
    EXPECT_LT(low, 1e-100);
    EXPECT_EQ(beta_quantile(1, 3, 1.5), 1.0);
    // A first shape of 1: the point reaches exactly 0, which is then the quantile.
    EXPECT_EQ(beta_quantile(0, 1, 40), 0.0);
    EXPECT_EQ(beta_quantile(1, 40, 1), 1.0);
    EXPECT_EQ(beta_quantile(0, 0.5, 3), 0.0);
}

TEST(NormalQuantile, CentreSymmetryAndTail)
{
    EXPECT_EQ(normal_quantile(0.5), 0.0);
    for (double p : {1e-6, 0.01, 0.05, 0.2, 0.4})
        EXPECT_NEAR(normal_quantile(p), normal_quantile(1 - p), 1e-11 * normal_quantile(p)) << p;
    EXPECT_NEAR(normal_quantile(0.05), 1.6448536, 1e-6);
    EXPECT_NEAR(normal_quantile(0.025), 1.9599640, 1e-6);
    // Far in the tail the formula departs from the exact 6.36.
    EXPECT_NEAR(normal_quantile(1e-10), 11.0117, 1e-4);
}

} // namespace
