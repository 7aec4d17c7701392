// Results are never lost silently: two programs in one folder, closed and
// failing standard streams, and tables cut by a closed pipe or a signal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>

#include "tests/calculator_texts.h"
#include "tests/program_process.h"
#include "tests/program_run.h"
#include "tests/scan_texts.h"
#include "tests/terminal_session.h"

namespace {

// Runs the calculator and the scan as child processes and compares their exit status, console,
// error stream and output.txt when something interferes. Where the moment matters, a test starts
// the program, sends input, waits for a certain console text and only then interferes; the other
// cases use a single run from start to end. Tests of interrupted tables share holds_console_rows,
// which demands that the file holds at least the whole rows the console showed. Children must be
// read to the end and waited for before their folder is removed.
const std::string IN_USE = "output.txt is in use by another running program; nothing was changed.\n";
// The reason is the system's text for ENOSPC, the error that every write to /dev/full gives.
const std::string RESULTS_NOT_SAVED = "Results could not be saved in output.txt: No space left on device\n";
const std::string CONSOLE_FULL = "Writing to standard output failed: No space left on device\n";

// Picks menu item 6, then gives R1, R2, ms and ns. The program then pauses for Enter, which is why
// the tests append "\n0\n": the empty line answers the pause and 0 leaves the menu.
const std::string SIMULATION_INPUT = "6\n0.8 0.9 2 3\n";
const std::string SIMULATION_RESULTS =
    "Simulate the expected number of replicates\nR1 = 0.80000, R2 = 0.90000, ms = 2 and ns = 3;\n\n"
    "For homozygote: 2.18000 PCR replicates, estimated reliability: 0.97200 \n"
    "For heterozygote: 2.34000 PCR replicates, estimated reliability: 0.94400 \n" +
    DASHES;
const std::string SIMULATION_CONSOLE = MENU + PROMPT_6 + SIMULATION_RESULTS + SAVED + MENU;

// Highest and lowest value are equal for both R1 and R2, so the grid is a single point and the
// table has one row.
const std::string SCAN_INPUT = "0.9 0.9 0.95 0.95 0.1\n";
const std::string SCAN_RESULTS = scan_results("0.90000", "0.90000", "0.95000", "0.95000", "0.10000",
                                              "0.90000\t0.95000\t3.29779\t3.15604\t5\t3\n");
// About 50 million grid points: far from done while the test watches it.
const std::string LONG_SCAN_INPUT = "1 0 1 0.5 0.0001\n";

// A wait status of -1 is no status at all, so it is ruled out before the macros decode it.
// WEXITSTATUS means something only after WIFEXITED has held.
bool ended_with_status(int wait_status, int status)
{
    return wait_status != -1 && WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == status;
}

// The program must die of the signal itself: one that catches it and exits with a status of its
// own does not pass.
bool ended_by_signal(int wait_status, int signal_number)
{
    return wait_status != -1 && WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == signal_number;
}

// The results file of a stopped program ends on a whole line and holds every
// result line that its console showed after the text before the results.
::testing::AssertionResult holds_console_rows(const std::string &results, const std::string &console,
                                              const std::string &before_results)
{
    // An empty file fails too, and is tested first because back() on an empty string is undefined.
    if (results.empty() || results.back() != '\n')
        return ::testing::AssertionFailure() << "output.txt does not end on a whole line: ..."
                                             << results.substr(results.size() < 80 ? 0 : results.size() - 80);
    // A console shorter than the expected opening text also differs here, so the substr below
    // cannot start beyond its end.
    if (console.compare(0, before_results.size(), before_results) != 0)
        return ::testing::AssertionFailure() << "unexpected console:\n" << console.substr(0, 2000);
    std::string shown = console.substr(before_results.size());
    // Drops a last row that was cut short: "a\nb\nc" becomes "a\nb\n". Without any newline rfind
    // gives npos, npos + 1 wraps to 0 and nothing is left to compare, so callers first wait for
    // thousands of characters.
    shown = shown.substr(0, shown.rfind('\n') + 1);
    // Only the beginning of the file is compared, since it may hold rows that never reached the
    // console.
    if (results.compare(0, shown.size(), shown) != 0)
        return ::testing::AssertionFailure() << "output.txt (" << results.size() << " bytes) lacks rows of the "
                                             << shown.size() << " bytes the console showed";
    return ::testing::AssertionSuccess() << shown.size() << " bytes shown, " << results.size() << " saved";
}

TEST(TwoProgramsInOneFolder, TheSecondIsRefusedOthersReadAndTheFirstGoesOn)
{
    struct {
        const char *first;
        std::string first_input, results_at_pause, rest_of_first_input, first_results;
        const char *second;
        std::string second_input;
    } const cases[] = {
        {ORTAVIN_PATH, SIMULATION_INPUT, SIMULATION_RESULTS, "\n" + SIMULATION_INPUT + "\n0\n",
         SIMULATION_RESULTS + SIMULATION_RESULTS, ORTAVIN_SCAN_PATH, SCAN_INPUT + "\n"},
        {ORTAVIN_SCAN_PATH, SCAN_INPUT, SCAN_RESULTS, "\n", SCAN_RESULTS, ORTAVIN_PATH, SIMULATION_INPUT + "\n0\n"},
        {ORTAVIN_PATH, SIMULATION_INPUT, SIMULATION_RESULTS, "\n0\n", SIMULATION_RESULTS, ORTAVIN_PATH, "0\n"},
    };
    for (const auto &c : cases) {
        std::string directory = make_test_directory();
        started_program first = start_program(c.first, directory, pipe_stream(), pipe_stream(), pipe_stream());
        send_input(first, c.first_input);
        ASSERT_TRUE(read_console_until(first, [](const std::string &console) {
            return console.find(PRESS_ENTER) != std::string::npos;
        })) << first.console_text;

        // Any other program may read the results meanwhile, as a user looks at them.
        program_run reader = run_program_in(directory, ORTAVIN_SHARED_READER_PATH, "", 30, {}, 0, {"output.txt"});
        EXPECT_EQ(reader.status, 0) << reader.errors;
        EXPECT_EQ(reader.console, c.results_at_pause) << c.first;

        program_run second = run_program_in(directory, c.second, c.second_input);
        EXPECT_EQ(second.status, 1) << c.second;
        EXPECT_EQ(second.console, "") << c.second;
        EXPECT_EQ(second.errors, said_by(c.second, IN_USE)) << c.second;
        EXPECT_EQ(second.results, c.results_at_pause) << c.second;

        send_input(first, c.rest_of_first_input);
        close_end(first.input);
        read_to_end(first.console);
        std::string first_errors = read_to_end(first.errors);
        EXPECT_TRUE(ended_with_status(wait_for_program(first), 0)) << c.first;
        EXPECT_EQ(first_errors, "") << c.first;
        EXPECT_EQ(file_content(directory + "/output.txt"), c.first_results) << c.first;
        std::filesystem::remove_all(directory);
    }
}

// A device is shared by every program on the machine: a run whose results go
// to /dev/null leaves another run to /dev/null free to go on.
TEST(TwoProgramsInOneFolder, ADeviceNamedAsResultsIsNotHeldByEither)
{
    std::string directory = make_test_directory();
    started_program first = start_program(ORTAVIN_PATH, directory, pipe_stream(), pipe_stream(), pipe_stream(),
                                          false, 0, {"-o", "/dev/null"});
    send_input(first, SIMULATION_INPUT);
    ASSERT_TRUE(read_console_until(first, [](const std::string &console) {
        return console.find(PRESS_ENTER) != std::string::npos;
    })) << first.console_text;

    // Runs from start to end while the first program is still paused with the same device as its
    // results.
    program_run second = run_program_in(directory, ORTAVIN_PATH, SIMULATION_INPUT + "\n0\n", 30, {}, 0,
                                        {"-o", "/dev/null"});
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(second.errors, "");

    send_input(first, "\n0\n");
    close_end(first.input);
    read_to_end(first.console);
    EXPECT_EQ(read_to_end(first.errors), "");
    EXPECT_TRUE(ended_with_status(wait_for_program(first), 0));
    std::filesystem::remove_all(directory);
}

TEST(ClosedStandardStreams, ResultsFileHoldsOnlyResults)
{
    // A newly opened file gets the lowest free descriptor, so with a standard stream closed
    // output.txt could take its number and receive the text meant for the console or the errors.
    // The results are therefore compared whole.
    struct {
        const char *binary;
        std::string input;
        program_streams streams;
        int status;
        std::string results;
    } const cases[] = {
        {ORTAVIN_PATH, SIMULATION_INPUT + "\n0\n", {closed_stream(), pipe_stream()}, 0, SIMULATION_RESULTS},
        {ORTAVIN_SCAN_PATH, SCAN_INPUT + "\n", {closed_stream(), pipe_stream()}, 0, SCAN_RESULTS},
        {ORTAVIN_PATH, SIMULATION_INPUT + "\n0\n", {pipe_stream(), closed_stream()}, 0, SIMULATION_RESULTS},
        // "No scan parameters were given." goes nowhere rather than into the results.
        {ORTAVIN_SCAN_PATH, "", {pipe_stream(), closed_stream()}, 1, ""},
    };
    for (const auto &c : cases) {
        program_run run = run_program(c.binary, c.input, {}, 30, c.streams);
        EXPECT_EQ(run.status, c.status) << c.binary << " " << c.input;
        // The case without input expects an empty file, which the comparison of contents alone
        // might not tell from a missing one.
        EXPECT_TRUE(run.results_exist) << c.binary << " " << c.input;
        EXPECT_EQ(run.results, c.results) << c.binary << " " << c.input;
    }
}

TEST(FailedWrites, EndWithStatus1AndSaySoOnce)
{
    auto results_on_full_device = [](const std::string &directory) {
        std::filesystem::create_symlink("/dev/full", directory + "/output.txt");
    };
    const program_streams console_on_full_device = {file_stream("/dev/full"), pipe_stream()};
    struct {
        const char *binary;
        std::string input;
        bool results_full;
        std::string console, results, errors;
    } const cases[] = {
        {ORTAVIN_SCAN_PATH, SCAN_INPUT + "\n", true, SCAN_PROMPT + SCAN_RESULTS + NOT_SAVED, "", RESULTS_NOT_SAVED},
        {ORTAVIN_PATH, SIMULATION_INPUT + "\n0\n", false, "", SIMULATION_RESULTS, CONSOLE_FULL},
        {ORTAVIN_SCAN_PATH, SCAN_INPUT + "\n", false, "", SCAN_RESULTS, CONSOLE_FULL},
    };
    for (const auto &c : cases) {
        program_run run = c.results_full ? run_program(c.binary, c.input, results_on_full_device)
                                         : run_program(c.binary, c.input, {}, 30, console_on_full_device);
        EXPECT_EQ(run.status, 1) << c.binary << " " << c.errors;
        EXPECT_EQ(run.console, c.console) << c.binary << " " << c.errors;
        EXPECT_EQ(run.results, c.results) << c.binary << " " << c.errors;
        EXPECT_EQ(run.errors, said_by(c.binary, c.errors)) << c.binary;
    }
}

TEST(FailedWrites, ClosedConsolePipeWhileSigpipeIsIgnored)
{
    std::string directory = make_test_directory();
    started_program scan =
        start_program(ORTAVIN_SCAN_PATH, directory, pipe_stream(), pipe_stream(), pipe_stream(), true);
    close_end(scan.console);
    send_input(scan, SCAN_INPUT + "\n");
    close_end(scan.input);
    std::string errors = read_to_end(scan.errors);
    EXPECT_TRUE(ended_with_status(wait_for_program(scan), 1));
    EXPECT_EQ(errors, "ortavin_scan: Writing to standard output failed: Broken pipe\n");
    EXPECT_EQ(file_content(directory + "/output.txt"), SCAN_RESULTS);
    std::filesystem::remove_all(directory);
}

// Ended as a closed pipe ends a program: by SIGPIPE, or on Windows, which has
// no signals, with the status a POSIX shell shows for it.
bool ended_by_closed_pipe(int wait_status)
{
    // SIGPIPE is 13 on Linux, so the status expected from a Windows program is 128 + 13 = 141.
    return testing_windows_programs() ? ended_with_status(wait_status, 128 + SIGPIPE)
                                      : ended_by_signal(wait_status, SIGPIPE);
}

TEST(CutTables, ClosedPipeLeavesEveryRowTheConsoleGot)
{
    // As "ortavin | head -c 3000" over the full-range table, and as
    // "ortavin_scan 1 0 1 0.5 0.0001 | head -c 3000" (about 2 GB of rows in all).
    struct {
        const char *program;
        std::string input;
        std::vector<std::string> arguments;
        // What the console shows ahead of the table and the file never holds. It is empty for the
        // scan, which gets its values as arguments and so prints no prompt.
        std::string before_results;
    } const cases[] = {
        {ORTAVIN_PATH, "1\n1 100 1 30 0.95\n", {}, MENU + PROMPT_1},
        {ORTAVIN_SCAN_PATH, "", {"1", "0", "1", "0.5", "0.0001"}, ""},
    };
    for (const auto &c : cases) {
        std::string directory = make_test_directory();
        started_program program =
            start_program(c.program, directory, pipe_stream(), pipe_stream(), pipe_stream(), false, 0, c.arguments);
        send_input(program, c.input);
        // Whatever has been read by now is what the console got. Rows still in the pipe when it is
        // closed are lost and not asked for.
        ASSERT_TRUE(read_console_until(program, [](const std::string &console) { return console.size() >= 3000; }));
        close_end(program.console);
        // The calculator's next menu finds the pipe closed at the latest.
        send_input(program, "\n0\n");
        EXPECT_TRUE(ended_by_closed_pipe(wait_for_program(program, 10000))) << c.program;
        // A table done before the pipe closed is followed on the console by the
        // notice that it was saved, which the results file never holds.
        std::string console = program.console_text;
        // The length is tested first because the subtraction is unsigned and would wrap on a
        // shorter console.
        if (console.size() >= SAVED.size() && console.compare(console.size() - SAVED.size(), SAVED.size(), SAVED) == 0)
            console.erase(console.size() - SAVED.size());
        EXPECT_TRUE(holds_console_rows(file_content(directory + "/output.txt"), console, c.before_results)) << c.program;
        std::filesystem::remove_all(directory);
    }
}

TEST(CutTables, StopBySignalLeavesEveryRowTheConsoleGot)
{
    // SIGKILL cannot be caught, so for it no last-moment writing helps: rows must have reached the
    // file before the console shows them.
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        std::string directory = make_test_directory();
        started_program scan = start_program(ORTAVIN_SCAN_PATH, directory, pipe_stream(), pipe_stream(), pipe_stream());
        send_input(scan, LONG_SCAN_INPUT);
        // The prompt does not count towards the 20000 characters, so many rows are out by then,
        // while a scan of 10001 R1 values times 5001 R2 values is still far from its end.
        ASSERT_TRUE(read_console_until(scan, [](const std::string &console) {
            return console.size() > SCAN_PROMPT.size() + 20000;
        }));
        ASSERT_EQ(kill(scan.child, signal_number), 0);
        // Rows left in the pipe at the moment of the signal count as shown too. The read ends
        // because the child's death closes its end of the pipe.
        scan.console_text += read_to_end(scan.console);
        EXPECT_TRUE(ended_by_signal(wait_for_program(scan), signal_number)) << signal_number;
        EXPECT_TRUE(holds_console_rows(file_content(directory + "/output.txt"), scan.console_text, SCAN_PROMPT))
            << "signal " << signal_number;
        std::filesystem::remove_all(directory);
    }
}

