// Files on Windows as its users meet them, end to end under the Windows build:
// a table or the results file that another program holds open (a spreadsheet)
// is refused before anything is written, in words that say so; no side file
// outlives its program; paths past 260 characters and names that differ only
// in the case of a non-ASCII letter behave as Windows has them; NUL takes
// every output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/program_run.h"
#include "tests/scratch_directory.h"

namespace {

bool holder_available()
{
    return testing_windows_programs() && std::string(ORTAVIN_FILE_HOLDER_PATH) != "";
}

void write_text(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_text(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A holder of directory/name letting others do `sharing` with it, once it holds it.
started_program hold(const std::string &directory, const std::string &sharing, const std::string &name)
{
    started_program holder = start_program(ORTAVIN_FILE_HOLDER_PATH, directory, pipe_stream(), pipe_stream(),
                                           pipe_stream(), false, 0, {sharing, name});
    EXPECT_TRUE(read_console_until(holder, [](const std::string &console) {
        return console.find("holding") != std::string::npos;
    })) << read_to_end(holder.errors, 1000);
    return holder;
}

void release(started_program &holder)
{
    close_end(holder.input);
    wait_for_program(holder);
}

std::vector<std::string> files_in(const std::string &directory)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::string> SCAN = {"--csv", "grid.csv", "0.9", "0.8", "0.95", "0.9", "0.05"};

TEST(WindowsFiles, ATableHeldByAnotherProgramIsRefusedBeforeAnythingIsWritten)
{
    if (!holder_available())
        GTEST_SKIP() << "for the Windows build";
    // A spreadsheet shares reading at most; and a file open in any program,
    // however it shares it, cannot be replaced: the run says so at once.
    const struct {
        const char *sharing;
        bool refused;
    } cases[] = {{"none", true}, {"read", true}, {"read-write", true}, {"all", true}};
    for (const auto &c : cases) {
        scratch_directory directory;
        write_text(directory.path.string() + "/grid.csv", "kept\r\n");
        started_program holder = hold(directory.path.string(), c.sharing, "grid.csv");
        program_run run = run_program_in(directory.path.string(), ORTAVIN_SCAN_PATH, "", 30, {}, 0, SCAN);
        release(holder);
        if (c.refused) {
            EXPECT_EQ(run.status, 1) << c.sharing;
            EXPECT_NE(run.errors.find("Cannot write grid.csv: it is open in another program\n"), std::string::npos)
                << c.sharing << run.errors;
            EXPECT_EQ(run.console, "") << c.sharing;
            EXPECT_EQ(read_text(directory.path.string() + "/grid.csv"), "kept\r\n") << c.sharing;
            EXPECT_EQ(files_in(directory.path.string()), std::vector<std::string>{"grid.csv"}) << c.sharing;
        } else {
            EXPECT_EQ(run.status, 0) << c.sharing << run.errors;
            EXPECT_NE(read_text(directory.path.string() + "/grid.csv"), "kept\r\n") << c.sharing;
            EXPECT_EQ(files_in(directory.path.string()), (std::vector<std::string>{"grid.csv", "output.txt"}))
                << c.sharing;
        }
    }
}

TEST(WindowsFiles, AResultsFileHeldByAnotherProgramIsRefusedInItsOwnWords)
{
    if (!holder_available())
        GTEST_SKIP() << "for the Windows build";
    scratch_directory directory;
    write_text(directory.path.string() + "/output.txt", "kept\r\n");
    started_program holder = hold(directory.path.string(), "read", "output.txt");
    program_run run = run_program_in(directory.path.string(), ORTAVIN_SCAN_PATH, "", 30, {}, 0, SCAN);
    release(holder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("Cannot open output.txt for writing: it is open in another program\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(read_text(directory.path.string() + "/output.txt"), "kept\r\n");
    EXPECT_EQ(files_in(directory.path.string()), std::vector<std::string>{"output.txt"});
}

TEST(WindowsFiles, SideFilesOfProgramsThatAreGoneAreRemoved)
{
    if (!testing_windows_programs())
        GTEST_SKIP() << "for the Windows build";
    scratch_directory directory;
    // Left by a run that was killed: no process of that number runs.
    write_text(directory.path.string() + "/grid.csv.partial-999983-0", "half a table");
    program_run run = run_program_in(directory.path.string(), ORTAVIN_SCAN_PATH, "", 30, {}, 0, SCAN);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(files_in(directory.path.string()), (std::vector<std::string>{"grid.csv", "output.txt"}));
}

TEST(WindowsFiles, PathsPastTheOldLimitAreWrittenWhole)
{
    if (!testing_windows_programs())
        GTEST_SKIP() << "for the Windows build";
    scratch_directory directory;
    std::string deep = directory.path.string();
    for (int level = 0; level < 6; level++)
        deep += "/" + std::string(50, char('a' + level));
    std::filesystem::create_directories(deep);
    std::string relative = deep.substr(directory.path.string().size() + 1);
    program_run run = run_program_in(directory.path.string(), ORTAVIN_SCAN_PATH, "", 30, {}, 0,
                                     {"-o", relative + "/output.txt", "--csv", relative + "/grid.csv", "0.9", "0.8",
                                      "0.95", "0.9", "0.05"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(files_in(deep), (std::vector<std::string>{"grid.csv", "output.txt"}));
    EXPECT_EQ(read_text(deep + "/grid.csv").substr(0, 6), "r1,r2,");
}

TEST(WindowsFiles, NamesThatDifferInCaseAloneAreOneFile)
{
    if (!testing_windows_programs())
        GTEST_SKIP() << "for the Windows build";
    for (const std::vector<std::string> &names :
         {std::vector<std::string>{"É.txt", "é.txt"}, std::vector<std::string>{"Grid.csv", "grid.CSV"}}) {
        scratch_directory directory;
        program_run run = run_program_in(directory.path.string(), ORTAVIN_SCAN_PATH, "", 30, {}, 0,
                                         {"-o", names[0], "--csv", names[1], "0.9", "0.8", "0.95", "0.9", "0.05"});
        EXPECT_EQ(run.status, 2) << names[0] << run.errors;
        EXPECT_NE(run.errors.find("name the same file"), std::string::npos) << run.errors;
        EXPECT_TRUE(files_in(directory.path.string()).empty()) << names[0];
    }
}

TEST(WindowsFiles, TheNullDeviceMayBeNamedForEveryOutput)
{
    if (!testing_windows_programs())
        GTEST_SKIP() << "for the Windows build";
    // NUL, as /dev/null on Linux, is a device written in place: one name for
    // the results file and the table is no clash.
    for (const std::vector<std::string> &names :
         {std::vector<std::string>{"NUL", "NUL"}, std::vector<std::string>{"nul", "NUL"}}) {
        scratch_directory directory;
        program_run run = run_program_in(directory.path.string(), ORTAVIN_SCAN_PATH, "", 30, {}, 0,
                                         {"-o", names[0], "--csv", names[1], "0.9", "0.8", "0.95", "0.9", "0.05"});
        EXPECT_EQ(run.status, 0) << names[0] << run.errors;
        EXPECT_EQ(run.errors, "") << names[0];
        EXPECT_TRUE(files_in(directory.path.string()).empty()) << names[0];
    }
}

} // namespace
