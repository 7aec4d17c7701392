// The correctly rounded whole power, exponential and logarithm held against
// MPFR's, rounded to the double grid (subnormals included): the powers over the
// bases and exponents the programs form (0 <= x <= 1, 0 <= k <= 100), the
// exponential and the logarithm over every binade.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "numerics/rounded_exp_log.h"
#include "numerics/whole_power.h"

namespace {

// x^k, e^x and ln x by MPFR, rounded once to a double, a tie to even.
class mpfr_functions {
  public:
    mpfr_functions()
    {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_init2(base_, 53);
        mpfr_init2(power_, 53);
    }
    ~mpfr_functions()
    {
        mpfr_clear(base_);
        mpfr_clear(power_);
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
    mpfr_functions(const mpfr_functions &) = delete;
    mpfr_functions &operator=(const mpfr_functions &) = delete;

    double operator()(double x, std::int32_t k)
    {
        mpfr_set_d(base_, x, MPFR_RNDN);
        int rounding = mpfr_pow_ui(power_, base_, static_cast<unsigned long>(k), MPFR_RNDN);
        mpfr_subnormalize(power_, rounding, MPFR_RNDN);
        return mpfr_get_d(power_, MPFR_RNDN);
    }

    double exp(double x)
    {
        mpfr_set_d(base_, x, MPFR_RNDN);
        mpfr_subnormalize(power_, mpfr_exp(power_, base_, MPFR_RNDN), MPFR_RNDN);
        return mpfr_get_d(power_, MPFR_RNDN);
    }

    double log(double x)
    {
        mpfr_set_d(base_, x, MPFR_RNDN);
        mpfr_subnormalize(power_, mpfr_log(power_, base_, MPFR_RNDN), MPFR_RNDN);
        return mpfr_get_d(power_, MPFR_RNDN);
    }

  private:
    mpfr_t base_, power_;
};

std::uint64_t bits_of(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Bases of every kind the programs meet: uniform in [0, 1], spread over many
// binades down to 1e-300, close to 1, and short binary fractions (whose powers
// are exact, or exactly halfway between two doubles).
std::vector<double> bases(std::size_t count)
{
    std::mt19937_64 random(20261224);
    std::uniform_real_distribution<double> unit(0, 1), binades(-300 * std::log(10.0), 0),
        near_one(-40 * std::log(2.0), 0);
    std::vector<double> values;
    for (int j = 1; j <= 53; j++) {
        values.push_back(1 - std::ldexp(1.0, -j));
        values.push_back(0.5 + std::ldexp(1.0, -j));
        values.push_back(std::ldexp(1.0, -j) * 3);
    }
    for (double x : {0.0, 0.5, 0.75, 0.875, 0.625, 0.9, 0.99, 0.001, 1.0})
        values.push_back(x);
    while (values.size() < count) {
        values.push_back(unit(random));
        values.push_back(std::exp(binades(random)));
        values.push_back(1 - std::exp(near_one(random)));
    }
    return values;
}

TEST(WholePower, SpecialValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        double x;
        std::int32_t k;
        double expected;
    } cases[] = {
        {0, 0, 1},
        {-0.0, 0, 1},
        {std::nan(""), 0, 1},
        {0, 3, 0},
        {-0.0, 3, -0.0},
        {-0.0, 2, 0},
        {inf, 2, inf},
        {-inf, 3, -inf},
        {-inf, 2, inf},
        {0.5, 0, 1},
        {0.75, 1, 0.75},
        {0.75, 2, 0.5625},
        {-0.5, 3, -0.125},
        {2, 10, 1024},
        {0.5, 1074, std::ldexp(1.0, -1074)}, // the least subnormal
        {0.5, 1075, 0},                      // halfway to it: a tie to even, 0
        {-0.5, 1075, -0.0},
        {0.25, 600, 0},
        // (1 - 2^-27)^2 = 1 - 2^-26 + 2^-54 lies halfway between two doubles:
        // the even one is 1 - 2^-26.
        {1 - std::ldexp(1.0, -27), 2, 1 - std::ldexp(1.0, -26)},
    };
    for (const auto &c : cases) {
        double power = whole_power(c.x, c.k);
        EXPECT_EQ(bits_of(power), bits_of(c.expected)) << c.x << "^" << c.k << " gave " << power;
    }
    EXPECT_TRUE(std::isnan(whole_power(std::nan(""), 2)));
}

// The table and the single power are the same bits, and both MPFR's, over
// 10.3 million pairs (x, k) with k = 0..100, each pair formed both ways.
TEST(WholePower, EqualsMpfrOverTenMillionPairs)
{
    const std::int32_t max_k = 100;
    mpfr_functions reference;
    std::int64_t pairs = 0, wrong = 0;
    double table[max_k + 1];
    std::int64_t single_wrong = 0;
    for (double x : bases(102000)) {
        form_whole_powers(x, max_k, table);
        for (std::int32_t k = 0; k <= max_k; k++) {
            pairs++;
            if (bits_of(table[k]) != bits_of(reference(x, k)) && wrong++ < 10)
                ADD_FAILURE() << std::hexfloat << x << "^" << k << ": " << table[k] << ", MPFR "
                              << reference(x, k);
        }
        for (std::int32_t k = 0; k <= max_k; k++)
            if (bits_of(whole_power(x, k)) != bits_of(table[k]) && single_wrong++ < 10)
                ADD_FAILURE() << std::hexfloat << x << "^" << k << ": single " << whole_power(x, k);
    }
    EXPECT_GE(pairs, 10000000);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(single_wrong, 0);
}

// e^x and ln x over 400 000 arguments: every binade of the exponential's
// domain and of the logarithm's, subnormals included, and arguments close to
// 0 and to 1.
TEST(RoundedExpLog, EqualMpfr)
{
    mpfr_functions reference;
    std::mt19937_64 random(1224);
    std::uniform_real_distribution<double> exponents(-745.1, 709.7), tiny(-40, 0), binade(-1074, 1023),
        unit(-1, 1);
    std::int64_t wrong = 0;
    auto compare = [&](const char *name, double x, double value, double expected) {
        if (bits_of(value) != bits_of(expected) && wrong++ < 10)
            ADD_FAILURE() << name << std::hexfloat << "(" << x << ") = " << value << ", MPFR " << expected;
    };
    for (int i = 0; i < 100000; i++) {
        double x = exponents(random);
        compare("exp", x, rounded_exp(x), reference.exp(x));
        double small = unit(random) * std::exp2(tiny(random));
        compare("exp", small, rounded_exp(small), reference.exp(small));
        double positive = std::exp2(binade(random)) * (1 + unit(random) / 2);
        compare("log", positive, rounded_log(positive), reference.log(positive));
        double near_one = 1 + unit(random) * std::exp2(tiny(random));
        compare("log", near_one, rounded_log(near_one), reference.log(near_one));
    }
    EXPECT_EQ(wrong, 0);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(rounded_exp(0), 1.0);
    EXPECT_EQ(rounded_exp(-inf), 0.0);
    EXPECT_EQ(rounded_exp(inf), inf);
    EXPECT_EQ(rounded_exp(1000), inf);
    EXPECT_EQ(rounded_exp(-1000), 0.0);
    EXPECT_EQ(rounded_log(1), 0.0);
    EXPECT_EQ(rounded_log(0), -inf);
    EXPECT_EQ(rounded_log(inf), inf);
    EXPECT_TRUE(std::isnan(rounded_log(-1)) && std::signbit(rounded_log(-1)));
    EXPECT_TRUE(std::isnan(rounded_exp(std::nan(""))));
}

} // namespace
