// The five lower limits held against references of higher precision over
// random (x, n, level): n up to 2^31 - 1, x anywhere in 1..n and near both
// ends, levels spread over [0, 1], below one half, and within 1e-12 of both
// ends. Every printed five-decimal text must be the exact limit's.
//
// The closed formulas are evaluated in MPFR at 160 bits with z refined from
// the double by Newton's steps on MPFR's erfc, whose nearest double the normal
// quantile in doubles must be; the formulas' doubles must lie within
// 2^-46 of the larger of the formula's two terms (the measured worst is
// 29 * 2^-52, the second order's; Wald's 3.4 * 2^-52). For the beta quantiles the printed value d is right when the
// exact quantile lies between d - 0.000005 and d + 0.000005, that is when the
// distribution function at those two points brackets 1 - level: decided by
// Boost.Math in long double where that is clear by a wide margin, else in
// 50-digit binary floating point. Where a + b <= 2^14 a beta quantile is the
// double nearest the exact one: the exact quantile lies between the midpoints
// to the doubles on either side.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <boost/math/special_functions/beta.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "numerics/multiprecision.h"
#include "stats/lower_confidence_limits.h"
#include "stats/normal_quantile.h"

namespace {

struct limit_case {
    std::int32_t x, n;
    double level;
};

limit_case random_case(std::mt19937_64 &random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    const double largest = 2147483647;
    const std::int32_t n = std::int32_t(std::fmin(largest, std::floor(std::exp(unit(random) * std::log(largest)))));
    std::int32_t x;
    const double where = unit(random);
    if (where < 0.6)
        x = 1 + std::int32_t(std::floor(unit(random) * n));
    else if (where < 0.8)
        x = 1 + std::int32_t(std::floor(unit(random) * std::fmin(n, 10)));
    else
        x = n - std::int32_t(std::floor(unit(random) * std::fmin(n, 10)));
    if (x > n)
        x = n;
    double level;
    const double kind = unit(random);
    if (kind < 0.35)
        level = unit(random);
    else if (kind < 0.55)
        level = 0.5 * unit(random);
    else if (kind < 0.65)
        level = 1 - 1e-12 * unit(random);
    else if (kind < 0.75)
        level = 1e-12 * unit(random);
    else if (kind < 0.8)
        level = unit(random) < 0.5 ? 0 : 1;
    else
        level = 0.9 + 0.0999 * unit(random);
    return {x, n, level};
}

std::string five_decimals(double value)
{
    char text[400];
    std::snprintf(text, sizeof text, "%0.5f", value);
    return text;
}

// The closed formulas at 160 bits.
class mpfr_closed_forms {
  public:
    mpfr_closed_forms()
    {
        for (mpfr_t *v : {&z_, &t_, &u_, &w_, &p_, &result_})
            mpfr_init2(*v, 160);
    }
    ~mpfr_closed_forms()
    {
        for (mpfr_t *v : {&z_, &t_, &u_, &w_, &p_, &result_})
            mpfr_clear(*v);
    }
    mpfr_closed_forms(const mpfr_closed_forms &) = delete;
    mpfr_closed_forms &operator=(const mpfr_closed_forms &) = delete;

    // z with Phi(z) = level, from a start within a few units in the last place.
    void set_normal_quantile(double level, double start)
    {
        // Phi(z) = erfc(-z / sqrt 2) / 2; Newton: z -= (Phi(z) - level) / phi(z).
        mpfr_set_d(z_, start, MPFR_RNDN);
        for (int step = 0; step < 3; step++) {
            mpfr_sqrt_ui(t_, 2, MPFR_RNDN);
            mpfr_div(t_, z_, t_, MPFR_RNDN);
            mpfr_neg(t_, t_, MPFR_RNDN);
            mpfr_erfc(u_, t_, MPFR_RNDN);
            mpfr_div_ui(u_, u_, 2, MPFR_RNDN);
            mpfr_sub_d(u_, u_, level, MPFR_RNDN); // Phi(z) - level
            mpfr_sqr(w_, z_, MPFR_RNDN);
            mpfr_div_si(w_, w_, -2, MPFR_RNDN);
            mpfr_exp(w_, w_, MPFR_RNDN);
            mpfr_const_pi(t_, MPFR_RNDN);
            mpfr_mul_ui(t_, t_, 2, MPFR_RNDN);
            mpfr_sqrt(t_, t_, MPFR_RNDN);
            mpfr_div(w_, w_, t_, MPFR_RNDN); // phi(z)
            mpfr_div(u_, u_, w_, MPFR_RNDN);
            mpfr_sub(z_, z_, u_, MPFR_RNDN);
        }
    }

