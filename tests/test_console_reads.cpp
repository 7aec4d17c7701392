// The console reads of real numbers: any length, the same double as the C
// library makes of the whole text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console_input.h"

namespace {

// Reads one real number from text as the console input.
console_read_result read_real_from(const std::string &text, double *value)
{
    std::string input = text + "\n";
    std::FILE *stream = fmemopen(input.data(), input.size(), "r");
    std::FILE *console = stdin;
    stdin = stream;
    console_input_restart();
    console_read_result result = read_console_values(*value);
    stdin = console;
    std::fclose(stream);
    return result;
}

TEST(ConsoleReads, RealNumbersOfAnyLengthAreTheDoubleOfTheirWholeText)
{
    const std::string zeros(5000, '0');
    // 2^53 + 1 lies halfway between two doubles: alone it rounds to even, and
    // any nonzero digit far behind it, beyond the digits kept, rounds it up.
    const std::string halfway = "9007199254740993";
    const std::string texts[] = {
        "0.95",
        "0.95" + zeros,
        "-0.95" + zeros + "1",
        "0." + zeros + "95e5001",
        "1" + zeros + "e-5000",
        "-" + zeros + ".25",
        halfway,
        halfway + "." + std::string(1000, '0'),
        halfway + "." + std::string(1000, '0') + "1",
        halfway + "." + std::string(1000, '0') + "1" + zeros,
        // Halfway between the two smallest subnormals, 2^-1075 and a hair above.
        "2.4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618989828"
        "234772285886546332835517796989819938739800539093906315035659515570226392290858392449105184435931802849936536"
        "152500319370457678249219365623669863658480757001585769269903706311928279558551332927834338409351978015531246"
        "597263579574622766465272827220056374006485499977096599470454020828166226237857393450736339007967761930577506"
        "740176324673600968951340535537458516661134223766678604162159680461914467291840300530057530849048765391711386"
        "591646239524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255189"
        "313690836254779186948667994968324049705821028513185451396213837722826145437693412532098591327667236328125" +
            std::string(100, '0') + "1e-324",
        "1e-99999",
        "1e99999",
        "-0" + zeros,
        "0.1e" + zeros + "1",
    };
    for (const std::string &text : texts) {
        double value = 1234.5;
        ASSERT_EQ(read_real_from(text, &value), CONSOLE_READ_COMPLETE) << text.substr(0, 40);
        double expected = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0)
            << text.substr(0, 40) << "... (" << text.size() << " characters): " << value << " != " << expected;
    }
}

TEST(ConsoleReads, LongTextsThatAreNotNumbers)
{
    const std::string digits(5000, '7');
    for (const std::string &text : {digits + "x", digits + "e", digits + "e+", "." + digits + ".5"}) {
        double value = 0;
        EXPECT_EQ(read_real_from(text, &value), CONSOLE_READ_NOT_NUMBERS) << text.substr(4990);
    }
}

} // namespace
