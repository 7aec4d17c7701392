// The scan, in four parts.
//
// 1. The grid points, computed in the process: the scan's form, which forms
//    each distinct quantity once, against today's per-point form, which forms
//    everything afresh at every point (both measured here, and their points
//    compared bit for bit), over the whole space R1 from 1 to 0 and R2 from 1
//    to 0.5 at step 0.001 (target 20 times faster); and the per-point form
//    against the reference forms (every P(E1) with its own powers, the
//    exhaustive walk formed afresh at every stop) over a region where those
//    finish, with the same rows (target 20 times).
// 2. The report's rows of the same space as text, in the process, on one
//    thread: the blocks of rows as the program forms them (each recurring
//    value's text formed once) against the form before them, every grid point
//    visited in turn and every number of its row written afresh; the same
//    bytes (target: no slower).
// 3. The program as a user runs it, in a fresh directory with its console to a
//    file, on 1, 2 and 4 cores (the first of those the process may use): the
//    whole space at steps 0.01 and 0.001 and the window 0.6 0.4 0.9 0.7 0.001
//    (201 by 201 points), against fixed targets of 0.2 s, 2 s and 0.25 s, and
//    0.1 s for the whole space at step 0.001 on 4 cores; and the whole space
//    at step 0.001 on 8 cores against 1 (target: at least 3.5 times faster).
// 4. With --finest only, the whole space at step 0.0001, 50 million rows, with
//    the results file and the console each a file of 1.9 GB, with the default
//    threads on every core the process may use and on 1 core, three rounds,
//    each against dd writing as many bytes into files of the same folder in the
//    same round: two dd one after the other (target: at most 1.0x) and two at
//    once (target: at most 1.3x); with --csv as well, a table of 2.2 GB more,
//    against three dd at once of the three outputs' bytes (target: at most
//    1.1x); and with --plot, whose figure keeps at most one cell per pixel, on
//    1, 2, 7, 16, 64 and 256 threads (target: a peak of at most 100 MB at
//    each). The medians of the rounds are compared. It needs 7 GB of free
//    space in the folder: the temporary directory, or the one given after
//    --finest (a tmpfs, the build folder's disk).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/bench_timing.h"
#include "engine/grid_reuse.h"
#include "engine/grid_walk.h"
#include "engine/number_text.h"
#include "model/approach_plan.h"
#include "model/model_workspace.h"
#include "scan/row_blocks.h"
#include "tests/program_start.h"
#include "tests/reference/minimal_approach_reference.h"
#include "tests/reference/replicate_enumeration_reference.h"

