// Function 5 end to end: the lower confidence limits as the console and
// output.txt show them, the order of the checks, and the limits that are
// not numbers in the ordinary sense (-1 from a closed formula, nan).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/calculator_refusals.h"
#include "tests/calculator_texts.h"
#include "tests/program_run.h"

namespace {

// The report for n trials and x successes at the printed confidence percentage,
// with the five limits as printed, Jeffery first, Clopper-Pearson last.
std::string limits_report(const std::string &n, const std::string &x, const std::string &percent,
                          const std::string (&limits)[5])
{
    return "Calculate the lower limit of one-sided " + percent + "% CI: \n"
           "n = " + n + ", x = " + x + ", (see Zelvar 2005)\n"
           "By Jeffery method: [" + limits[0] + ", 1]\n"
           "By Wald method: [" + limits[1] + ", 1]\n"
           "By Score method: [" + limits[2] + ", 1]\n"
           "By Second-Order method: [" + limits[3] + ", 1]\n"
           "By Clopper-Pearson method: [" + limits[4] + ", 1]\n";
}

struct limits_case {
    const char *typed; // x, n, confidence, in the order the prompt asks for them
    const char *n, *x, *percent;
    std::string limits[5];
};

void expect_report(const limits_case &c)
{
    const std::string report = limits_report(c.n, c.x, c.percent, c.limits);
    program_run run = run_program(ORTAVIN_PATH, std::string("5\n") + c.typed + "\n\n0\n");
    EXPECT_EQ(run.status, 0) << c.typed;
    EXPECT_EQ(run.console, MENU + PROMPT_5 + reported(report) + MENU) << c.typed;
    EXPECT_EQ(run.results, report + DASHES) << c.typed;
}

TEST(LowerLimits, WorkedExamples)
{
    // The successes are typed before the trials: "40 50" is x = 40 of n = 50.
    const limits_case cases[] = {
        {"40 50 0.95", "50", "40", "95.00", {"0.69561", "0.70695", "0.69267", "0.69535", "0.68440"}},
        {"40 40 0.95", "40", "40", "95.00", {"0.95340", "1.00000", "0.93665", "0.95050", "0.92784"}},
        {"1 31 0.9", "31", "1", "90.00", {"0.00946", "0.00000", "0.00970", "0.00782", "0.00339"}},
        {"50 100 0.99", "100", "50", "99.00", {"0.38552", "0.38368", "0.38671", "0.38537", "0.38072"}},
        {"10 40 0.7", "40", "10", "70.00", {"0.21753", "0.21410", "0.21589", "0.21730", "0.20580"}},
        // Below one half every limit lies above the estimate x / n.
        {"10 40 0.3", "40", "10", "30.00", {"0.28892", "0.28590", "0.28753", "0.28908", "0.27598"}},
        {"119 133 0.25", "133", "119", "25.00", {"0.91081", "0.91269", "0.91136", "0.91088", "0.90734"}},
        // Counts far beyond a double's exact sums of terms: at level 1/2 each
        // limit is the estimate to five decimals.
        {"660000000 2000000000 0.5", "2000000000", "660000000", "50.00",
         {"0.33000", "0.33000", "0.33000", "0.33000", "0.33000"}},
        {"40 50 0.9999999999", "50", "40", "100.00", {"0.36095", "0.44015", "0.36651", "0.39254", "0.35085"}},
    };
    for (const auto &c : cases)
        expect_report(c);
}

TEST(LowerLimits, ConfidenceOfExactlyOneOrZero)
{
    // Level 1: the whole interval. Level 0: each method's upper end; the
    // second-order formula has none.
    const limits_case cases[] = {
        {"10 40 1", "40", "10", "100.00", {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000"}},
        {"10 40 0", "40", "10", "0.00", {"1.00000", "1.00000", "1.00000", "nan", "1.00000"}},
        {"1 40 1", "40", "1", "100.00", {"0.00000", "0.00000", "0.00000", "0.00000", "0.00000"}},
    };
    for (const auto &c : cases)
        expect_report(c);
}

TEST(LowerLimits, SecondOrderRadicandBelowZeroShowsNan)
{
    expect_report({"15 31 0.999999999999999", "31", "15", "100.00",
                   {"0.03147", "0.00000", "0.08535", "nan", "0.02800"}});
}

TEST(LowerLimits, ChecksRunInOrderAndRejectTheFirstFailure)
{
    const std::string n_message = "n should at least be 30\n";
    const std::string x_message = "x should at least be 1 and less or equal to n\n";
    const std::string confidence_message = "confidence should range from 0 to 1.\n";
    struct {
        const char *typed;
        std::string console_after_prompt;
    } const cases[] = {
        {"10 30 0.95", rejected(n_message)},
        {"0 25 2", rejected(n_message)},
        {"0 31 0.95", rejected(x_message)},
        {"32 31 2", rejected(x_message)},
        {"10 31 -0.01", rejected(confidence_message)},
        {"10 31 1.01", rejected(confidence_message)},
        {"10 31 x", NOT_NUMBERS},
    };
    for (const auto &c : cases)
        expect_values_refused("5", PROMPT_5, c.typed, c.console_after_prompt);
}

// A count beyond the 32-bit range would pass every check as the nearest bound;
// it is refused instead, before the other checks, in the dialogue and from
// arguments alike (there a usage error that says the bounds). The bounds
// themselves are counts like any other.
TEST(LowerLimits, CountsBeyondThirtyTwoBitsAreRefused)
{
    const std::string message = "x and n should be whole numbers from -2147483648 to 2147483647.\n";
    for (const char *typed : {"4000000000 5000000000 0.95", "40 2147483648 0.95", "2147483648 2147483647 2",
                              "-2147483649 50 0.95", "40 -99999999999999999999 0.95"}) {
        expect_values_refused("5", PROMPT_5, typed, rejected(message));
        std::vector<std::string> arguments = {"5"};
        std::istringstream words(typed);
        for (std::string word; words >> word;)
            arguments.push_back(word);
        program_run run = run_program(ORTAVIN_PATH, "", {}, 30, {}, 0, arguments);
        EXPECT_EQ(run.status, 2) << typed;
        EXPECT_EQ(run.errors, "ortavin: x and n should lie between -2147483648 and 2147483647.\n"
                              "Run 'ortavin --help' for usage.\n")
            << typed;
        EXPECT_FALSE(run.results_exist) << typed;
    }
    program_run largest = run_program(ORTAVIN_PATH, "", {}, 30, {}, 0, {"5", "2147483647", "2147483647", "0.95"});
    EXPECT_EQ(largest.status, 0);
    EXPECT_EQ(largest.results.substr(0, largest.results.find("By")),
              "Calculate the lower limit of one-sided 95.00% CI: \nn = 2147483647, x = 2147483647, (see Zelvar 2005)\n");
}

} // namespace
