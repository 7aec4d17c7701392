// No file destroyed, exposed or cut: an input is never an output, links of
// other users, pipes and folders are refused before anything is written, a
// table never replaces a file another program holds or the attributes the user
// gave it, a failed write ends on a whole line, side files never outlive
// their program, and a lack of memory ends with a message.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/calculator_texts.h"
#include "tests/program_process.h"
#include "tests/program_run.h"

namespace fs = std::filesystem;

namespace {

using arguments = std::vector<std::string>;
using preparation = std::function<void(const fs::path &directory)>;

const std::string KEPT = "kept\n";
const std::string PILOT = "sample,locus,replicate,allele1,allele2\n"
                          "S1,A,1,1,2\nS1,A,2,1,2\nS1,A,3,1,\nS2,A,1,3,\nS2,A,2,3,\nS2,A,3,3,4\n";
// A user other than root, who runs the tests where links of another user are made.
const uid_t OTHER_USER = 65534;

// A short run of each program from its command line.
struct program_values {
    const char *binary;
    arguments values;
};
const program_values PROGRAMS[] = {
    {ORTAVIN_PATH, {"2", "5", "20", "1", "3", "0.9", "0.95", "0.99"}},
    {ORTAVIN_SCAN_PATH, {"0.9", "0.9", "0.95", "0.95", "0.1"}},
    {ORTAVIN_PILOT_PATH, {"pilot.csv"}},
};

arguments with(arguments options, const arguments &values)
{
    options.insert(options.end(), values.begin(), values.end());
    return options;
}

// Runs binary in a fresh folder that holds pilot.csv and what prepare makes there.
program_run run_in_folder(const char *binary, const arguments &list, const preparation &prepare = {},
                          long address_space_limit_kib = 0)
{
    return run_program(
        binary, "",
        [&](const std::string &directory) {
            std::ofstream(directory + "/pilot.csv") << PILOT;
            if (prepare)
                prepare(directory);
        },
        10, {}, address_space_limit_kib, list);
}

void write_file(const fs::path &path, const std::string &text, fs::perms permissions = fs::perms(0644))
{
    std::ofstream(path) << text;
    fs::permissions(path, permissions);
}

// A link at path to target that belongs to another user.
void foreign_link(const fs::path &target, const fs::path &path)
{
    fs::create_symlink(target, path);
    ASSERT_EQ(lchown(path.c_str(), OTHER_USER, OTHER_USER), 0);
}

std::set<std::string> names_in(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool has_side_file(const std::map<std::string, std::string> &files)
{
    for (const auto &file : files)
        if (file.first.find(".partial-") != std::string::npos)
            return true;
    return false;
}

std::size_t side_files_in(const fs::path &directory)
{
    std::size_t count = 0;
    for (const std::string &name : names_in(directory))
        count += name.find(".partial-") != std::string::npos ? 1 : 0;
    return count;
}

TEST(FileSafety, AnOutputThatIsAnInputOrAnotherOutputIsAUsageError)
{
    struct {
        const char *binary;
        arguments list;
        preparation prepare;
        std::string what;
    } const cases[] = {
        {ORTAVIN_PILOT_PATH, {"--csv", "pilot.csv", "pilot.csv"}, {}, "--csv and REPLICATES name the same file."},
        {ORTAVIN_PILOT_PATH, {"-o", "pilot.csv", "pilot.csv"}, {}, "--output and REPLICATES name the same file."},
        {ORTAVIN_PILOT_PATH, {"output.txt"}, [](const fs::path &d) { write_file(d / "output.txt", PILOT); },
         "--output and REPLICATES name the same file."},
        {ORTAVIN_PILOT_PATH, {"--csv", "data/../pilot.csv", "pilot.csv"},
         [](const fs::path &d) { fs::create_directory(d / "data"); }, "--csv and REPLICATES name the same file."},
        {ORTAVIN_PILOT_PATH, {"-r", "ref.csv", "--csv", "ref.csv", "pilot.csv"},
         [](const fs::path &d) { write_file(d / "ref.csv", "sample,locus,allele1,allele2\nS1,A,1,2\n"); },
         "--csv and --reference name the same file."},
        // Names not made yet, in one folder; a hard link and a symbolic link of an output.
        {ORTAVIN_PATH, with({"-o", "x", "--csv", "./x"}, PROGRAMS[0].values), {}, "--csv and --output name the same file."},
        {ORTAVIN_PATH, with({"-o", "run.txt", "--csv", "same.txt"}, PROGRAMS[0].values),
         [](const fs::path &d) {
             write_file(d / "run.txt", KEPT);
             fs::create_hard_link(d / "run.txt", d / "same.txt");
         },
         "--csv and --output name the same file."},
        {ORTAVIN_SCAN_PATH, with({"--csv", "link.csv"}, PROGRAMS[1].values),
         [](const fs::path &d) { fs::create_symlink("output.txt", d / "link.csv"); },
         "--csv and --output name the same file."},
    };
    for (const auto &c : cases) {
        std::map<std::string, std::string> before;
        program_run run = run_in_folder(c.binary, c.list, [&](const fs::path &d) {
            if (c.prepare)
                c.prepare(d);
            for (const auto &entry : fs::directory_iterator(d))
                if (entry.is_regular_file())
                    before[entry.path().filename().string()] = file_content(entry.path().string());
        });
        std::string program = program_name(c.binary);
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_EQ(run.errors, program + ": " + c.what + "\nRun '" + program + " --help' for usage.\n");
        EXPECT_EQ(run.files, before) << c.what;
    }
}

TEST(FileSafety, ADeviceMayBeNamedForEveryOutputAndLongNamesHaveTheirTables)
{
    // /dev/null for the results file and the table alike; and names up to the
    // longest a file system takes, whose partial files have a short name of
    // their own beside them.
    for (const program_values &each : PROGRAMS) {
        program_run run = run_in_folder(each.binary, with({"-o", "/dev/null", "--csv", "/dev/null"}, each.values));
        EXPECT_EQ(run.status, 0) << each.binary << run.errors;
        EXPECT_EQ(run.errors, "") << each.binary;
        for (std::size_t length : {240, 250, 255}) {
            const std::string name = std::string(length - 4, 'n') + ".csv";
            program_run long_name = run_in_folder(each.binary, with({"--csv", name}, each.values));
            EXPECT_EQ(long_name.status, 0) << each.binary << long_name.errors;
            EXPECT_EQ(long_name.files.count(name), 1u) << each.binary << " " << length;
            EXPECT_FALSE(has_side_file(long_name.files));
        }
    }
}

TEST(FileSafety, ALinkOfAnotherUserIsRefusedAndOwnLinksAreFollowed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a link of another user";
    const std::string refused = "Cannot open output.txt for writing: it is a symbolic link of another user\n";
    for (const program_values &p : PROGRAMS) {
        program_run run = run_in_folder(p.binary, p.values, [](const fs::path &d) {
            write_file(d / "notes.txt", KEPT);
            foreign_link("notes.txt", d / "output.txt");
        });
        EXPECT_EQ(run.status, 1) << p.binary;
        EXPECT_EQ(run.errors, said_by(p.binary, refused)) << p.binary;
        EXPECT_EQ(run.files["notes.txt"], KEPT) << p.binary;

        // A link to nothing yet makes nothing.
        run = run_in_folder(p.binary, p.values, [](const fs::path &d) { foreign_link("made.txt", d / "output.txt"); });
        EXPECT_EQ(run.errors, said_by(p.binary, refused)) << p.binary;
        EXPECT_EQ(run.files.count("made.txt"), 0u) << p.binary;

        run = run_in_folder(p.binary, with({"--csv", "link.csv"}, p.values), [](const fs::path &d) {
            write_file(d / "notes.txt", KEPT);
            foreign_link("notes.txt", d / "link.csv");
        });
        EXPECT_EQ(run.status, 1) << p.binary;
        EXPECT_EQ(run.errors, said_by(p.binary, "Cannot write link.csv: it is a symbolic link of another user\n"))
            << p.binary;
        EXPECT_EQ(run.files, (std::map<std::string, std::string>{
                                 {"link.csv", KEPT}, {"notes.txt", KEPT}, {"pilot.csv", PILOT}}));
    }

    // The user's own links lead to the files they name, and stay links.
    fs::path kept_folder = make_test_directory();
    program_run own = run_in_folder(ORTAVIN_PATH, with({"--csv", "table.csv"}, PROGRAMS[0].values),
                                    [&](const fs::path &d) {
                                        fs::create_symlink("results.txt", d / "output.txt");
                                        fs::create_symlink(kept_folder / "real.csv", d / "table.csv");
                                    });
    EXPECT_EQ(own.status, 0) << own.errors;
    EXPECT_EQ(own.files["results.txt"], own.console);
    EXPECT_EQ(file_content((kept_folder / "real.csv").string()).rfind("r1,r2,confidence,m,n,p_e1,p_e2\n", 0), 0u);
    EXPECT_EQ(names_in(kept_folder), std::set<std::string>{"real.csv"}); // no side file left
    fs::remove_all(kept_folder);
}

TEST(FileSafety, APipeOrAFolderIsRefusedBeforeAnythingIsWritten)
{
    auto fifo = [](const char *name) { return [=](const fs::path &d) { mkfifo((d / name).c_str(), 0600); }; };
    auto folder = [](const char *name) { return [=](const fs::path &d) { fs::create_directory(d / name); }; };
    struct {
        arguments options;
        preparation prepare;
        std::string errors;
    } const cases[] = {
        {{}, fifo("output.txt"), "Cannot open output.txt for writing: it is a named pipe, not a file\n"},
        {{"--csv", "t.csv"}, fifo("t.csv"), "Cannot write t.csv: it is a named pipe, not a file\n"},
        {{"--csv", "t.csv"}, folder("t.csv"), "Cannot write t.csv: Is a directory\n"},
        {{"-o", "run.txt"}, folder("run.txt"), "Cannot open run.txt for writing: Is a directory\n"},
#ifdef ORTAVIN_HAS_FIGURES
        {{"--plot", "f.svg"}, fifo("f.svg"), "Cannot write the figure f.svg: it is a named pipe, not a file\n"},
        {{"--plot", "f.svg"}, folder("f.svg"), "Cannot write the figure f.svg: Is a directory\n"},
#endif
    };
    for (const program_values &p : PROGRAMS)
        for (const auto &c : cases) {
            program_run run = run_in_folder(p.binary, with(c.options, p.values), c.prepare);
            EXPECT_EQ(run.status, 1) << p.binary << " " << c.errors;
            EXPECT_EQ(run.errors, said_by(p.binary, c.errors)) << p.binary;
            EXPECT_EQ(run.console, "") << p.binary << " " << c.errors;
            EXPECT_EQ(run.files, (std::map<std::string, std::string>{{"pilot.csv", PILOT}})) << p.binary << " " << c.errors;
        }
}

TEST(FileSafety, ATableNeverReplacesAFileThatAnotherProgramHolds)
{
    const std::string in_use = "Cannot write g.csv: it is in use by another running program\n";
    for (const program_values &p : PROGRAMS) {
        int holder = -1;
        program_run run = run_in_folder(p.binary, with({"--csv", "g.csv"}, p.values), [&](const fs::path &d) {
            write_file(d / "g.csv", KEPT);
            holder = open((d / "g.csv").c_str(), O_RDONLY | O_CLOEXEC);
            flock(holder, LOCK_EX);
        });
        close(holder);
        EXPECT_EQ(run.status, 1) << p.binary;
        EXPECT_EQ(run.errors, said_by(p.binary, in_use)) << p.binary;
        EXPECT_EQ(run.files, (std::map<std::string, std::string>{{"g.csv", KEPT}, {"pilot.csv", PILOT}})) << p.binary;
    }

    // A calculator at its menu holds output.txt: a scan's table does not take its place.
    std::string directory = make_test_directory();
    started_program calculator = start_program(ORTAVIN_PATH, directory, pipe_stream(), pipe_stream(), pipe_stream());
    ASSERT_TRUE(read_console_until(calculator, [](const std::string &console) { return console == MENU; }));
    program_run scan = run_program_in(directory, ORTAVIN_SCAN_PATH, "", 10, {}, 0,
                                      with({"--csv", "output.txt", "-o", "run.txt"}, PROGRAMS[1].values));
    EXPECT_EQ(scan.status, 1);
    EXPECT_EQ(scan.errors, "ortavin_scan: Cannot write output.txt: it is in use by another running program\n");
    EXPECT_EQ(scan.files.count("run.txt"), 0u);
    send_input(calculator, "6\n0.8 0.9 2 3\n\n0\n");
    close_end(calculator.input);
    read_to_end(calculator.console);
    EXPECT_EQ(read_to_end(calculator.errors), "");
    wait_for_program(calculator);
    EXPECT_EQ(file_content(directory + "/output.txt").rfind("Simulate the expected number of replicates\n", 0), 0u);
    fs::remove_all(directory);
}

TEST(FileSafety, AReplacedTableKeepsWhatTheUserSet)
{
    const mode_t mask = umask(0);
    umask(mask);
    struct {
        fs::perms before;
        bool hard_link;
        std::string errors;
        fs::perms after;
    } const cases[] = {
        {fs::perms(0600), false, "", fs::perms(0600)},
        {fs::perms(0664), false, "", fs::perms(0664 & ~mask)}, // never wider than a new file
        {fs::perms(0444), false, "Cannot write g.csv: Permission denied\n", fs::perms(0444)},
        {fs::perms(0644), true, "Cannot write g.csv: it has other hard links, which a new file in its place would part from it\n",
         fs::perms(0644)},
    };
    for (const auto &c : cases) {
        fs::path directory = make_test_directory();
        write_file(directory / "g.csv", KEPT, c.before);
        if (c.hard_link)
            fs::create_hard_link(directory / "g.csv", directory / "h.csv");
        program_run run = run_program_in(directory.string(), ORTAVIN_PATH, "", 10, {}, 0,
                                         with({"--csv", "g.csv"}, PROGRAMS[0].values));
        EXPECT_EQ(run.status, c.errors.empty() ? 0 : 1) << c.errors;
        EXPECT_EQ(run.errors, c.errors.empty() ? "" : said_by(ORTAVIN_PATH, c.errors));
        EXPECT_EQ(run.files.count("output.txt"), c.errors.empty() ? 1u : 0u) << c.errors;
        EXPECT_EQ(run.files["g.csv"] == KEPT, !c.errors.empty()) << c.errors;
        EXPECT_FALSE(has_side_file(run.files));
        EXPECT_EQ(fs::status(directory / "g.csv").permissions(), c.after) << c.errors;
        EXPECT_EQ(fs::hard_link_count(directory / "g.csv"), c.hard_link ? 2u : 1u) << c.errors;
        fs::remove_all(directory);
    }
}

TEST(FileSafety, AFileSizeLimitIsAFailedWriteThatEndsOnAWholeLine)
{
    const arguments runs[] = {
        {ORTAVIN_PATH, "1", "1", "100", "1", "30", "0.95"},
        {ORTAVIN_SCAN_PATH, "1", "0", "1", "0.5", "0.01"},
    };
    for (const arguments &command : runs) {
        // The shell's ulimit -f: 8 blocks, 4 KiB or 8 KiB by the shell.
        // The console is a pipe, which has no size to limit.
        arguments list = {"-c", "ulimit -f 8; exec \"$0\" \"$@\""};
        list.insert(list.end(), command.begin(), command.end());
        std::string directory = make_test_directory();
        started_program program =
            start_program("/bin/sh", directory, pipe_stream(), pipe_stream(), pipe_stream(), false, 0, list);
        close_end(program.input);
        std::string console = read_to_end(program.console);
        std::string errors = read_to_end(program.errors);
        int wait_status = wait_for_program(program);
        std::string results = file_content(directory + "/output.txt");
        fs::remove_all(directory);
        EXPECT_TRUE(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 1) << command[0];
        EXPECT_EQ(errors, said_by(command[0], "Results could not be saved in output.txt: File too large\n")) << command[0];
        ASSERT_FALSE(results.empty()) << command[0];
        EXPECT_EQ(results.back(), '\n') << command[0];
        EXPECT_LT(results.size(), console.size()) << command[0];
        EXPECT_EQ(console.compare(0, results.size(), results), 0) << command[0];
    }
}

bool ended_by_signal(int wait_status, int signal_number)
{
    return wait_status != -1 && WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == signal_number;
}

TEST(FileSafety, SideFilesNeverOutliveTheirProgram)
{
    // A scan of about 50 million grid points, stopped while its table and its
    // figure are under way: both their files are open from the start.
#ifdef ORTAVIN_HAS_FIGURES
    const arguments long_scan = {"--csv", "grid.csv", "--plot", "grid.png", "1", "0", "1", "0.5", "0.0001"};
    const std::size_t side_files = 2;
#else
    const arguments long_scan = {"--csv", "grid.csv", "1", "0", "1", "0.5", "0.0001"};
    const std::size_t side_files = 1;
#endif
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        std::string directory = make_test_directory();
        started_program scan = start_program(ORTAVIN_SCAN_PATH, directory, pipe_stream(), pipe_stream(),
                                             pipe_stream(), false, 0, long_scan);
        ASSERT_TRUE(read_console_until(scan, [](const std::string &console) { return console.size() > 20000; }));
        ASSERT_EQ(side_files_in(directory), side_files);
        if (signal_number == SIGPIPE)
            close_end(scan.console); // the next rows find the pipe closed
        else
            ASSERT_EQ(kill(scan.child, signal_number), 0);
        EXPECT_TRUE(ended_by_signal(wait_for_program(scan), signal_number)) << signal_number;
        EXPECT_EQ(side_files_in(directory), 0u) << signal_number;
        EXPECT_FALSE(fs::exists(directory + "/grid.csv")) << signal_number;
        fs::remove_all(directory);
    }

    // After a SIGKILL the next run removes the side file, and only that of a process that has ended.
    pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string dead = "grid.csv.partial-" + std::to_string(ended) + "-0";
    const std::string live = "grid.csv.partial-" + std::to_string(getpid()) + "-0";
    int holder = -1;
    program_run run = run_program(
        ORTAVIN_SCAN_PATH, "",
        [&](const std::string &d) {
            write_file(d + "/" + dead, "cut ro");
            write_file(d + "/" + live, "being written");
            holder = open((d + "/" + live).c_str(), O_RDONLY | O_CLOEXEC);
            flock(holder, LOCK_EX);
        },
        10, {}, 0, {"--csv", "grid.csv", "0.9", "0.9", "0.95", "0.95", "0.1"});
    close(holder);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.files.count(dead), 0u);
    EXPECT_EQ(run.files.count(live), 1u);
    EXPECT_EQ(run.files.count("grid.csv"), 1u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(FileSafety, ALackOfMemoryEndsWithAMessageAndWholeLines)
{
    GTEST_SKIP() << "AddressSanitizer needs an address space without a limit";
}
#else
TEST(FileSafety, ALackOfMemoryEndsWithAMessageAndWholeLines)
{
    // A little more than what a short run needs, far less than what the long
    // one does: the long one runs out of memory part of the way.
    struct {
        const char *binary;
        arguments short_run, long_run;
    } const cases[] = {
        {ORTAVIN_PATH, PROGRAMS[0].values, {"1", "1", "100", "1", "30", "0.95"}},
        // One thread: a worker that may or may not find room for its stack
        // would make the scan's need vary with the limit.
        {ORTAVIN_SCAN_PATH, with({"--threads", "1"}, PROGRAMS[1].values),
         {"--threads", "1", "1", "0", "1", "0.5", "0.01"}},
    };
    for (const auto &c : cases) {
        long least = least_address_space_kib(c.binary, "", c.short_run);
        program_run run = run_in_folder(c.binary, c.long_run, {}, least + 256);
        EXPECT_EQ(run.status, 1) << c.binary;
        EXPECT_EQ(run.errors, said_by(c.binary, "Cannot allocate memory\n")) << c.binary;
        ASSERT_FALSE(run.results.empty()) << c.binary;
        EXPECT_EQ(run.results.back(), '\n') << c.binary;
        EXPECT_EQ(run.console.compare(0, run.results.size(), run.results), 0) << c.binary;
    }

    // The pilot on a large table: 60000 samples, each typed four times at three
    // loci. Its tally of 180000 sample-loci takes some 40 MB more than a small one.
    auto large_table = [](const fs::path &d) {
        std::ofstream table(d / "big.csv");
        table << "sample,locus,replicate,allele1,allele2\n";
        for (int sample = 0; sample < 60000; sample++)
            for (const char *locus : {"A", "B", "C"})
                for (int replicate = 1; replicate <= 4; replicate++)
                    table << "S" << sample << "," << locus << "," << replicate << ",150," << (sample % 2 ? "152" : "")
                          << "\n";
    };
    long least = least_address_space_kib(ORTAVIN_PILOT_PATH, "", {"pilot.csv"},
                                         [](const std::string &d) { std::ofstream(d + "/pilot.csv") << PILOT; });
    program_run run = run_in_folder(ORTAVIN_PILOT_PATH, {"--per-locus", "--csv", "t.csv", "big.csv"}, large_table,
                                    least + 16384);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "ortavin_pilot: Cannot allocate memory\n");
    EXPECT_TRUE(run.results.empty() || run.results.back() == '\n');
    EXPECT_EQ(run.files.count("t.csv"), 0u);
    EXPECT_FALSE(has_side_file(run.files));
}

#endif

#if defined(ORTAVIN_HAS_FIGURES) && defined(__SANITIZE_ADDRESS__)
TEST(FileSafety, AFigureThatLacksMemoryEndsWithAMessageAndLeavesTheOtherFilesWhole)
{
    GTEST_SKIP() << "AddressSanitizer needs an address space without a limit";
}
#elif defined(ORTAVIN_HAS_FIGURES)
TEST(FileSafety, AFigureThatLacksMemoryEndsWithAMessageAndLeavesTheOtherFilesWhole)
{
    // Each program's figure under a few address-space limits from where the
    // program barely starts to where the figure is drawn: at each, either all
    // is made or the program says it lacked memory, with status 1 and no
    // partial file; when it lacked it while drawing, the results file and the
    // table are those of a run without a limit. (bench/figure_memory_sweep.sh
    // goes through the limits in small steps.)
    std::vector<program_values> runs = {
        {ORTAVIN_PATH, {"1", "1", "20", "1", "5", "0.95"}},
        {ORTAVIN_SCAN_PATH, {"1", "0", "1", "0.5", "0.01"}},
        {ORTAVIN_PILOT_PATH, {"pilot.csv"}},
#ifdef ORTAVIN_PLAN_PATH
        {ORTAVIN_PLAN_PATH, {"--r1", "0.9", "--r2", "0.95", "--loci", "3", "--heterozygosity", "0.7"}},
#endif
    };
    const long limits_kib[] = {30000, 70000, 110000, 150000, 1000000};
    for (const program_values &each : runs) {
        arguments list = with({"--csv", "t.csv", "--plot", "f.png"}, each.values);
        program_run whole = run_in_folder(each.binary, list);
        ASSERT_EQ(whole.status, 0) << each.binary << whole.errors;
        for (long limit : limits_kib) {
            program_run run = run_in_folder(each.binary, list, {}, limit);
            std::string where = std::string(each.binary) + " at " + std::to_string(limit) + " KiB";
            EXPECT_FALSE(has_side_file(run.files)) << where;
            if (limit == limits_kib[4]) {
                EXPECT_EQ(run.status, 0) << where << run.errors; // room enough to draw
            }
            if (run.status == 0) {
                EXPECT_EQ(run.files.count("f.png"), 1u) << where;
                continue;
            }
            EXPECT_EQ(run.status, 1) << where;
            EXPECT_EQ(run.files.count("f.png"), 0u) << where;
            if (run.errors == said_by(each.binary, "Cannot allocate memory while drawing f.png\n")) {
                EXPECT_EQ(run.results, whole.results) << where;
                EXPECT_EQ(run.files["t.csv"], whole.files["t.csv"]) << where;
            } else {
                EXPECT_EQ(run.errors, said_by(each.binary, "Cannot allocate memory\n")) << where;
            }
        }
    }
}
#endif

} // namespace