namespace {

struct scanned_point {
    double r1, r2;
    approach_plan point;
};

std::vector<scanned_point> per_point_scan(const scan_parameters &p)
{
    model_workspace workspace;
    std::vector<scanned_point> points;
    walk_scan_grid(p, [&](double r1, double r2) { points.push_back({r1, r2, plan_at(workspace, r1, r2).value()}); });
    return points;
}

std::vector<scanned_point> reusing_scan(const scan_parameters &p)
{
    std::vector<scanned_point> points;
    model_workspace workspace;
    scan_grid_points(workspace, p, [&](double r1, double r2, const approach_plan &point) {
        points.push_back({r1, r2, point});
        return true;
    });
    return points;
}

bool same_points(const std::vector<scanned_point> &one, const std::vector<scanned_point> &other)
{
    return one.size() == other.size() &&
           std::memcmp(one.data(), other.data(), one.size() * sizeof(scanned_point)) == 0;
}

std::string row_text(double r1, double r2, double het_expected_replicates, double hom_expected_replicates,
                     std::int32_t m, std::int32_t n)
{
    char row[128];
    std::snprintf(row, sizeof row, "%0.5lf\t%0.5lf\t%0.5lf\t%0.5lf\t%ld\t%ld\n", r1, r2, het_expected_replicates,
                  hom_expected_replicates, long(n), long(m));
    return row;
}

std::string reference_rows(const scan_parameters &p)
{
    std::string rows;
    walk_scan_grid(p, [&](double r1, double r2) {
        std::int32_t m = 0, n = 0;
        reference_find_minimal_approach(r1, r2, PLAN_CONFIDENCE, m, n);
        genotype_sums heterozygote = reference_enumerate_heterozygote(m, n, r1);
        genotype_sums homozygote = reference_enumerate_homozygote(m, n, r2);
        rows += row_text(r1, r2, heterozygote.expected_replicates, homozygote.expected_replicates, m, n);
    });
    return rows;
}

std::string per_point_rows(const scan_parameters &p)
{
    std::string rows;
    for (const scanned_point &s : per_point_scan(p))
        rows += row_text(s.r1, s.r2, s.point.sums.het_expected_replicates, s.point.sums.hom_expected_replicates,
                         s.point.best.m, s.point.best.n);
    return rows;
}

// The report's rows as the scan formed them before its blocks: every grid
// point in turn, every number of its row written afresh.
std::string rows_point_by_point(const scan_parameters &p)
{
    std::string rows;
    model_workspace workspace;
    scan_grid_points(workspace, p, [&](double r1, double r2, const approach_plan &point) {
        char row[4 * NUMBER_TEXT_ROOM + 2 * 24];
        char *end = write_fixed5(row, r1);
        *end++ = '\t';
        end = write_fixed5(end, r2);
        *end++ = '\t';
        end = write_fixed5(end, point.sums.het_expected_replicates);
        *end++ = '\t';
        end = write_fixed5(end, point.sums.hom_expected_replicates);
        *end++ = '\t';
        end = write_long(end, long(point.best.n));
        *end++ = '\t';
        end = write_long(end, long(point.best.m));
        *end++ = '\n';
        rows.append(row, end);
        return true;
    });
    return rows;
}

std::string rows_in_blocks(const scan_parameters &p)
{
    std::string rows;
    row_block_forming forming;
    forming.threads = 1;
    model_workspace workspace;
    form_row_blocks(workspace, p, forming, [&](const row_block &block) { rows += block.report; });
    return rows;
}

std::string values_of(const scan_parameters &p)
{
    char values[128];
    std::snprintf(values, sizeof values, "%g %g %g %g %g", p.r1_max, p.r1_min, p.r2_max, p.r2_min, p.step);
    return values;
}

long long file_size(const std::string &path)
{
    struct stat status = {};
    return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

// The first cores of those the process may use.
cpu_set_t first_cores(int cores)
{
    cpu_set_t allowed, chosen;
    CPU_ZERO(&allowed);
    CPU_ZERO(&chosen);
    sched_getaffinity(0, sizeof allowed, &allowed);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; cpu++)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            taken++;
        }
    return chosen;
}

struct child_run {
    double seconds;
    long peak_kilobytes;
    bool succeeded;
};

