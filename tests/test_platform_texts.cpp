// What differs between the platforms the programs are built for, end to end:
// the line ends of the results file and of a CSV table, a console that is
// not a terminal, which is never cleared, on Linux and on Windows alike, and
// a failure kept on a console window that closes with the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/calculator_texts.h"
#include "tests/program_run.h"
#include "tests/terminal_session.h"

namespace {

const std::string REPORT =
    "Simulate the expected number of replicates\n"
    "R1 = 0.80000, R2 = 0.90000, ms = 2 and ns = 3;\n\n"
    "For homozygote: 2.18000 PCR replicates, estimated reliability: 0.97200 \n"
    "For heterozygote: 2.34000 PCR replicates, estimated reliability: 0.94400 \n";

// text with the line ends of the platform the programs are built for.
std::string with_platform_line_ends(const std::string &text)
{
    if (!testing_windows_programs())
        return text;
    std::string converted;
    for (char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}

TEST(PlatformTexts, ResultsAndCsvFilesHaveTheLineEndsOfTheirPlatform)
{
    // CRLF on Windows, as its editors expect; LF elsewhere.
    program_run run = run_program(ORTAVIN_PATH, "6\n0.8 0.9 2 3\n\n0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.results_bytes, with_platform_line_ends(REPORT + DASHES));

    std::string directory = make_test_directory();
    program_run csv_run = run_program_in(directory, ORTAVIN_PATH, "", 30, {}, 0,
                                         {"6", "0.8", "0.9", "2", "3", "--csv", "table.csv"});
    std::string csv = file_bytes(directory + "/table.csv");
    std::filesystem::remove_all(directory);
    EXPECT_EQ(csv_run.status, 0);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2) << csv; // the header and one row
    EXPECT_EQ(csv, with_platform_line_ends(as_written_here(csv)));
}

TEST(PlatformTexts, PipedSessionClearsNothing)
{
    // Every menu of a session whose console is not a terminal comes without
    // a clear: no escape sequence, no form feed, nothing from a "cls".
    program_run run = run_program(ORTAVIN_PATH, "7\n6 0.8 0.9 2 3\n\n0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, MENU + MENU + PROMPT_6 + reported(REPORT) + MENU);
    EXPECT_EQ(run.console.find_first_of("\033\f"), std::string::npos);
}

TEST(PlatformTexts, NamesInAnyScriptOpenAndShowAsTheyAre)
{
    // UTF-8 names, as typed: Chinese, Greek, and a Latin letter beyond ASCII.
    for (const std::string folder : {"结果", "Αποτελέσματα", "Résultats"}) {
        const std::string name = folder + "/out.txt";
        std::string directory = make_test_directory();
        std::filesystem::create_directory(directory + "/" + folder);
        program_run run = run_program_in(directory, ORTAVIN_PATH, "6\n0.8 0.9 2 3\n\n0\n", 30, {}, 0, {"-o", name});
        std::string results = file_content(directory + "/" + name);
        std::filesystem::remove_all(directory);
        EXPECT_EQ(run.status, 0) << name << ": " << run.errors;
        EXPECT_EQ(run.errors, "") << name;
        EXPECT_EQ(run.console, MENU + PROMPT_6 + REPORT + DASHES + "Results were saved in " + name + "\n" +
                                   PRESS_ENTER + MENU)
            << name;
        EXPECT_EQ(results, REPORT + DASHES) << name;
    }
}

const std::string PRESS_ENTER_TO_CLOSE = "Press Enter to close this window.";
const std::string CANNOT_OPEN = "Cannot open missing/résumé.txt for writing: No such file or directory";

// What a terminal shows of the bytes written to it, line by line: control
// sequences dropped, a move of the cursor forward as that many spaces (as
// wine's console writes a space), carriage returns dropped.
std::string shown_text(const std::string &screen)
{
    std::string text;
    for (std::size_t at = 0; at < screen.size(); at++) {
        if (screen[at] == '\r')
            continue;
        if (screen.compare(at, 2, "\033[") != 0) {
            text += screen[at];
            continue;
        }
        std::size_t end = screen.find_first_not_of("0123456789;?", at + 2);
        if (end == std::string::npos)
            break;
        if (screen[end] == 'C')
            text.append(end > at + 2 ? std::stoul(screen.substr(at + 2, end - at - 2)) : 1, ' ');
        at = end;
    }
    return text;
}

bool shows(const terminal_session &session, const std::string &text)
{
    return shown_text(session.screen).find(text) != std::string::npos;
}

bool still_running(const terminal_session &session)
{
    int wait_status = 0;
    return waitpid(session.child, &wait_status, WNOHANG) == 0;
}

TEST(ConsoleWindow, AFailureStaysOnScreenWhereTheWindowClosesWithTheProgram)
{
    // A Windows program started at a terminal under wine is its console's only
    // process, as after a double-click; a POSIX terminal outlives its programs.
    const bool window_closes = testing_windows_programs();
    terminal_session failing = start_terminal_session(ORTAVIN_PATH, {"-o", "missing/résumé.txt"});
    if (window_closes) {
        ASSERT_TRUE(wait_for_screen(failing, [](const std::string &screen) {
            return shown_text(screen).find(PRESS_ENTER_TO_CLOSE) != std::string::npos;
        })) << failing.screen;
        usleep(300 * 1000);
        EXPECT_TRUE(still_running(failing));
        type_keys(failing, "\r");
    }
    EXPECT_EQ(finish_terminal_session(failing), 1);
    EXPECT_TRUE(shows(failing, CANNOT_OPEN)) << failing.screen;
    EXPECT_EQ(shows(failing, PRESS_ENTER_TO_CLOSE), window_closes) << failing.screen;

    terminal_session succeeding = start_terminal_session(ORTAVIN_SCAN_PATH, {"0.9", "0.9", "0.95", "0.95", "0.1"});
    EXPECT_EQ(finish_terminal_session(succeeding), 0);
    EXPECT_FALSE(shows(succeeding, PRESS_ENTER_TO_CLOSE)) << succeeding.screen;

    if (!window_closes)
        return;
    // Started from a prompt, which shares its console: the failure ends the program at once.
    std::string windows_path = "Z:" + std::string(ORTAVIN_PATH);
    std::replace(windows_path.begin(), windows_path.end(), '/', '\\');
    terminal_session from_prompt = start_terminal_session("cmd", {"/c", windows_path, "-o", "missing/résumé.txt"});
    EXPECT_EQ(finish_terminal_session(from_prompt), 1);
    EXPECT_TRUE(shows(from_prompt, CANNOT_OPEN)) << from_prompt.screen;
    EXPECT_FALSE(shows(from_prompt, PRESS_ENTER_TO_CLOSE)) << from_prompt.screen;
}

#ifdef ORTAVIN_PILOT_PATH
TEST(ConsoleWindow, APilotStartedByDroppingATableKeepsItsReportOnScreen)
{
    // A table dropped on the program's icon starts it in a window of its own,
    // which would close with it: the report waits for Enter, as a failure does.
    const bool window_closes = testing_windows_programs();
    // As Windows names a dropped file: with its drive (wine's Z: is the root).
    std::string table = (window_closes ? "Z:" : "") + std::string(ORTAVIN_DOCS) + "/pilot_example.csv";
    terminal_session session = start_terminal_session(ORTAVIN_PILOT_PATH, {table});
    if (window_closes) {
        ASSERT_TRUE(wait_for_screen(session, [](const std::string &screen) {
            return shown_text(screen).find(PRESS_ENTER_TO_CLOSE) != std::string::npos;
        })) << session.screen;
        usleep(300 * 1000);
        EXPECT_TRUE(still_running(session));
        type_keys(session, "\r");
    }
    EXPECT_EQ(finish_terminal_session(session), 0);
    EXPECT_TRUE(shows(session, "R1")) << session.screen;
    EXPECT_EQ(shows(session, PRESS_ENTER_TO_CLOSE), window_closes) << session.screen;
}
#endif

TEST(ConsoleWindow, ShowsNamesInAnyScript)
{
    for (const std::string name : {"Résultats.txt", "结果.txt"}) {
        terminal_session session = start_terminal_session(ORTAVIN_PATH, {"-o", name});
        ASSERT_TRUE(wait_for_screen(session, [](const std::string &screen) {
            return shown_text(screen).find("0. Exit.") != std::string::npos;
        })) << session.screen;
        // A moment for the console to take keys as typed (wine's makes the terminal raw as the program reads).
        answer_pause(session, "6\r0.8 0.9 2 3\r");
        const std::string saved = "Results were saved in " + name;
        EXPECT_TRUE(wait_for_screen(session, [&](const std::string &screen) {
            return shown_text(screen).find(saved) != std::string::npos;
        })) << session.screen;
        std::size_t pause = shown_text(session.screen).find(saved);
        answer_pause(session, "\r");
        EXPECT_TRUE(wait_for_screen(session, [&](const std::string &screen) {
            return shown_text(screen).find("0. Exit.", pause) != std::string::npos;
        })) << shown_text(session.screen);
        type_keys(session, "0\r");
        EXPECT_EQ(finish_terminal_session(session), 0) << name;
    }
}

// text with each run of blanks (tabs, spaces) as one space and none at a line's
// end: as a console window shows a tab, by moving the cursor.
std::string blanks_as_one_space(const std::string &text)
{
    std::string normal;
    for (char c : text) {
        bool blank = c == '\t' || c == ' ';
        if (blank && !normal.empty() && normal.back() == ' ')
            continue;
        if (c == '\n' && !normal.empty() && normal.back() == ' ')
            normal.pop_back();
        normal += blank ? ' ' : c;
    }
    return normal;
}

TEST(ConsoleWindow, CtrlCLeavesEveryRowShown)
{
    // Ctrl-C typed at the console of a long scan: its console control event on
    // Windows, SIGINT on POSIX. Every row shown is in output.txt, which ends on a whole line.
    terminal_session session = start_terminal_session(ORTAVIN_SCAN_PATH, {"1", "0", "1", "0.5", "0.0001"});
    const std::string header = "R1 R2 Estimated number of replicates";
    ASSERT_TRUE(wait_for_screen(session, [&](const std::string &screen) {
        std::string shown = blanks_as_one_space(shown_text(screen));
        std::size_t start = shown.find(header);
        return start != std::string::npos && shown.size() - start > 20000;
    })) << shown_text(session.screen).substr(0, 2000);
    type_keys(session, "\x03");
    wait_for_screen(session, [](const std::string &) { return false; }, 5000);
    std::string results = blanks_as_one_space(as_written_here(file_bytes(session.directory + "/output.txt")));
    std::string shown = blanks_as_one_space(shown_text(session.screen));
    // The rows from the first after the header: the progress line shows
    // beside the header while the first rows are formed, and a console may
    // leave some of it there.
    shown = shown.substr(shown.find('\n', shown.find(header)) + 1);
    std::size_t echo = shown.find("^C"); // the key as the console echoes it
    if (echo != std::string::npos)
        shown.erase(echo, 2);
    shown = shown.substr(0, shown.rfind('\n') + 1);
    finish_terminal_session(session);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back(), '\n');
    std::size_t start = results.find(header);
    ASSERT_NE(start, std::string::npos);
    start = results.find('\n', start) + 1;
    EXPECT_EQ(results.compare(start, shown.size(), shown), 0)
        << shown.size() << " bytes shown, " << results.size() - start << " saved";
}

TEST(ConsoleWindow, CtrlCLeavesNoSideFile)
{
    // A table under way is a side file beside its target until the run ends:
    // Ctrl-C removes it (on Windows too, where it is still open as the
    // program stops), and the table of an earlier run stays as it was.
    terminal_session session =
        start_terminal_session(ORTAVIN_SCAN_PATH, {"--csv", "grid.csv", "1", "0", "1", "0.5", "0.0001"});
    ASSERT_TRUE(wait_for_screen(session, [](const std::string &screen) {
        return shown_text(screen).size() > 20000;
    })) << shown_text(session.screen).substr(0, 2000);
    type_keys(session, "\x03");
    for (int waited = 0; waited < 100 && still_running(session); waited++)
        usleep(50 * 1000);
    usleep(200 * 1000); // wine's server closes a stopped program's files a moment after it ends
    std::vector<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(session.directory))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    finish_terminal_session(session);
    EXPECT_EQ(left, std::vector<std::string>{"output.txt"});
}

} // namespace
