// ortavin_scan end to end: the grid, its rows and their values, the dialogue
// with its checks, the end of input, and rows reaching a pipe as they are done.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/program_process.h"
#include "tests/program_run.h"
#include "tests/program_start.h"
#include "tests/scan_texts.h"

namespace {

TEST(Scan, GridRowsInScanOrder)
{
    struct {
        const char *values;
        std::string results;
    } const cases[] = {
        {"0.9 0.9 0.95 0.95 0.1",
         scan_results("0.90000", "0.90000", "0.95000", "0.95000", "0.10000", "0.90000\t0.95000\t3.29779\t3.15604\t5\t3\n")},
        {"0.9 0.8 0.95 0.9 0.05",
         scan_results("0.90000", "0.80000", "0.95000", "0.90000", "0.05000",
                      "0.90000\t0.95000\t3.29779\t3.15604\t5\t3\n"
                      "0.90000\t0.90000\t3.29779\t3.31860\t5\t3\n"
                      "0.85000\t0.95000\t3.44260\t3.15604\t5\t3\n"
                      "0.85000\t0.90000\t3.44260\t3.31860\t5\t3\n"
                      "0.80000\t0.95000\t3.60800\t4.20805\t6\t3\n"
                      "0.80000\t0.90000\t4.77874\t4.43938\t7\t4\n")},
        // The fifth R1, near 0.78, is beyond the tolerance below 0.8.
        {"0.9 0.8 0.9 0.9 0.03",
         scan_results("0.90000", "0.80000", "0.90000", "0.90000", "0.03000",
                      "0.90000\t0.90000\t3.29779\t3.31860\t5\t3\n"
                      "0.87000\t0.90000\t3.38516\t3.31860\t5\t3\n"
                      "0.84000\t0.90000\t3.47103\t3.31860\t5\t3\n"
                      "0.81000\t0.90000\t4.74048\t4.43938\t7\t4\n")},
        // The fourth R1 lies a rounding error below 0 and is scanned at 0.
        {"0.3 0 1 1 0.1",
         scan_results("0.30000", "0.00000", "1.00000", "1.00000", "0.10000",
                      "0.30000\t1.00000\t2.07127\t6.00000\t6\t1\n"
                      "0.20000\t1.00000\t2.31968\t6.00000\t6\t1\n"
                      "0.10000\t1.00000\t2.62278\t7.00000\t7\t1\n"
                      "0.00000\t1.00000\t2.98438\t8.00000\t8\t1\n")},
    };
    for (const auto &c : cases) {
        program_run run = run_program(ORTAVIN_SCAN_PATH, std::string(c.values) + "\n");
        EXPECT_EQ(run.status, 0) << c.values;
        EXPECT_EQ(run.console, SCAN_PROMPT + c.results + SAVED) << c.values;
        EXPECT_EQ(run.results, c.results) << c.values;
        EXPECT_EQ(run.errors, "") << c.values;
    }
}

TEST(Scan, AnEarlierResultsFileIsEmptiedFirst)
{
    // An output.txt longer than the report, then an empty one: each ends as
    // the report alone.
    for (std::size_t earlier : {std::size_t(100000), std::size_t(0)}) {
        program_run run = run_program(ORTAVIN_SCAN_PATH, "0.9 0.9 0.95 0.95 0.1\n", [&](const std::string &directory) {
            std::ofstream(directory + "/output.txt") << std::string(earlier, 'x');
        });
        EXPECT_EQ(run.status, 0) << earlier;
        EXPECT_EQ(run.results, scan_results("0.90000", "0.90000", "0.95000", "0.95000", "0.10000",
                                            "0.90000\t0.95000\t3.29779\t3.15604\t5\t3\n"))
            << earlier;
    }
}

TEST(Scan, EveryNumberOfThreadsWritesTheSameBytes)
{
    // Some twenty blocks of rows, more than the threads, so that blocks are
    // formed out of order and written in order; the report, the console and
    // the CSV table of one thread are those of two and seven.
    const std::vector<std::string> values = {"--csv", "grid.csv", "1", "0", "1", "0.5", "0.0025"};
    program_run one;
    for (const char *threads : {"1", "2", "7"}) {
        std::vector<std::string> arguments = {"--threads", threads};
        arguments.insert(arguments.end(), values.begin(), values.end());
        program_run run = run_program(ORTAVIN_SCAN_PATH, "", {}, 60, {}, 0, arguments);
        ASSERT_EQ(run.status, 0) << threads << " threads: " << run.errors;
        EXPECT_EQ(run.errors, "") << threads;
        if (one.status != 0) {
            one = run;
            EXPECT_GT(one.results.size(), 3000000u);
            continue;
        }
        EXPECT_TRUE(run.console == one.console) << threads << " threads";
        EXPECT_TRUE(run.results == one.results) << threads << " threads";
        EXPECT_TRUE(run.files["grid.csv"] == one.files["grid.csv"]) << threads << " threads";
    }
}

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
TEST(Scan, AnAddressSpaceLimitLeavesTheRowsAsTheyAre)
{
    // Under a limit that one thread fits in with room to spare, but not the
    // stacks and memory pools of a thread per core: the default is then one
    // thread, and the scan of many blocks ends with every row.
    const std::vector<std::string> values = {"1", "0", "1", "0.5", "0.001"};
    program_run free_run = run_program(ORTAVIN_SCAN_PATH, "", {}, 60, {}, 0, values);
    program_run limited = run_program(ORTAVIN_SCAN_PATH, "", {}, 60, {}, 48 * 1024, values);
    ASSERT_EQ(free_run.status, 0) << free_run.errors;
    EXPECT_EQ(limited.status, 0) << limited.errors;
    EXPECT_TRUE(limited.results == free_run.results);
}
#endif

TEST(Scan, MinimalApproachesAtSinglePoints)
{
    struct {
        const char *r1, *r2;
        const char *row;
    } const cases[] = {
        // The homozygote sum is 5.549224999999... exactly, for the double 0.9: a
        // sum rounded twice would show 5.54923.
        {"0.75", "0.9", "0.75000\t0.90000\t4.98820\t5.54922\t8\t4\n"},
        {"0.5", "0.99", "0.50000\t0.99000\t3.19336\t5.04744\t6\t2\n"},
        {"0.9", "0.5", "0.90000\t0.50000\t16.25203\t7.53906\t19\t15\n"},
        {"1", "0.5", "1.00000\t0.50000\t7.00000\t1.00000\t7\t7\n"},
        {"1", "1", "1.00000\t1.00000\t1.00000\t1.00000\t1\t1\n"},
        // No approach reaches 99%: the enumeration runs with ms = ns = 31.
        {"0.5", "0.5", "0.50000\t0.50000\t2.00000\t1.00000\t31\t31\n"},
    };
    for (const auto &c : cases) {
        std::string values = std::string(c.r1) + " " + c.r1 + " " + c.r2 + " " + c.r2 + " 0.0001";
        std::string row = c.row, r1 = row.substr(0, 7), r2 = row.substr(8, 7);
        program_run run = run_program(ORTAVIN_SCAN_PATH, values + "\n");
        EXPECT_EQ(run.status, 0) << values;
        EXPECT_EQ(run.results, scan_results(r1, r1, r2, r2, "0.00010", row)) << values;
    }
}

TEST(Scan, RejectedSetsShowThePromptAgainAndWriteNothing)
{
    const struct {
        const char *values;
        const char *message;
    } rejected_sets[] = {
        // Several checks fail at once: the first in check order is reported.
        {"1.5 -1 2 0.2 0.5", "R1_max should range from 0 and 1, and larger than R1_min.\n"},
        {"0.5 0.6 1 1 0.1", "R1_max should range from 0 and 1, and larger than R1_min.\n"},
        {"-0.1 -0.2 1 1 0.1", "R1_max should range from 0 and 1, and larger than R1_min.\n"},
        {"0.5 -0.1 1 1 0.1", "R1_min should range from 0 to 1.\n"},
        {"0.5 0.5 1.01 1 0.1", "R2_max should range from 0.5 and 1, and larger than R2_min.\n"},
        {"0.5 0.5 0.9 0.95 0.1", "R2_max should range from 0.5 and 1, and larger than R2_min.\n"},
        {"0.5 0.5 1 0.45 0.1", "R2_min should range from 0.5 to 1.\n"},
        {"0.5 0.5 1 1 0.2", "Step interval should range from 0.0001 to 0.1.\n"},
        {"0.5 0.5 1 1 0.00009", "Step interval should range from 0.0001 to 0.1.\n"},
        {"inf 0.5 1 1 0.1", "R1_max should range from 0 and 1, and larger than R1_min.\n"},
    };
    std::string input, console;
    for (const auto &set : rejected_sets) {
        input += std::string(set.values) + "\n\n";
        console += SCAN_PROMPT + rejected(set.message);
    }
    // Values that are not numbers, then a set on the bounds, which passes.
    input += "0.5 x 1 1 0.1\n\n0.5 nan 1 1 0.1\n\n1 1 0.5 0.5 0.0001\n\n";
    console += SCAN_PROMPT + NOT_NUMBERS + SCAN_PROMPT + NOT_NUMBERS + SCAN_PROMPT;
    std::string results = scan_results("1.00000", "1.00000", "0.50000", "0.50000", "0.00010",
                                       "1.00000\t0.50000\t7.00000\t1.00000\t7\t7\n");

    program_run run = run_program(ORTAVIN_SCAN_PATH, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, console + results + SAVED);
    EXPECT_EQ(run.results, results);
}

TEST(Scan, EndOfInputBeforeASetPassesEndsWithStatus1)
{
    struct {
        const char *input;
        std::string console;
    } const cases[] = {
        {"", SCAN_PROMPT},
        {"0.9 0.8 0.95", SCAN_PROMPT},
        {"0.5 0.6 1 1 0.1\n", SCAN_PROMPT + rejected("R1_max should range from 0 and 1, and larger than R1_min.\n")},
        {"0.5 0.6 1 1 0.1\n\n", SCAN_PROMPT + rejected("R1_max should range from 0 and 1, and larger than R1_min.\n") +
                                    SCAN_PROMPT},
        {"0.9 x\n", SCAN_PROMPT + NOT_NUMBERS},
    };
    for (const auto &c : cases) {
        program_run run = run_program(ORTAVIN_SCAN_PATH, c.input, {}, 10);
        EXPECT_EQ(run.status, 1) << c.input;
        EXPECT_EQ(run.console, c.console) << c.input;
        EXPECT_EQ(run.errors, NO_SCAN_PARAMETERS) << c.input;
        EXPECT_TRUE(run.results_exist) << c.input;
        EXPECT_EQ(run.results, "") << c.input;
    }
}

// Reads what the scan has written to the pipe within timeout_milliseconds;
// empty when nothing came (or the pipe was closed).
std::string read_available(int pipe, int timeout_milliseconds)
{
    pollfd ready = {pipe, POLLIN, 0};
    if (poll(&ready, 1, timeout_milliseconds) <= 0)
        return "";
    static char buffer[1 << 20];
    ssize_t got = read(pipe, buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, std::size_t(got)) : "";
}

TEST(Scan, RowsReachAPipeWholeAsEachGridPointIsDone)
{
    // A scan of about 50 million grid points, far from done while its first
    // rows are read. Each row is written out on its own, so every read of the
    // pipe ends at the end of a row; rows left in a 4096-byte buffer would
    // arrive in blocks cut anywhere.
    std::string base_template = (std::filesystem::temp_directory_path() / "ortavin-scan-XXXXXX").string();
    std::filesystem::path directory = mkdtemp(base_template.data());
    int to_scan[2], from_scan[2];
    ASSERT_EQ(pipe(to_scan), 0);
    ASSERT_EQ(pipe(from_scan), 0);
    pid_t child = fork();
    if (child == 0) {
        close(to_scan[1]);
        close(from_scan[0]);
        become_program(ORTAVIN_SCAN_PATH, directory.c_str(), to_scan[0], from_scan[1]);
    }
    close(to_scan[0]);
    close(from_scan[1]);
    const std::string values = "1 0 1 0.5 0.0001\n";
    ASSERT_EQ(write(to_scan[1], values.data(), values.size()), ssize_t(values.size()));

    std::string received;
    int reads = 0;
    bool whole_rows = true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::size_t rows_start = std::string::npos;
    while (std::chrono::steady_clock::now() < deadline) {
        std::string chunk = read_available(from_scan[0], 1000);
        if (chunk.empty())
            continue;
        received += as_written_here(chunk);
        reads++;
        whole_rows = whole_rows && chunk.back() == '\n';
        if (rows_start == std::string::npos && received.find(SCAN_COLUMNS) != std::string::npos)
            rows_start = received.find(SCAN_COLUMNS) + SCAN_COLUMNS.size();
        if (rows_start != std::string::npos && received.size() - rows_start > 20000)
            break;
    }
    int status = 0;
    bool still_running = waitpid(child, &status, WNOHANG) == 0;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    close(to_scan[1]);
    close(from_scan[0]);
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);