TEST(CutTables, StopBySignalWithTheConsoleAFileLeavesWholeLines)
{
    // The console a file as well as output.txt: each written by a thread of
    // its own while the workers form the rows. Stopped on its way, both end
    // on a whole line, and the console holds no row that output.txt lacks.
    for (int signal_number : {SIGINT, SIGTERM}) {
        std::string directory = make_test_directory();
        const std::string console_path = directory + "/console.txt";
        started_program scan =
            start_program(ORTAVIN_SCAN_PATH, directory, closed_stream(), file_stream(console_path), pipe_stream(),
                          false, 0, {"--threads", "4", "1", "0", "1", "0.5", "0.0001"});
        // Until the console holds some rows (at most about a minute).
        for (int wait = 0; wait < 6000 && (!std::filesystem::exists(console_path) ||
                                           std::filesystem::file_size(console_path) < 20000000);
             wait++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(kill(scan.child, signal_number), 0);
        EXPECT_TRUE(ended_by_signal(wait_for_program(scan), signal_number)) << signal_number;
        const std::string console = file_content(console_path);
        EXPECT_GT(console.size(), 20000000u) << signal_number;
        ASSERT_FALSE(console.empty());
        EXPECT_EQ(console.back(), '\n') << signal_number;
        EXPECT_TRUE(holds_console_rows(file_content(directory + "/output.txt"), console, "")) << signal_number;
        std::filesystem::remove_all(directory);
    }
}

TEST(CutTables, CtrlCAtATerminalLeavesEveryRowShown)
{
    // A terminal shows each row at once, ahead of the file's batches: only the
    // rows written out as the signal arrives make the file hold them all.
    terminal_session session = start_terminal_session(ORTAVIN_SCAN_PATH);
    // Waits for the last prompt before typing. The terminal turns each "\n" of the program into
    // "\r\n", so the expected texts are written that way.
    ASSERT_TRUE(wait_for_text(session, "Step interval (0.0001~0.1) \r\n"));
    type_keys(session, LONG_SCAN_INPUT);
    // Marks where the results begin, past the prompts and the echo of the typed input.
    const std::string header = "Calculate the estimated number of replicates of multiple-steps method:\r\nR1_max";
    ASSERT_TRUE(wait_for_screen(session, [&](const std::string &screen) {
        std::size_t start = screen.find(header);
        return start != std::string::npos && screen.size() - start > 20000;
    }));
    // The byte of Ctrl-C, which the terminal itself turns into SIGINT for the program in its
    // foreground.
    type_keys(session, "\x03");
    // Until the program has ended and the terminal closes.
    wait_for_screen(session, [](const std::string &) { return false; });
    // Read only after the program has ended, so that rows written in answer to the signal are
    // included.
    std::string results = file_content(session.directory + "/output.txt");

    std::string shown = session.screen.substr(session.screen.find(header));
    std::string console;
    // Leaves out the "\r" of each "\r\n" pair, so "a\r\nb" becomes "a\nb" and can be compared with
    // the plain newlines of the file.
    for (std::size_t at = 0; at < shown.size(); at++)
        if (shown.compare(at, 2, "\r\n") != 0)
            console += shown[at];
    // The text before the results is already cut off, hence the empty last argument. A row the
    // signal broke off is dropped inside the check.
    EXPECT_TRUE(holds_console_rows(results, console, ""));
    finish_terminal_session(session);
}

} // namespace
