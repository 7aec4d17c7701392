// The calculator's menu and console handling end to end: choices, leftovers,
// bad input, the end of input, its encoding, and a results file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "tests/calculator_refusals.h"
#include "tests/calculator_texts.h"
#include "tests/program_run.h"
#include "tests/terminal_session.h"

namespace {

// The seven values of choice 2 in the order they are typed: nmin, nmax, mmin, mmax, R1, R2 and the
// confidence level. There is no newline at the end, so a test can put them on the menu's own line
// or on a line after it.
const std::string VALUES = "5 20 1 3 0.9 0.95 0.99";

// The report for VALUES, expected alike on the console and, with DASHES after it, in the results
// file. In each row both probabilities reach 0.99; P(E2) falls as n grows, down to 0.99164 at n =
// 9.
const std::string REPORT =
    "Find approaches reaches 99.00% confidence level\n"
    "nmin = 5, nmax = 20, mmin = 1, mmax = 3, R1 = 0.90000, R2 = 0.95000\n"
    "m\tn\tP(E1)\tP(E2)\n"
    "3\t5\t0.99768\t0.99884\n"
    "3\t6\t0.99983\t0.99777\n"
    "3\t7\t0.99999\t0.99624\n"
    "3\t8\t1.00000\t0.99421\n"
    "3\t9\t1.00000\t0.99164\n";

TEST(CalculatorSession, ChoiceZeroFirstLeavesAnEmptyResultsFile)
{
    program_run run = run_program(ORTAVIN_PATH, "0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, MENU);
    // Existence is checked beside the contents, so that a file never created does not pass for an
    // empty one.
    EXPECT_TRUE(run.results_exist);
    EXPECT_EQ(run.results, "");
}

TEST(CalculatorSession, ChoicesOutsideTheMenuShowItAgainSilently)
{
    // "2x" and "2." begin with a valid choice, so the whole word must count, not its leading
    // digit. The last number is beyond 64 bits and must not wrap round to a choice.
    for (const char *choice : {"7", "-1", "abc", "2x", "2.", "99999999999999999999"}) {
        program_run run = run_program(ORTAVIN_PATH, std::string(choice) + "\n0\n");
        EXPECT_EQ(run.status, 0) << choice;
        EXPECT_EQ(run.console, MENU + MENU) << choice;
        EXPECT_EQ(run.results, "") << choice;
    }
}

TEST(CalculatorSession, ValuesOnTheMenuLineRunAtOnceAndLeftoversAreDropped)
{
    // The rest of the values line and what is typed at the pause never
    // become a menu choice: 0 at either place would end the program.
    program_run run = run_program(ORTAVIN_PATH, "2 " + VALUES + " 0 0\n0 extra\n7\n0\n");
    EXPECT_EQ(run.status, 0);
    // Three menus: at the start, after the run and after the 7. "0 extra" is used up by the pause,
    // and only the last 0 ends the program.
    EXPECT_EQ(run.console, MENU + PROMPT_2 + reported(REPORT) + MENU + MENU);
    EXPECT_EQ(run.results, REPORT + DASHES);
}

TEST(CalculatorSession, TwoRunsLeaveBothReportsInOrder)
{
    // A one-point search whose probabilities, as printed, equal the level of 0.5: reaching the
    // level is enough for a row.
    const std::string second_report =
        "Find approaches reaches 50.00% confidence level\n"
        "(P(E1) is calculated by equation (4))\n"
        "nmin = 1, nmax = 1, mmin = 1, mmax = 1, R1 = 0.50000, R2 = 0.50000\n"
        "m\tn\tP(E1)\tP(E2)\n"
        "1\t1\t0.50000\t0.50000\n";
    // The empty line after each set of values answers the pause; without it the next choice would
    // be swallowed there.
    program_run run = run_program(ORTAVIN_PATH, "2\n" + VALUES + "\n\n4\n1 1 1 1 0.5 0.5 0.5\n\n0\n");
    EXPECT_EQ(run.console, MENU + PROMPT_2 + reported(REPORT) + MENU + PROMPT_4 +
                               reported(second_report) + MENU);
    EXPECT_EQ(run.results, REPORT + DASHES + second_report + DASHES);
}

TEST(CalculatorSession, ValuesThatAreNotNumbersAreRejected)
{
    // NaN is refused in any case and with a sign, a fraction is refused where a whole number is
    // due, and so are an exponent without digits and a word that only begins like infinity.
    for (const char *values : {"5 20 1 x 0.9 0.95 0.99", "5 20 1 3 0.9 nan 0.99", "5 20 1 3 0.9 -NaN 0.99",
                               "5 20 1 3.5 0.9 0.95 0.99", "5 20 1 3 0.9 0.95 1e", "5 20 1 3 0.9 0.95 0.99x",
                               "5 20 1 3 0.9 0.95 infinit"}) {
        program_run run = run_program(ORTAVIN_PATH, std::string("2\n") + values + "\n\n0\n");
        EXPECT_EQ(run.status, 0) << values;
        EXPECT_EQ(run.console, MENU + PROMPT_2 + NOT_NUMBERS + MENU) << values;
        EXPECT_EQ(run.results, "") << values;
    }
}

TEST(CalculatorSession, NumbersOutOfRangeMeetTheirRangeChecks)
{
    // Numbers too large for their type still count as numbers and must fail the range check
    // instead of wrapping. Cut to 32 bits, -4294967295 would become 1, a valid mmax. Infinities
    // are read as numbers too, unlike NaN, and 1e400 is beyond the largest double.
    struct {
        const char *values;
        const char *message;
    } const cases[] = {
        {"99999999999999999999 20 1 3 0.9 0.95 0.99", "nmin should range from 5 to 100.\n"},
        {"4294967297 20 1 3 0.9 0.95 0.99", "nmin should range from 5 to 100.\n"},
        {"5 20 1 -4294967295 0.9 0.95 0.99", "mmax should range from 1 to 30.\n"},
        {"5 20 1 3 0.9 0.95 inf", "Confidence level should range from 0 to 1.\n"},
        {"5 20 1 3 0.9 -Infinity 0.99", "R2 should range from 0.5 to 1.\n"},
        {"5 20 1 3 1e400 0.95 0.99", "R1 should range from 0 to 1.\n"},
    };
    for (const auto &c : cases)
        expect_values_refused("2", PROMPT_2, c.values, rejected(c.message));
}

TEST(CalculatorSession, EndOfInputEndsLikeChoiceZero)
{
    // Input ends at the menu, amid the values, at the pause after a report and at the pause after
    // a refusal. Values cut short bring no message, and no case shows another menu.
    struct {
        const char *input;
        std::string console;
        std::string results;
    } const cases[] = {
        {"", MENU, ""},
        {"2\n5 20 1", MENU + PROMPT_2, ""},
        {"2\n5 20 1 3 0.9 0.95 0.99\n", MENU + PROMPT_2 + reported(REPORT), REPORT + DASHES},
        {"2\n5 20 x\n", MENU + PROMPT_2 + NOT_NUMBERS, ""},
    };
    for (const auto &c : cases) {
        program_run run = run_program(ORTAVIN_PATH, c.input, {}, 10);
        EXPECT_EQ(run.status, 0) << c.input;
        EXPECT_EQ(run.console, c.console) << c.input;
        EXPECT_EQ(run.results, c.results) << c.input;
    }
}

// text as UTF-16 with or without its byte-order mark, as PowerShell's ">" and
// Notepad write it.
std::string as_utf16(const std::string &text, bool big_endian, bool with_mark)
{
    std::string bytes = with_mark ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
    // Right for ASCII only, where the high byte is zero: "0" becomes 30 00 little-endian and 00 30
    // big-endian. The braces build two-character strings, which keep the zero byte.
    for (char c : text)
        bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

TEST(CalculatorSession, AUtf8MarkIsSkippedAndUtf16OrUtf32InputRefused)
{
    const std::string input = "2\n" + VALUES + "\n\n0\n";
    program_run marked = run_program(ORTAVIN_PATH, "\xEF\xBB\xBF" + input);
    EXPECT_EQ(marked.status, 0);
    EXPECT_EQ(marked.console, MENU + PROMPT_2 + reported(REPORT) + MENU);
    EXPECT_EQ(marked.results, REPORT + DASHES);

    // Without a mark, only the places of the zero bytes tell the encoding. The UTF-32 literals
    // carry their lengths because they hold zero bytes, and are split after a \0 so that a
    // following digit does not join the octal escape.
    struct {
        std::string input;
        const char *encoding;
    } const cases[] = {
        {as_utf16(input, false, true), "UTF-16 (little-endian)"},
        {as_utf16(input, false, false), "UTF-16 (little-endian)"},
        {as_utf16(input, true, true), "UTF-16 (big-endian)"},
        {as_utf16("0\n", false, false), "UTF-16 (little-endian)"},
        {as_utf16("\n0\n", true, false), "UTF-16 (big-endian)"},
        // UTF-32's little-endian mark, which starts as UTF-16's does.
        {std::string("\xFF\xFE\0\0" "0\0\0\0\n\0\0\0", 12), "UTF-32 (little-endian)"},
        // UTF-32 without a mark: three zero bytes beside each character.
        {std::string("0\0\0\0\n\0\0\0", 8), "UTF-32 (little-endian)"},
        {std::string("\0\0\0" "2\0\0\0\n", 8), "UTF-32 (big-endian)"},
    };
    for (const auto &c : cases) {
        program_run run = run_program(ORTAVIN_PATH, c.input);
        EXPECT_EQ(run.status, 1) << c.encoding;
        EXPECT_EQ(run.errors, std::string("The console input is in ") + c.encoding + "; save it as UTF-8 and run again.\n");
        // The menu is already on the console when the input is refused, and no second one follows.
        EXPECT_EQ(run.console, MENU) << c.encoding;
        EXPECT_EQ(run.results, "") << c.encoding;
    }
}

TEST(CalculatorSession, ResultsFileThatCannotBeOpenedEndsWithStatus1)
{
    // A directory in the place of output.txt makes opening fail before the menu is shown, hence
    // the empty console below.
    program_run run = run_program(ORTAVIN_PATH, "0\n", [](const std::string &directory) {
        std::filesystem::create_directory(directory + "/output.txt");
    });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, "");
    // The reason is in the C library's words, which are Windows' own there.
    if (testing_windows_programs())
        EXPECT_EQ(run.errors, "ortavin: Cannot open output.txt for writing: Permission denied\n");
    else
        EXPECT_EQ(run.errors, "ortavin: Cannot open output.txt for writing: Is a directory\n");
}

TEST(CalculatorSession, FailedWritesAreNotReportedAsSaved)
{
    // /dev/full can be opened, but writes to it fail for lack of space, so the failure shows only
    // once a report is written.
    program_run run = run_program(ORTAVIN_PATH, "2\n" + VALUES + "\n\n0\n", [](const std::string &directory) {
        std::filesystem::create_symlink("/dev/full", directory + "/output.txt");
    });
    // The session goes on to the next menu after the failed save, yet choice 0 then ends it with
    // status 1.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, MENU + PROMPT_2 + REPORT + DASHES + NOT_SAVED + MENU);
    EXPECT_EQ(run.errors, "ortavin: Results could not be saved in output.txt: No space left on device\n");
}

TEST(CalculatorTerminal, ScreenIsClearedBeforeEveryMenu)
{
    // The escape sequences that move the cursor home and erase the screen.
    const std::string clear = "\033[H\033[2J";
    terminal_session session = start_terminal_session(ORTAVIN_PATH);
    ASSERT_TRUE(wait_for_text(session, "0. Exit."));
    type_keys(session, "2 " + VALUES + "\n");
    ASSERT_TRUE(wait_for_text(session, "Press Enter to continue..."));
    answer_pause(session, "\n");
    // The first menu is still in the collected screen, so the next wait must start from the pause
    // or it would succeed at once.
    std::size_t after_pause = session.screen.find("Press Enter to continue...");
    ASSERT_TRUE(wait_for_text(session, "0. Exit.", after_pause));
    type_keys(session, "0\n");
    EXPECT_EQ(finish_terminal_session(session), 0);

    // Each menu comes right after the clear sequence; the terminal echoes what is typed.
    std::size_t first = session.screen.find(clear + "Ortavin for Microsatellite");
    EXPECT_EQ(first, 0u) << session.screen;
    EXPECT_NE(session.screen.find(clear + "Ortavin for Microsatellite", after_pause), std::string::npos);
    EXPECT_NE(session.screen.find("3\t9\t1.00000\t0.99164"), std::string::npos);
}

} // namespace