    ASSERT_NE(rows_start, std::string::npos) << received;
    EXPECT_GT(received.size() - rows_start, 20000u);
    EXPECT_TRUE(still_running);
    EXPECT_TRUE(whole_rows) << reads << " reads";
    const std::string first_row = "1.00000\t1.00000\t1.00000\t1.00000\t1\t1\n";
    EXPECT_EQ(received.compare(rows_start, first_row.size(), first_row), 0);
}

TEST(Scan, LongScanThroughPipesShowsNoProgress)
{
    // Far longer than a second; two seconds of it with every stream a pipe (and
    // at least its first rows, which a loaded machine or a sanitizer build may
    // take longer to show): nothing on standard error, rows only on the
    // console and in the file.
    std::string directory = make_test_directory();
    started_program scan = start_program(ORTAVIN_SCAN_PATH, directory, pipe_stream(), pipe_stream(), pipe_stream());
    send_input(scan, "1 0 1 0.5 0.0001\n");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    read_console_until(
        scan,
        [&](const std::string &console) { return std::chrono::steady_clock::now() > until && console.size() > 20000; },
        30000);
    ASSERT_EQ(kill(scan.child, SIGINT), 0);
    scan.console_text += read_to_end(scan.console);
    std::string errors = read_to_end(scan.errors);
    int status = wait_for_program(scan);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
    EXPECT_EQ(errors, "");
    EXPECT_GT(scan.console_text.size(), 20000u);
    for (const std::string &text : {scan.console_text, file_content(directory + "/output.txt")}) {
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.find(" rows ("), std::string::npos);
    }
    std::filesystem::remove_all(directory);
}

} // namespace