    // z rounded once to a double.
    double normal_quantile() const { return mpfr_get_d(z_, MPFR_RNDN); }

    // The limit of form 0 (Wald), 1 (score) or 2 (second order), clamped to [0, 1];
    // largest_term gets the size of the largest term the formula subtracts.
    double limit(int form, std::int32_t x, std::int32_t n, double &largest_term)
    {
        mpfr_set_si(p_, x, MPFR_RNDN);
        mpfr_div_si(p_, p_, n, MPFR_RNDN);
        mpfr_t q, z2, centre, spread;
        for (mpfr_t *v : {&q, &z2, &centre, &spread})
            mpfr_init2(*v, 160);
        mpfr_ui_sub(q, 1, p_, MPFR_RNDN);
        mpfr_mul(q, q, p_, MPFR_RNDN); // p (1 - p)
        mpfr_sqr(z2, z_, MPFR_RNDN);
        mpfr_set_si(w_, n, MPFR_RNDN);
        mpfr_sqrt(w_, w_, MPFR_RNDN); // sqrt(n)
        if (form == 0) {
            mpfr_set(centre, p_, MPFR_RNDN);
            mpfr_div_si(spread, q, n, MPFR_RNDN);
            mpfr_sqrt(spread, spread, MPFR_RNDN);
            mpfr_mul(spread, spread, z_, MPFR_RNDN);
        } else if (form == 1) {
            mpfr_add_si(t_, z2, n, MPFR_RNDN); // n + z^2
            mpfr_div_ui(centre, z2, 2, MPFR_RNDN);
            mpfr_add_si(centre, centre, x, MPFR_RNDN);
            mpfr_div(centre, centre, t_, MPFR_RNDN);
            mpfr_div_ui(spread, z2, 4, MPFR_RNDN);
            mpfr_div_si(spread, spread, n, MPFR_RNDN);
            mpfr_add(spread, spread, q, MPFR_RNDN);
            mpfr_sqrt(spread, spread, MPFR_RNDN);
            mpfr_mul(spread, spread, w_, MPFR_RNDN);
            mpfr_mul(spread, spread, z_, MPFR_RNDN);
            mpfr_div(spread, spread, t_, MPFR_RNDN);
        } else {
            mpfr_div_ui(t_, z2, 3, MPFR_RNDN);
            mpfr_set_ui(u_, 1, MPFR_RNDN);
            mpfr_div_ui(u_, u_, 6, MPFR_RNDN);
            mpfr_add(t_, t_, u_, MPFR_RNDN); // s
            mpfr_add_si(centre, t_, x, MPFR_RNDN);
            mpfr_mul_ui(u_, t_, 2, MPFR_RNDN);
            mpfr_add_si(u_, u_, n, MPFR_RNDN);
            mpfr_div(centre, centre, u_, MPFR_RNDN);
            // g1 q + g2 = (-(13 z^2 + 17) q + z^2 + 7/2) / 18
            mpfr_mul_ui(u_, z2, 13, MPFR_RNDN);
            mpfr_add_ui(u_, u_, 17, MPFR_RNDN);
            mpfr_mul(u_, u_, q, MPFR_RNDN);
            mpfr_sub(u_, z2, u_, MPFR_RNDN);
            mpfr_add_d(u_, u_, 3.5, MPFR_RNDN);
            mpfr_div_ui(u_, u_, 18, MPFR_RNDN);
            mpfr_div_si(u_, u_, n, MPFR_RNDN);
            mpfr_add(spread, q, u_, MPFR_RNDN);
            mpfr_sqrt(spread, spread, MPFR_RNDN);
            mpfr_div(spread, spread, w_, MPFR_RNDN);
            mpfr_mul(spread, spread, z_, MPFR_RNDN);
        }
        largest_term = std::fmax(std::fabs(mpfr_get_d(centre, MPFR_RNDN)), std::fabs(mpfr_get_d(spread, MPFR_RNDN)));
        mpfr_sub(result_, centre, spread, MPFR_RNDN);
        if (mpfr_cmp_ui(result_, 0) < 0)
            mpfr_set_ui(result_, 0, MPFR_RNDN);
        if (mpfr_cmp_ui(result_, 1) > 0)
            mpfr_set_ui(result_, 1, MPFR_RNDN);
        for (mpfr_t *v : {&q, &z2, &centre, &spread})
            mpfr_clear(*v);
        return mpfr_get_d(result_, MPFR_RNDN);
    }

