// Numbers written as the results show them: the very bytes of printf's
// "%0.5lf" and "%ld", over exact ties, the range the reports use and beyond.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/number_text.h"

namespace {

std::string written(double value)
{
    char text[NUMBER_TEXT_ROOM];
    return std::string(text, write_fixed5(text, value));
}

// What glibc's printf writes. The C library of Windows drops the sign of a NaN
// ("nan" for "-nan"), and the rows are to read the same on every platform.
std::string printed(double value)
{
#ifdef _WIN32
    if (std::isnan(value) && std::signbit(value))
        return "-nan";
#endif
    char text[NUMBER_TEXT_ROOM + 8];
    std::snprintf(text, sizeof text, "%0.5lf", value);
    return text;
}

TEST(NumberText, FixedFiveDecimalsAsPrintfWritesThem)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // Signed zeros and small negatives, exact ties (k / 64 lies halfway at the
    // fifth decimal for odd k), the largest values of the fast form and beyond,
    // the extremes, and what is not finite.
    for (double value : {0.0, -0.0, -1e-9, 0.015625, 0.046875, -0.015625, 2.5e-6, 5e-6, 9.999995, 31.0, 3.29779,
                         0x1p33, -0x1p33, 0x1.fffffffffffffp32, 1e300, -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min(), inf, -inf, nan, -nan})
        EXPECT_EQ(written(value), printed(value)) << value;
    for (int k = -70000; k <= 70000; k++) {
        ASSERT_EQ(written(k / 64.0), printed(k / 64.0)) << k;
        ASSERT_EQ(written(k * 1e-5), printed(k * 1e-5)) << k;
    }
    // Every binade from 2^-40 to 2^40, either sign.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> mantissa(std::int64_t(1) << 52, (std::int64_t(1) << 53) - 1);
    std::uniform_int_distribution<int> exponent(-93, -13);
    for (int i = 0; i < 200000; i++) {
        double value = std::ldexp(double(mantissa(random)), exponent(random)) * (i % 2 ? -1 : 1);
        ASSERT_EQ(written(value), printed(value)) << value;
    }
}

TEST(NumberText, LongAsPrintfWritesIt)
{
    for (long value : {0L, 7L, 31L, -1L, LONG_MAX, LONG_MIN}) {
        char text[NUMBER_TEXT_ROOM], expected[32];
        std::snprintf(expected, sizeof expected, "%ld", value);
        EXPECT_EQ(std::string(text, write_long(text, value)), expected);
    }
}

} // namespace
