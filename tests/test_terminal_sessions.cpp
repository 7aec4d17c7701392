// Both programs driven at a real terminal, keystroke by keystroke, as a person
// drives them.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>

#include "tests/calculator_texts.h"
#include "tests/program_process.h"
#include "tests/terminal_session.h"

namespace {

const std::string CLEAR = "\033[H\033[2J";

TEST(TerminalSessions, CalculatorDropsTypeAheadAtThePause)
{
    terminal_session session = start_terminal_session(ORTAVIN_PATH);
    ASSERT_TRUE(wait_for_text(session, "0. Exit."));
    EXPECT_EQ(session.screen.find(CLEAR + "Ortavin for Microsatellite"), 0u);

    // "0" typed ahead, before the report's pause, must not end the program.
    type_keys(session, "2 5 20 1 3 0.9 0.95 0.99\n0\n");
    ASSERT_TRUE(wait_for_text(session, "Press Enter to continue..."));
    std::size_t pause = session.screen.find("Press Enter to continue...");
    EXPECT_NE(session.screen.rfind("3\t9\t1.00000\t0.99164", pause), std::string::npos);

    // What is typed at the pause before Enter is dropped too.
    answer_pause(session, "0 0\n");
    ASSERT_TRUE(wait_for_text(session, CLEAR + "Ortavin for Microsatellite", pause));
    ASSERT_TRUE(wait_for_text(session, "0. Exit.", pause));
    std::size_t menu = session.screen.find("0. Exit.", pause);

    // The program still waits at the menu: a second run goes through.
    type_keys(session, "4 1 1 1 1 0.5 0.5 0.5\n");
    EXPECT_TRUE(wait_for_text(session, "1\t1\t0.50000\t0.50000", menu));
    EXPECT_TRUE(wait_for_text(session, "Press Enter to continue...", menu));
    answer_pause(session, "\n");
    EXPECT_TRUE(wait_for_text(session, "0. Exit.", session.screen.find("Press Enter", menu)));
    type_keys(session, "0\n");
    EXPECT_EQ(finish_terminal_session(session), 0);
}

TEST(TerminalSessions, ScanRunsOneScan)
{
    terminal_session session = start_terminal_session(ORTAVIN_SCAN_PATH);
    ASSERT_TRUE(wait_for_text(session, "Step interval (0.0001~0.1) \r\n"));
    EXPECT_EQ(session.screen.find(CLEAR), std::string::npos);

    // A rejected set first: the message, the pause, then the prompt again.
    type_keys(session, "0.5 0.6 1 0.9 0.05\n");
    ASSERT_TRUE(wait_for_text(session, "Press Enter to continue..."));
    std::size_t pause = session.screen.find("Press Enter to continue...");
    EXPECT_NE(session.screen.find("R1_max should range from 0 and 1, and larger than R1_min."), std::string::npos);
    answer_pause(session, "\n");
    ASSERT_TRUE(wait_for_text(session, "Step interval (0.0001~0.1) \r\n", pause));

    type_keys(session, "0.9 0.9 0.95 0.95 0.05\n");
    ASSERT_TRUE(wait_for_text(session, "0.90000\t0.95000\t"));
    ASSERT_TRUE(wait_for_text(session, "Press Enter to continue...", pause + 1));
    EXPECT_NE(session.screen.find("\t5\t3\r\n" + std::string(80, '-')), std::string::npos) << session.screen;
    answer_pause(session, "\n");
    EXPECT_EQ(finish_terminal_session(session), 0);
}

TEST(TerminalSessions, LongScanShowsItsProgressAndClearsItWhenStopped)
{
    // The whole space at the finest step, 50015001 rows: after half a second
    // the line of progress, on the same terminal as the rows, cleared before
    // each row and drawn again after it; Ctrl-C clears it before the end.
    terminal_session session = start_terminal_session(ORTAVIN_SCAN_PATH);
    ASSERT_TRUE(wait_for_text(session, "Step interval (0.0001~0.1) \r\n"));
    type_keys(session, "1 0 1 0.5 0.0001\n");
    const std::string progress = " of 50015001 rows (";
    std::size_t searched = 0, shown = std::string::npos;
    ASSERT_TRUE(wait_for_screen(
        session,
        [&](const std::string &screen) {
            shown = screen.find(progress, searched > progress.size() ? searched - progress.size() : 0);
            searched = screen.size();
            return shown != std::string::npos;
        },
        30000));
    // The line as drawn: "\r", the count, the percent and the time left.
    std::size_t line_start = session.screen.rfind('\r', shown);
    ASSERT_TRUE(wait_for_text(session, " left", shown));
    std::size_t line_end = session.screen.find(" left", shown) + 5;
    std::string line = session.screen.substr(line_start, line_end - line_start);
    EXPECT_NE(line.find("%), "), std::string::npos) << line;
    const std::string clearing = "\r" + std::string(line.size() - 1, ' ') + "\r";
    ASSERT_TRUE(wait_for_text(session, "\n", line_end));
    EXPECT_LT(session.screen.find(clearing, line_end), session.screen.find('\n', line_end));

    type_keys(session, "\x03");
    wait_for_screen(session, [](const std::string &) { return false; }); // until the terminal closes
    std::size_t last_line = session.screen.rfind(progress);
    std::size_t last_clearing = session.screen.rfind("\r" + std::string(10, ' '));
    EXPECT_GT(last_clearing, last_line) << testing::PrintToString(session.screen.substr(session.screen.size() - 400));
    EXPECT_EQ(session.screen.find(progress, last_clearing), std::string::npos);
    EXPECT_EQ(finish_terminal_session(session), -1); // ended by the signal
}

#if defined(ORTAVIN_PILOT_PATH) && defined(ORTAVIN_PLAN_PATH) && defined(ORTAVIN_HAS_FIGURES)
TEST(TerminalSessions, LongPilotsAndPlansShowTheirProgressOnlyAtATerminal)
{
    // A pilot of 100000 loci, whose joint fits of all loci come first (their
    // steps said as they go), the plan of 100 loci, all heterozygous, with its
    // figure's 25 searches, and the plan sure enough of a pilot's 100 loci
    // that differ: each some seconds. At a terminal the line of progress
    // shows, counted in what the run goes through or, in a stage of unknown
    // length, the stage and the time so far; with every stream a pipe nothing
    // goes to standard error for a second of it.
    const std::string directory = make_test_directory();
    {
        std::ofstream table(directory + "/pilot.csv");
        table << "sample,locus,replicate,allele1,allele2\n";
        for (int locus = 0; locus < 100000; locus++)
            for (int replicate = 1; replicate <= 2; replicate++)
                table << "S,L" << locus << "," << replicate << ",10,12\n";
        std::ofstream estimates(directory + "/pilot_table.csv");
        estimates << "locus,r1_successes,r1_replicates,r1_lower_limit,r2_successes,r2_replicates,r2_lower_limit,"
                     "failed,heterozygous,homozygous\n";
        for (int locus = 0; locus < 100; locus++)
            estimates << "L" << locus << "," << 150 + locus % 40 << ",200,0.7," << 185 + locus % 14 << ",200,0.9,40,30,"
                      << 10 + locus % 20 << "\n";
    }
    struct {
        const char *binary;
        std::vector<std::string> arguments;
        std::string progress;
        std::string timing;
    } const runs[] = {
        {ORTAVIN_PILOT_PATH, {"-o", "/dev/null", directory + "/pilot.csv"}, "fitting every locus's rates: step ",
         " so far"},
        {ORTAVIN_PLAN_PATH,
         {"-o", "/dev/null", "--plot", directory + "/plan.png", "--r1", "0.9", "--r2", "0.95", "--loci", "100",
          "--heterozygosity", "1"},
         " of 25 levels of the figure (", " left"},
        {ORTAVIN_PLAN_PATH, {"-o", "/dev/null", "--estimates", directory + "/pilot_table.csv"},
         " steps of the search (", " left"},
    };
    for (const auto &run : runs) {
        terminal_session session = start_terminal_session(run.binary, run.arguments);
        EXPECT_TRUE(wait_for_text(session, run.progress, 0, 30000)) << run.binary;
        EXPECT_TRUE(wait_for_text(session, run.timing, 0, 30000)) << run.binary;
        type_keys(session, "\x03");
        wait_for_screen(session, [](const std::string &) { return false; }); // until the terminal closes
        EXPECT_EQ(finish_terminal_session(session), -1) << run.binary;

        started_program piped = start_program(run.binary, directory, pipe_stream(), pipe_stream(), pipe_stream(),
                                              false, 0, run.arguments);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ASSERT_EQ(kill(piped.child, SIGINT), 0);
        close_end(piped.input);
        read_to_end(piped.console);
        EXPECT_EQ(read_to_end(piped.errors), "") << run.binary;
        wait_for_program(piped);
    }
    std::filesystem::remove_all(directory);
}
#endif

} // namespace
