// shortest_decimal stands in for std::to_chars where the standard library has
// no double form of it: the same text for every double.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/shortest_decimal.h"

namespace {

std::string to_chars_text(double value)
{
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
    // 64 leave room; to_chars writes no terminating null, hence the string ends at the returned
    // ptr.
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(ShortestDecimal, GivesTheTextOfToChars)
{
    // Several values sit where the notation changes: 0.001 ties with 1e-03 at five characters and
    // stays fixed, while 0.0001 is longer than 1e-04 and turns scientific.
    const double values[] = {0.1, 3, 120, 1e-7, 0.0001, 0.001, 100000, 1e15, 1e16, 1e22, 1.5e22,
                             123456789012345680000.0, 0.9976837500000001, 0.99999, 2.0 / 3, -0.25,
                             -0.0, 0.0, 5e-324, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double value : values)
        EXPECT_EQ(shortest_decimal(value), to_chars_text(value)) << value;
}

TEST(ShortestDecimal, GivesTheTextOfToCharsForRandomBits)
{
    // The fixed seed repeats the same bit patterns on every run.
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 200000; i++) {
        std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value))
            continue;
        // The bits identify the failing double exactly, where a streamed value is rounded to six
        // digits.
        ASSERT_EQ(shortest_decimal(value), to_chars_text(value)) << bits;
    }
    // Random bits spread over all exponents and seldom land between 0.001 and 1, where most of
    // these draws fall.
    std::uniform_real_distribution<double> probability(0, 1);
    for (int i = 0; i < 200000; i++) {
        double value = probability(random);
        ASSERT_EQ(shortest_decimal(value), to_chars_text(value)) << value;
    }
}

} // namespace
