// Functions 1 and 3 end to end: what a user types, what the console and
// output.txt show, and when a row's first piece reaches a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <signal.h>
#include <sys/wait.h>
#include <thread>

#include "tests/calculator_refusals.h"
#include "tests/calculator_texts.h"
#include "tests/program_run.h"
#include "tests/terminal_session.h"

namespace {

const std::string HEADER_LINES = "m\tn\tE1\tE2\n";

std::string prompt_of(const std::string &choice)
{
    return choice == "1" ? PROMPT_1 : PROMPT_3;
}

TEST(ThresholdTable, WholeReportAt95Percent)
{
    const std::string function1_report =
        "Minimum threshold of R1 and R2 at the 95.00% confidence level\n"
        "nmin = 5, nmax = 7, mmin = 1, mmax = 1\n" +
        HEADER_LINES +
        "1\t5\t0.04365\t0.98979\n"
        "1\t6\t0.00000\t0.99149\n"
        "1\t7\t0.00000\t0.99270\n";
    const std::string function3_report =
        "Minimum threshold of R1 and R2 at the 95.00% confidence level\n"
        "(P(E1) is calculated by equation (4))\n"
        "nmin = 5, nmax = 7, mmin = 1, mmax = 1\n" +
        HEADER_LINES +
        "1\t5\t0.45072\t0.98979\n"
        "1\t6\t0.39304\t0.99149\n"
        "1\t7\t0.34816\t0.99270\n";
    // nmin 5 with mmin 1: the rows of m = 1 start at n = 5.
    program_run run = run_program(ORTAVIN_PATH, "1\n5 7 1 1 0.95\n\n3 5 7 1 1 0.95\n\n0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, MENU + PROMPT_1 + reported(function1_report) + MENU + PROMPT_3 +
                               reported(function3_report) + MENU);
    EXPECT_EQ(run.results, function1_report + DASHES + function3_report + DASHES);
}

TEST(ThresholdTable, RowsOfTheEdgeCases)
{
    struct {
        const char *choice;
        const char *values;
        std::string rows;
    } const cases[] = {
        // At m = n = 1 every probability is its trial value: the first midpoint meets 0.5.
        {"1", "1 1 1 1 0.5", "1\t1\t0.50000\t0.50000\n"},
        {"3", "1 1 1 1 0.5", "1\t1\t0.50000\t0.50000\n"},
        // P(E1) stays above 0.95 for every R1: the search ends at the midpoint 2^-21.
        {"1", "10 10 1 1 0.95", "1\t10\t0.00000\t0.99488\n"},
        {"3", "10 10 1 1 0.95", "1\t10\t0.25887\t0.99488\n"},
        // Confidence 1: both searches climb to within 1e-6 of certainty.
        {"1", "1 1 1 1 1", "1\t1\t1.00000\t1.00000\n"},
        {"3", "1 1 1 1 1", "1\t1\t1.00000\t1.00000\n"},
        // The rows of m = 4 start at n = 4 although nmin is 2.
        {"1", "2 5 4 5 0.95", "4\t4\t0.98726\t0.52713\n4\t5\t0.89427\t0.65741\n5\t5\t0.98979\t0.45072\n"},
        {"3", "2 5 4 5 0.95", "4\t4\t0.98726\t0.52713\n4\t5\t0.92356\t0.65741\n5\t5\t0.98979\t0.45072\n"},
        // m above nmax gives no rows: only m = 1..3 of 1..30 appear.
        {"1", "1 3 1 30 0.9",
         "1\t1\t0.90000\t0.90000\n1\t2\t0.55279\t0.94868\n1\t3\t0.26320\t0.96549\n"
         "2\t2\t0.94868\t0.68377\n2\t3\t0.72930\t0.80420\n3\t3\t0.96549\t0.53584\n"},
        // The largest approach of the range.
        {"3", "100 100 30 30 0.5", "30\t100\t0.29569\t0.70431\n"},
    };
    for (const auto &c : cases) {
        std::string typed = std::string(c.choice) + "\n" + c.values + "\n\n0\n";
        program_run run = run_program(ORTAVIN_PATH, typed);
        std::size_t rows_start = run.results.find(HEADER_LINES);
        ASSERT_NE(rows_start, std::string::npos) << typed << run.console;
        EXPECT_EQ(run.results.substr(rows_start + HEADER_LINES.size()), c.rows + DASHES) << typed;
    }
}

TEST(ThresholdTable, ValidationMessagesInOrder)
{
    struct {
        const char *choice;
        const char *values;
        const char *message;
    } const cases[] = {
        {"1", "0 101 0 31 0.4", "Confidence level should range from 0.5 to 1.\n"},
        {"3", "0 101 0 31 1.01", "Confidence level should range from 0.5 to 1.\n"},
        {"1", "0 101 0 31 0.5", "nmin should range from 5 to 100.\n"},
        {"3", "101 101 1 1 1", "nmin should range from 5 to 100.\n"},
        {"1", "5 4 0 31 0.95", "nmax should range from 5 to 100 and larger than nmin.\n"},
        {"1", "5 101 1 1 0.95", "nmax should range from 5 to 100 and larger than nmin.\n"},
        {"1", "5 20 0 31 0.95", "mmax should range from 1 to 30.\n"},
        {"3", "5 20 1 0 0.95", "mmax should range from 1 to 30.\n"},
        {"1", "5 20 0 3 0.95", "mmin should range from 1 to 30 and larger than mmin.\n"},
        {"3", "5 20 4 3 0.95", "mmin should range from 1 to 30 and larger than mmin.\n"},
    };
    for (const auto &c : cases)
        expect_values_refused(c.choice, prompt_of(c.choice), c.values, rejected(c.message));
}

// True when the last line on the screen is the first piece of a row, m and n
// ("m\tn\t" after the carriage return and line feed a terminal makes of "\n").
bool ends_with_row_start(const std::string &screen)
{
    std::size_t line_end = screen.rfind("\r\n");
    if (line_end == std::string::npos)
        return false;
    std::size_t at = line_end + 2;
    for (int number = 0; number < 2; number++) {
        std::size_t digits_end = screen.find_first_not_of("0123456789", at);
        if (digits_end == at || digits_end == std::string::npos || screen[digits_end] != '\t')
            return false;
        at = digits_end + 1;
    }
    return at == screen.size();
}

TEST(ThresholdTableTerminal, RowNumbersShowBeforeTheirValues)
{
    // The program is stopped, at moments chosen by the clock rather than by its
    // output, while it works through a long table. Stopped in a row's searches,
    // where it spends nearly all its time, it has shown that row's m and n and
    // none of its values, so the terminal ends with m and n. A stop that finds
    // it between two writes proves nothing; it is continued and stopped again,
    // in a new table when this one has ended.
    const std::string pause = "Press Enter to continue...";
    terminal_session session = start_terminal_session(ORTAVIN_PATH);
    ASSERT_TRUE(wait_for_text(session, "0. Exit."));
    bool row_start_seen = false;
    int stops = 0;
    while (!row_start_seen && stops < 40) {
        std::size_t from = session.screen.size();
        type_keys(session, "1 1 100 1 30 0.95\n");
        ASSERT_TRUE(wait_for_text(session, "m\tn\tE1\tE2\r\n", from, 30000));
        while (!row_start_seen && stops < 40 && session.screen.find(pause, from) == std::string::npos) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_EQ(kill(session.child, SIGSTOP), 0);
            stops++;
            int wait_status = 0;
            ASSERT_EQ(waitpid(session.child, &wait_status, WUNTRACED), session.child);
            ASSERT_TRUE(WIFSTOPPED(wait_status));
            row_start_seen = wait_for_screen(session, ends_with_row_start, 300);
            ASSERT_EQ(kill(session.child, SIGCONT), 0);
        }
        ASSERT_TRUE(wait_for_text(session, pause, from, 60000));
        // The pause drops what was typed before it began to wait, and the text
        // shows a moment before that: Enter is pressed again until the menu returns.
        std::size_t pause_shown = session.screen.find(pause, from);
        bool menu_back = false;
        for (int presses = 0; presses < 20 && !menu_back; presses++) {
            type_keys(session, "\n");
            menu_back = wait_for_text(session, "0. Exit.", pause_shown, 500);
        }
        ASSERT_TRUE(menu_back);
    }
    type_keys(session, "0\n");
    EXPECT_EQ(finish_terminal_session(session), 0);
    EXPECT_TRUE(row_start_seen) << stops << " stops";
}

} // namespace