// Runs start in a child process on the given cores and waits for it.
template <typename Start> child_run run_child(int cores, Start start)
{
    const cpu_set_t chosen = first_cores(cores);
    auto begin = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        sched_setaffinity(0, sizeof chosen, &chosen);
        start();
    }
    int status = 0;
    rusage usage = {};
    wait4(child, &status, 0, &usage);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return {seconds, usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

const char PEAK_RUNNER[] = "--peak-of";

// The runner that a measured program is started through: this benchmark again,
// a process of its own size, which starts the program and writes its peak
// resident memory in kB to the file peak_path. (A child forked from the
// benchmark itself would count the benchmark's own memory in its peak.)
int run_for_peak(const char *peak_path, char *const *argv)
{
    pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    wait4(child, &status, 0, &usage);
    std::FILE *peak = std::fopen(peak_path, "w");
    if (peak != nullptr) {
        std::fprintf(peak, "%ld\n", usage.ru_maxrss);
        std::fclose(peak);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

struct program_timing {
    double seconds;
    long peak_kilobytes;
    long long bytes_written; // the results file, the console and the table together; -1 after a failure
    std::vector<long long> output_bytes; // each of them: the results file, the console, then the table
};

// ortavin_scan run once with the five values, and the options before them, in
// directory on the given cores, with its console to a file there; with self,
// the path of this benchmark, through the runner that measures its peak
// (otherwise the peak is -1).
program_timing run_program(const std::string &self, const scan_parameters &p, const std::string &directory,
                           int cores, std::vector<std::string> options = {})
{
    const bool measure_peak = !self.empty();
    const std::string console_path = directory + "/console.txt", peak_path = directory + "/peak";
    char values[5][32];
    const double numbers[] = {p.r1_max, p.r1_min, p.r2_max, p.r2_min, p.step};
    std::string runner_name = PEAK_RUNNER, program = ORTAVIN_SCAN_PATH;
    std::vector<char *> argv = {const_cast<char *>("bench_scan"), runner_name.data(),
                                const_cast<char *>(peak_path.c_str()), program.data()};
    if (!measure_peak)
        argv = {const_cast<char *>("ortavin_scan")};
    for (std::string &option : options)
        argv.push_back(option.data());
    for (int v = 0; v < 5; v++) {
        std::snprintf(values[v], sizeof values[v], "%.17g", numbers[v]);
        argv.push_back(values[v]);
    }
    argv.push_back(nullptr);
    sync(); // every run starts with the earlier runs' files on the disk
    child_run run = run_child(cores, [&] {
        become_program(measure_peak ? self.c_str() : ORTAVIN_SCAN_PATH, directory.c_str(), open("/dev/null", O_RDONLY),
                       open(console_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), open("/dev/null", O_WRONLY),
                       argv.data());
    });
    long peak = -1;
    if (std::FILE *peak_file = std::fopen(peak_path.c_str(), "r")) {
        if (std::fscanf(peak_file, "%ld", &peak) != 1)
            peak = -1;
        std::fclose(peak_file);
    }
    std::vector<long long> outputs = {file_size(directory + "/output.txt"), file_size(console_path)};
    for (const std::string &option : options)
        if (file_size(directory + "/" + option) > 0)
            outputs.push_back(file_size(directory + "/" + option));
    long long bytes = 0;
    for (long long output : outputs)
        bytes += output;
    if (!run.succeeded)
        bytes = -1;
    for (const std::string &name : {console_path, peak_path, directory + "/output.txt"})
        std::remove(name.c_str());
    for (const std::string &option : options)
        std::remove((directory + "/" + option).c_str());
    return {run.seconds, peak, bytes, outputs};
}

// A dd writing bytes (in pieces of 64 kB) into the file name of directory.
pid_t start_dd(long long bytes, const std::string &directory, const std::string &name, const cpu_set_t &cores)
{
    const std::string count = "count=" + std::to_string(bytes / 65536);
    const std::string output = "of=" + directory + "/" + name;
    pid_t child = fork();
    if (child == 0) {
        sched_setaffinity(0, sizeof cores, &cores);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        execlp("dd", "dd", "if=/dev/zero", output.c_str(), "bs=65536", count.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    return child;
}

// dd writing each of outputs' bytes into a file of directory: one after the
// other, or all at once; the seconds from the first start to the last end.
double dd_seconds(const std::vector<long long> &outputs, const std::string &directory, int cores, bool at_once)
{
    const cpu_set_t chosen = first_cores(cores);
    sync();
    auto begin = std::chrono::steady_clock::now();
    std::vector<pid_t> started;
    for (std::size_t i = 0; i < outputs.size(); i++) {
        started.push_back(start_dd(outputs[i], directory, "dd" + std::to_string(i), chosen));
        if (!at_once)
            waitpid(started.back(), nullptr, 0);
    }
    if (at_once)
        for (pid_t child : started)
            waitpid(child, nullptr, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    for (std::size_t i = 0; i < outputs.size(); i++)
        std::remove((directory + "/dd" + std::to_string(i)).c_str());
    return seconds;
}

double median_of(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

bool report_most(const std::string &what, double ratio, double most)
{
    std::printf("%-78s %6.2fx  (target at most %.1fx: %s)\n", what.c_str(), ratio, most,
                ratio <= most ? "met" : "MISSED");
    return ratio <= most;
}

// The cores the process may use.
int all_cores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
}

bool report_absolute(const std::string &what, double seconds, double target)
{
    std::printf("%-52s %10.3f s  (target under %g s: %s)\n", what.c_str(), seconds, target,
                seconds < target ? "met" : "MISSED");
    return seconds < target;
}

const int CORE_COUNTS[] = {1, 2, 4};

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && std::strcmp(argv[1], PEAK_RUNNER) == 0)
        return run_for_peak(argv[2], argv + 3);
    const bool finest = argc > 1 && std::strcmp(argv[1], "--finest") == 0;
    const std::string folder = finest && argc > 2 ? argv[2] : "/tmp";
    char self_path[4096];
    ssize_t self_length = readlink("/proc/self/exe", self_path, sizeof self_path - 1);
    if (self_length <= 0)
        return 1;
    const std::string self(self_path, std::size_t(self_length));
    std::string directory_template = folder + "/ortavin-bench-scan-XXXXXX";
    const std::string directory = mkdtemp(directory_template.data());
    bool met = true;

    // 3 first, so that the first run starts as cold as a user's.
    const struct {
        scan_parameters parameters;
        double target, target_on_four;
    } programs[] = {
        {{1, 0, 1, 0.5, 0.01}, 0.2, 0.2},
        {{1, 0, 1, 0.5, 0.001}, 2, 0.1},
        {{0.6, 0.4, 0.9, 0.7, 0.001}, 0.25, 0.25},
    };
    for (const auto &run : programs)
        for (int cores : CORE_COUNTS) {
            program_timing timing = run_program("", run.parameters, directory, cores);
            std::string what = "ortavin_scan " + values_of(run.parameters) + ", " + std::to_string(cores) + " cores";
            met = report_absolute(what, timing.seconds, cores == 4 ? run.target_on_four : run.target) && met;
            if (timing.bytes_written < 0) {
                std::printf("the scan did not end well\n");
                met = false;
            }
        }

    // The step 0.001 on 8 cores against 1, interleaved, three times each.
    {
        std::vector<double> one, eight;
        for (int round = 0; round < 3; round++) {
            one.push_back(run_program("", programs[1].parameters, directory, 1).seconds);
            eight.push_back(run_program("", programs[1].parameters, directory, 8).seconds);
        }
        const double speedup = median_of(one) / median_of(eight);
        std::printf("%-78s %6.2fx  (target at least 3.5x: %s)\n",
                    ("ortavin_scan " + values_of(programs[1].parameters) + ", 1 core against 8").c_str(), speedup,
                    speedup >= 3.5 ? "met" : "MISSED");
        met = speedup >= 3.5 && met;
    }

    // 1: the grid points in the process.
    const scan_parameters whole_space = {1, 0, 1, 0.5, 0.001};
    std::vector<scanned_point> per_point, reusing;
    double per_point_seconds = seconds_per_call([&] { per_point = per_point_scan(whole_space); }, 0);
    double reusing_seconds = seconds_per_call([&] { reusing = reusing_scan(whole_space); }, 0);
    met = report_ratio("grid points, 1 0 1 0.5 0.001", per_point_seconds, reusing_seconds, 20) && met;
    if (!same_points(per_point, reusing)) {
        std::printf("the points of the two forms differ\n");
        met = false;
    }

    const scan_parameters region = {1, 0.7, 1, 0.75, 0.05};
    std::string reference, fast;
    double reference_seconds = seconds_per_call([&] { reference = reference_rows(region); }, 0);
    double fast_seconds = seconds_per_call([&] { fast = per_point_rows(region); });
    met = report_ratio("per-point rows, 1 0.7 1 0.75 0.05", reference_seconds, fast_seconds, 20) && met;
    if (reference != fast) {
        std::printf("the rows of the per-point and the reference forms differ\n");
        met = false;
    }

    // 2: the report's rows as text on one thread, interleaved.
    std::string before, blocks;
    std::vector<double> before_seconds, blocks_seconds;
    for (int run = 0; run < 5; run++) {
        before_seconds.push_back(seconds_per_call([&] { before = rows_point_by_point(whole_space); }, 0));
        blocks_seconds.push_back(seconds_per_call([&] { blocks = rows_in_blocks(whole_space); }, 0));
    }
    std::sort(before_seconds.begin(), before_seconds.end());
    std::sort(blocks_seconds.begin(), blocks_seconds.end());
    met = report_ratio("report rows as text, 1 thread, 1 0 1 0.5 0.001", before_seconds[2], blocks_seconds[2], 1) &&
          met;
    if (before != blocks) {
        std::printf("the rows of the blocks and of the points one by one differ\n");
        met = false;
    }

    // 4: the finest step, output to files.
    if (finest) {
        const scan_parameters finest_space = {1, 0, 1, 0.5, 0.0001};
        const std::string what = "ortavin_scan " + values_of(finest_space);
        const int every_core = all_cores();
        for (int cores : {every_core, 1}) {
            std::vector<double> plain_ratio, parallel_ratio, table_ratio, plain_seconds;
            for (int round = 0; round < 3; round++) {
                program_timing plain = run_program("", finest_space, directory, cores);
                program_timing table = run_program("", finest_space, directory, cores, {"--csv", "grid.csv"});
                if (plain.bytes_written <= 0 || table.bytes_written <= 0) {
                    std::printf("the scan did not end well\n");
                    met = false;
                    break;
                }
                plain_seconds.push_back(plain.seconds);
                plain_ratio.push_back(plain.seconds / dd_seconds(plain.output_bytes, directory, cores, false));
                parallel_ratio.push_back(plain.seconds / dd_seconds(plain.output_bytes, directory, cores, true));
                table_ratio.push_back(table.seconds / dd_seconds(table.output_bytes, directory, cores, true));
            }
            const std::string on = ", " + std::to_string(cores) + (cores == 1 ? " core" : " cores");
            std::printf("%s%s: %.3f s\n", what.c_str(), on.c_str(), median_of(plain_seconds));
            const bool every = cores == every_core;
            const double most_plain = every ? 1.0 : 1e9, most_parallel = every ? 1.3 : 1e9,
                         most_table = every ? 1.1 : 1e9;
            if (every) {
                met = report_most(what + on + " / two dd in turn", median_of(plain_ratio), most_plain) && met;
                met = report_most(what + on + " / two dd at once", median_of(parallel_ratio), most_parallel) && met;
                met = report_most(what + " --csv" + on + " / three dd at once", median_of(table_ratio), most_table) &&
                      met;
            } else {
                std::printf("%-78s %6.2fx\n", (what + on + " / two dd in turn").c_str(), median_of(plain_ratio));
                std::printf("%-78s %6.2fx\n", (what + on + " / two dd at once").c_str(), median_of(parallel_ratio));
                std::printf("%-78s %6.2fx\n", (what + " --csv" + on + " / three dd at once").c_str(),
                            median_of(table_ratio));
            }
        }
        for (const char *threads : {"1", "2", "7", "16", "64", "256"}) {
            program_timing figure =
                run_program(self, finest_space, directory, every_core, {"--threads", threads, "--plot", "grid.png"});
            std::printf("%s --plot --threads %s: %.3f s, peak %.1f MB (target at most 100 MB: %s)\n", what.c_str(),
                        threads, figure.seconds, figure.peak_kilobytes / 1024.0,
                        figure.peak_kilobytes <= 100 * 1024 ? "met" : "MISSED");
            met = figure.bytes_written > 0 && figure.peak_kilobytes <= 100 * 1024 && met;
        }
    }
    rmdir(directory.c_str());
    return met ? 0 : 1;
}
