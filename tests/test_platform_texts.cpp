// What differs between the platforms the programs are built for, end to end:
// the line ends of the results file and of a CSV table, and a console that is
// not a terminal, which is never cleared, on Linux and on Windows alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/calculator_texts.h"
#include "tests/program_run.h"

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

} // namespace