    // The printed text of the reference limit, from its exact binary value.
    std::string printed()
    {
        char text[400];
        mpfr_snprintf(text, sizeof text, "%.5Rf", result_);
        return text;
    }

  private:
    mpfr_t z_, t_, u_, w_, p_, result_;
};

using limit_function = double (*)(std::int32_t, std::int32_t, double);

TEST(LimitDigits, ClosedFormsAgainstMpfr)
{
    mpfr_closed_forms reference;
    const limit_function forms[] = {lower_limit_wald, lower_limit_score, lower_limit_second_order};
    std::mt19937_64 random(20270104);
    int wrong_digits = 0, beyond_bound = 0, beyond_ulp = 0, wrong_quantiles = 0;
    for (int i = 0; i < 100000; i++) {
        const limit_case c = random_case(random);
        if (c.level == 0 || c.level == 1)
            continue; // the ends are the definitions, held in test_limit_methods
        const double z0 = std::sqrt(2.0) * -boost::math::erfc_inv(2 * c.level);
        reference.set_normal_quantile(c.level, std::isfinite(z0) ? z0 : 0);
        if (normal_quantile_at_level<double>(c.level) != reference.normal_quantile()) {
            wrong_quantiles++;
            ADD_FAILURE() << "normal quantile at " << c.level;
        }
        for (int form = 0; form < 3; form++) {
            const double limit = forms[form](c.x, c.n, c.level);
            double largest_term = 0;
            const double exact = reference.limit(form, c.x, c.n, largest_term);
            if (std::isnan(exact) || std::isnan(limit)) {
                EXPECT_EQ(std::isnan(exact), std::isnan(limit)) << form << " " << c.x << " " << c.n << " " << c.level;
                continue;
            }
            if (five_decimals(limit) != reference.printed()) {
                wrong_digits++;
                ADD_FAILURE() << form << " " << c.x << " " << c.n << " " << c.level << ": " << five_decimals(limit)
                              << " for " << reference.printed();
            }
            if (std::fabs(limit - exact) > 0x1p-46 * largest_term)
                beyond_bound++;
            // Within one unit in the last place of the exact limit's double.
            if (std::fabs(limit - exact) > std::fmax(std::nextafter(exact, 2.0) - exact, 0x1p-1074)) {
                beyond_ulp++;
                ADD_FAILURE() << form << " " << c.x << " " << c.n << " " << c.level << ": " << limit << " for "
                              << exact;
            }
        }
    }
    EXPECT_EQ(wrong_digits, 0);
    EXPECT_EQ(beyond_bound, 0);
    EXPECT_EQ(beyond_ulp, 0);
    EXPECT_EQ(wrong_quantiles, 0);
}

// Which side of the point the exact quantile lies on: -1 below, 1 above, 0
// when even 50 digits cannot tell.
int quantile_side(double a, double b, double level, double point)
{
    using boost::multiprecision::cpp_bin_float_50;
    const long double la = a, lb = b, lpoint = point;
    const long double tail = level >= 0.5 ? 1 - (long double)(level) : (long double)(level);
    const long double value = level >= 0.5 ? boost::math::ibeta(la, lb, lpoint) : boost::math::ibetac(la, lb, lpoint);
    // Below the point when F(point) > 1 - level, i.e. when the upper tail < level.
    if (std::fabs(value - tail) > 1e-7L * tail)
        return level >= 0.5 ? (value > tail ? -1 : 1) : (value < tail ? -1 : 1);
    const cpp_bin_float_50 pa = a, pb = b, pp = point, pt = level >= 0.5 ? 1 - cpp_bin_float_50(level) : level;
    const cpp_bin_float_50 wide = level >= 0.5 ? boost::math::ibeta(pa, pb, pp) : boost::math::ibetac(pa, pb, pp);
    if (wide == pt)
        return 0;
    return level >= 0.5 ? (wide > pt ? -1 : 1) : (wide < pt ? -1 : 1);
}

// The shapes and the limit of the Jeffreys (method 0) or the Clopper-Pearson
// (method 1) quantile.
struct beta_limit {
    double a, b, limit;
};

beta_limit beta_limit_of(int method, const limit_case &c)
{
    if (method == 0)
        return {c.x + 0.5, c.n - c.x + 0.5, lower_limit_jeffreys(c.x, c.n, c.level)};
    return {double(c.x), c.n - c.x + 1.0, lower_limit_clopper_pearson(c.x, c.n, c.level)};
}

TEST(LimitDigits, BetaQuantilesBracketTheirPrintedDigits)
{
    std::mt19937_64 random(20270105);
    int wrong_digits = 0;
    for (int i = 0; i < 100000; i++) {
        const limit_case c = random_case(random);
        if (c.level == 0 || c.level == 1)
            continue;
        for (int method = 0; method < 2; method++) {
            const auto [a, b, limit] = beta_limit_of(method, c);
            const double printed = std::stod(five_decimals(limit));
            // The exact value shows these digits when it lies above the lower
            // boundary and below the upper one.
            const double low = printed - 0.000005, high = printed + 0.000005;
            const bool above_low = low <= 0 || quantile_side(a, b, c.level, low) >= 0;
            const bool below_high = high >= 1 || quantile_side(a, b, c.level, high) <= 0;
            if (!above_low || !below_high) {
                wrong_digits++;
                ADD_FAILURE() << (method == 0 ? "Jeffreys " : "Clopper-Pearson ") << c.x << " " << c.n << " "
                              << c.level << ": " << five_decimals(limit);
            }
        }
    }
    EXPECT_EQ(wrong_digits, 0);
}

TEST(LimitDigits, RefinedBetaQuantilesAreTheNearestDoubles)
{
    std::mt19937_64 random(20270106);
    std::uniform_real_distribution<double> unit(0, 1);
    int beyond_half_ulp = 0;
    for (int i = 0; i < 2000; i++) {
        limit_case c = random_case(random);
        c.n = std::int32_t(std::floor(std::exp(unit(random) * std::log(16383.0))));
        c.x = std::min(c.n, 1 + std::int32_t(std::floor(unit(random) * c.n)));
        if (c.level == 0 || c.level == 1)
            continue;
        for (int method = 0; method < 2; method++) {
            const auto [a, b, limit] = beta_limit_of(method, c);
            if (!(limit > 0x1p-1000 && limit < 1))
                continue;
            // The midpoints to the neighbouring doubles, formed in 50 digits.
            using boost::multiprecision::cpp_bin_float_50;
            const cpp_bin_float_50 low = (cpp_bin_float_50(limit) + std::nextafter(limit, 0.0)) / 2,
                                   high = (cpp_bin_float_50(limit) + std::nextafter(limit, 2.0)) / 2;
            const cpp_bin_float_50 pa = a, pb = b;
            const bool low_side = c.level >= 0.5 ? boost::math::ibeta(pa, pb, low) <= 1 - cpp_bin_float_50(c.level)
                                                 : boost::math::ibetac(pa, pb, low) >= cpp_bin_float_50(c.level);
            const bool high_side = c.level >= 0.5 ? boost::math::ibeta(pa, pb, high) >= 1 - cpp_bin_float_50(c.level)
                                                  : boost::math::ibetac(pa, pb, high) <= cpp_bin_float_50(c.level);
            if (!low_side || !high_side) {
                beyond_half_ulp++;
                ADD_FAILURE() << (method == 0 ? "Jeffreys " : "Clopper-Pearson ") << c.x << " " << c.n << " "
                              << c.level << ": " << limit;
            }
        }
    }
    EXPECT_EQ(beyond_half_ulp, 0);
}

} // namespace
