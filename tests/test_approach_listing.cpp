// Functions 2 and 4 end to end: what a user types, what the console and
// output.txt show.
#include <gtest/gtest.h>

#include "tests/calculator_refusals.h"
#include "tests/calculator_texts.h"
#include "tests/program_run.h"

namespace {

// P(E2) decides which rows appear. Its figures are the chance of fewer than m outcomes of
// probability 0.05 among n: for m = 3 that is 0.99164 at n = 9 but 0.98850 at n = 10, below 0.99,
// so the rows end at 9. For m = 2 it is already 0.97741 at n = 5, so m = 1 and 2 have none.
const std::string LISTING_REPORT =
    "Find approaches reaches 99.00% confidence level\n"
    "nmin = 5, nmax = 20, mmin = 1, mmax = 3, R1 = 0.90000, R2 = 0.95000\n"
    "m\tn\tP(E1)\tP(E2)\n"
    "3\t5\t0.99768\t0.99884\n"
    "3\t6\t0.99983\t0.99777\n"
    "3\t7\t0.99999\t0.99624\n"
    "3\t8\t1.00000\t0.99421\n"
    "3\t9\t1.00000\t0.99164\n";

// P(E1) here is the chance of at least m outcomes of probability 0.9 among n: for m = 3, n = 5
// that is 0.59049 + 0.32805 + 0.07290 = 0.99144. It is lower than in the report above but still
// reaches 0.99, so the same rows qualify.
const std::string BINOMIAL_E1_REPORT =
    "Find approaches reaches 99.00% confidence level\n"
    "(P(E1) is calculated by equation (4))\n"
    "nmin = 5, nmax = 20, mmin = 1, mmax = 3, R1 = 0.90000, R2 = 0.95000\n"
    "m\tn\tP(E1)\tP(E2)\n"
    "3\t5\t0.99144\t0.99884\n"
    "3\t6\t0.99873\t0.99777\n"
    "3\t7\t0.99982\t0.99624\n"
    "3\t8\t0.99998\t0.99421\n"
    "3\t9\t1.00000\t0.99164\n";

TEST(ApproachListing, WorkedExampleOfFunction2)
{
    // The input is the choice, then nmin, nmax, mmin, mmax, R1, R2 and the confidence level, an
    // empty line for the pause, and 0 to leave.
    program_run run = run_program(ORTAVIN_PATH, "2\n5 20 1 3 0.9 0.95 0.99\n\n0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, MENU + PROMPT_2 + reported(LISTING_REPORT) + MENU);
    EXPECT_EQ(run.results, LISTING_REPORT + DASHES);
}

TEST(ApproachListing, ConfidenceLevelOfAnyLength)
{
    // 5000 zeros after 0.99 are still the confidence level 0.99.
    program_run run = run_program(ORTAVIN_PATH, "2\n5 20 1 3 0.9 0.95 0.99" + std::string(5000, '0') + "\n\n0\n");
    EXPECT_EQ(run.status, 0);
    // The same report shows that the long number was neither cut short nor left over as later
    // input.
    EXPECT_EQ(run.console, MENU + PROMPT_2 + reported(LISTING_REPORT) + MENU);
    EXPECT_EQ(run.results, LISTING_REPORT + DASHES);
}

TEST(ApproachListing, Function4TakesP1FromTheBinomialForm)
{
    program_run run = run_program(ORTAVIN_PATH, "4\n5 20 1 3 0.9 0.95 0.99\n\n0\n");
    EXPECT_EQ(run.console, MENU + PROMPT_4 + reported(BINOMIAL_E1_REPORT) + MENU);
    EXPECT_EQ(run.results, BINOMIAL_E1_REPORT + DASHES);
}

// In the confidence 0 case n = 6 gives P(E1) = 1 - 2 x 0.5^6 = 0.96875 and P(E2) = 0.5^6 =
// 0.015625, a tie in the fifth decimal that prints as the even 0.01562.
TEST(ApproachListing, RowsOfTheEdgeCases)
{
    struct {
        const char *values;
        std::string rows;
    } const cases[] = {
        // m = n = 1: every probability equals its argument, and equality qualifies.
        {"1 1 1 1 0.5 0.5 0.5", "1\t1\t0.50000\t0.50000\n"},
        // rows of m = 4 start at n = 4 although nmin is 2; m above nmax gives none.
        {"2 4 4 30 1 1 0.9", "4\t4\t1.00000\t1.00000\n"},
        // confidence 0 lists every pair, m = 1 from nmin 5.
        {"5 6 1 1 0 0.5 0", "1\t5\t0.93750\t0.03125\n1\t6\t0.96875\t0.01562\n"},
        // nothing qualifies: header and dashes only.
        {"5 6 1 1 0.1 0.5 0.99", ""},
    };
    for (const auto &c : cases) {
        program_run run = run_program(ORTAVIN_PATH, std::string("2 ") + c.values + "\n\n0\n");
        std::string values = c.values;
        // The match runs from the column header through the rows to the dashes, so a row too many
        // or too few fails.
        EXPECT_NE(run.results.find("m\tn\tP(E1)\tP(E2)\n" + c.rows + DASHES), std::string::npos)
            << values << "\n" << run.results;
    }
}

// Several cases break more than one rule, and the one message expected shows the order of the
// checks: confidence level, R2, R1, nmin, nmax, mmax, mmin.
TEST(ApproachListing, ValidationMessagesInOrder)
{
    struct {
        const char *values;
        const char *message;
    } const cases[] = {
        {"5 20 1 3 1.2 0.4 1.5", "Confidence level should range from 0 to 1.\n"},
        {"5 20 1 3 1.2 0.4 0.99", "R2 should range from 0.5 to 1.\n"},
        {"0 20 1 3 1.2 0.95 0.99", "R1 should range from 0 to 1.\n"},
        {"0 101 0 31 0.9 0.95 0.99", "nmin should range from 5 to 100.\n"},
        {"101 20 1 3 0.9 0.95 0.99", "nmin should range from 5 to 100.\n"},
        {"5 4 0 31 0.9 0.95 0.99", "nmax should range from 5 to 100 and larger than nmin.\n"},
        {"5 101 1 3 0.9 0.95 0.99", "nmax should range from 5 to 100 and larger than nmin.\n"},
        {"5 20 0 31 0.9 0.95 0.99", "mmax should range from 1 to 30.\n"},
        {"5 20 0 0 0.9 0.95 0.99", "mmax should range from 1 to 30.\n"},
        {"5 20 0 3 0.9 0.95 0.99", "mmin should range from 1 to 30 and larger than mmin.\n"},
        {"5 20 4 3 0.9 0.95 0.99", "mmin should range from 1 to 30 and larger than mmin.\n"},
    };
    for (const auto &c : cases)
        expect_values_refused("2", PROMPT_2, c.values, rejected(c.message));
}

TEST(ApproachListing, BoundsAreInclusive)
{
    // One session takes the lower ends with confidence 1, then the upper ends with confidence 0.
    // The first lists nothing, as P(E1) is 0 at m = n = 1 with R1 = 0; the second lists its single
    // pair.
    program_run run = run_program(ORTAVIN_PATH, "4\n1 1 1 1 0 0.5 1\n\n2 100 100 30 30 1 1 0\n\n0\n");
    EXPECT_EQ(run.results,
              "Find approaches reaches 100.00% confidence level\n"
              "(P(E1) is calculated by equation (4))\n"
              "nmin = 1, nmax = 1, mmin = 1, mmax = 1, R1 = 0.00000, R2 = 0.50000\n"
              "m\tn\tP(E1)\tP(E2)\n" +
                  DASHES +
                  "Find approaches reaches 0.00% confidence level\n"
                  "nmin = 100, nmax = 100, mmin = 30, mmax = 30, R1 = 1.00000, R2 = 1.00000\n"
                  "m\tn\tP(E1)\tP(E2)\n"
                  "30\t100\t1.00000\t1.00000\n" +
                  DASHES);
}

} // namespace
