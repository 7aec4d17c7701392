// Function 6 end to end: what a user types, what the console and output.txt show.
#include <gtest/gtest.h>

#include "tests/calculator_refusals.h"
#include "tests/calculator_texts.h"
#include "tests/program_run.h"

namespace {

// Puts the report together as output.txt holds it: the parameters, a blank line, then the
// homozygote's line before the heterozygote's. The space before each line end is part of the
// expected bytes. The dashes that close a report are left out, since the tests add DASHES for the
// file and reported() for the console.
std::string simulation_report(const std::string &parameters, const std::string &homozygote,
                              const std::string &heterozygote)
{
    return "Simulate the expected number of replicates\n" + parameters + "\n\n" +
           "For homozygote: " + homozygote + " \n" + "For heterozygote: " + heterozygote + " \n";
}

// Worked by hand: two replicates settle the homozygote when both are clean or both faulty, 0.81 +
// 0.01 = 0.82, so 2 + 0.18 = 2.18 are expected; two clean of three give 0.729 + 0.243 = 0.972. A
// heterozygote's replicate drops either allele with 0.1, so two settle it with 0.64 + 0.02 = 0.66,
// hence 2.34.
const std::string WORKED_REPORT =
    simulation_report("R1 = 0.80000, R2 = 0.90000, ms = 2 and ns = 3;",
                      "2.18000 PCR replicates, estimated reliability: 0.97200",
                      "2.34000 PCR replicates, estimated reliability: 0.94400");

TEST(MultipleStepReport, ReportsBothGenotypesHomozygoteFirst)
{
    program_run run = run_program(ORTAVIN_PATH, "6\n0.8 0.9 2 3\n\n0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, MENU + PROMPT_6 + reported(WORKED_REPORT) + MENU);
    EXPECT_EQ(run.results, WORKED_REPORT + DASHES);
}

TEST(MultipleStepReport, ReportsOfTheEdgeCases)
{
    // The last case follows unequal rates over more replicates: for the homozygote three clean of
    // four have the probability 0.75^4 + 4 * 0.75^3 * 0.25 = 0.73828. Three replicates alike end
    // the sequence early with 0.75^3 + 0.25^3 = 0.4375, which makes 4 - 0.4375 = 3.5625
    // replicates.
    struct {
        const char *values;
        std::string report;
    } const cases[] = {
        {"0.8 0.9 1 1", simulation_report("R1 = 0.80000, R2 = 0.90000, ms = 1 and ns = 1;",
                                          "1.00000 PCR replicates, estimated reliability: 0.90000",
                                          "1.00000 PCR replicates, estimated reliability: 0.80000")},
        // Faultless replicates: the homozygote types ns - ms + 1, the heterozygote ms.
        {"1 1 2 4", simulation_report("R1 = 1.00000, R2 = 1.00000, ms = 2 and ns = 4;",
                                      "3.00000 PCR replicates, estimated reliability: 1.00000",
                                      "2.00000 PCR replicates, estimated reliability: 1.00000")},
        // The lowest bounds of R1 and R2 and the highest of ms and ns: every sequence
        // stops after its first replicate.
        {"0 0.5 20 20", simulation_report("R1 = 0.00000, R2 = 0.50000, ms = 20 and ns = 20;",
                                          "1.00000 PCR replicates, estimated reliability: 0.50000",
                                          "1.00000 PCR replicates, estimated reliability: 0.00000")},
        {"0.5 0.75 2 4", simulation_report("R1 = 0.50000, R2 = 0.75000, ms = 2 and ns = 4;",
                                           "3.56250 PCR replicates, estimated reliability: 0.73828",
                                           "3.03125 PCR replicates, estimated reliability: 0.89844")},
    };
    for (const auto &c : cases) {
        program_run run = run_program(ORTAVIN_PATH, std::string("6 ") + c.values + "\n\n0\n");
        EXPECT_EQ(run.console, MENU + PROMPT_6 + reported(c.report) + MENU) << c.values;
        EXPECT_EQ(run.results, c.report + DASHES) << c.values;
    }
}

TEST(MultipleStepReport, ValidationMessagesInOrder)
{
    // Several rows break more than one bound, so that the message shows which check comes first:
    // R2, then R1, then ns, then ms. "2 0.4 0 0" breaks all four and is answered with R2; "0.8 0.9
    // 0 21" breaks ns and ms and is answered with ns.
    struct {
        const char *values;
        const char *message;
    } const cases[] = {
        {"2 0.4 0 0", "R2 should range from 0.5 to 1.\n"},
        {"0.8 1.01 2 3", "R2 should range from 0.5 to 1.\n"},
        {"-0.01 0.9 21 21", "R1 should range from 0 to 1.\n"},
        {"1.01 0.9 2 3", "R1 should range from 0 to 1.\n"},
        // ns is checked before ms.
        {"0.8 0.9 21 21", "ns should range from ms to 20.\n"},
        {"0.8 0.9 3 2", "ns should range from ms to 20.\n"},
        {"0.8 0.9 0 21", "ns should range from ms to 20.\n"},
        {"0.8 0.9 0 0", "ms should range from 1 to 20.\n"},
        {"0.8 0.9 -1 5", "ms should range from 1 to 20.\n"},
    };
    for (const auto &c : cases)
        expect_values_refused("6", PROMPT_6, c.values, rejected(c.message));
}

TEST(MultipleStepReport, RejectedRunLeavesTheResultsFileAsItWas)
{
    // An accepted run comes first so that the file has something to lose: the refused values must
    // neither empty it nor add a second row of dashes.
    program_run run = run_program(ORTAVIN_PATH, "6\n0.8 0.9 2 3\n\n6\n0.8 0.9 21 21\n\n0\n");
    EXPECT_EQ(run.console, MENU + PROMPT_6 + reported(WORKED_REPORT) + MENU + PROMPT_6 +
                               rejected("ns should range from ms to 20.\n") + MENU);
    EXPECT_EQ(run.results, WORKED_REPORT + DASHES);
}

TEST(MultipleStepReport, ValuesThatAreNotNumbersRunNothing)
{
    program_run run = run_program(ORTAVIN_PATH, "6\n0.8 0.9 2 x\n\n0\n");
    EXPECT_EQ(run.console, MENU + PROMPT_6 + NOT_NUMBERS + MENU);
    EXPECT_EQ(run.results, "");
}

#if defined(__SANITIZE_ADDRESS__)
// The test keeps its name in both builds, so a sanitizer run lists it as skipped instead of
// lacking it.
TEST(MultipleStepReport, WithoutMemoryForItsTailsTheCalculatorEndsWithStatus1)
{
    GTEST_SKIP() << "AddressSanitizer needs an address space without a limit";
}
#else
TEST(MultipleStepReport, WithoutMemoryForItsTailsTheCalculatorEndsWithStatus1)
{
    // 1 MiB more than the start needs: enough for the listing, not for the 2.4 MB
    // of stores that the heterozygote tails take from ns = 2 on.
    const long limit = least_address_space_kib(ORTAVIN_PATH, "0\n") + 1024;
    const std::string listing = "1 1 1 1 0.5 0.5 0.5";
    const std::string listing_report = "Find approaches reaches 50.00% confidence level\n"
                                       "nmin = 1, nmax = 1, mmin = 1, mmax = 1, R1 = 0.50000, R2 = 0.50000\n"
                                       "m\tn\tP(E1)\tP(E2)\n"
                                       "1\t1\t0.50000\t0.50000\n";
    // The listing runs first under the same limit, which shows that the limit leaves room for
    // ordinary work and that a report already written outlives the failure. Function 6 gets as far
    // as its prompt; the console then ends without a report or another menu.
    program_run run = run_program(ORTAVIN_PATH, "2 " + listing + "\n\n6 0.8 0.9 2 3\n\n0\n", {}, 10, {}, limit);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "ortavin: Cannot allocate memory\n");
    EXPECT_EQ(run.console, MENU + PROMPT_2 + reported(listing_report) + MENU + PROMPT_6);
    EXPECT_EQ(run.results, listing_report + DASHES);
    // One replicate needs no tails, and so no more memory.
    run = run_program(ORTAVIN_PATH, "6 0.8 0.9 1 1\n\n0\n", {}, 10, {}, limit);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
}
#endif

} // namespace
