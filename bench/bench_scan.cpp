// The scan, in three parts.
//
// 1. The grid points, computed in the process: the scan's form, which forms
//    each distinct quantity once, against today's per-point form, which forms
//    everything afresh at every point (both measured here, and their points
//    compared bit for bit), over the whole space R1 from 1 to 0 and R2 from 1
//    to 0.5 at step 0.001 (target 20 times faster); and the per-point form
//    against the reference forms (every P(E1) with its own powers, the
//    exhaustive walk formed afresh at every stop) over a region where those
//    finish, with the same rows (target 20 times).
// 2. The program as a user runs it, in a fresh directory with its console to a
//    file: the whole space at steps 0.01 and 0.001 and the window
//    0.6 0.4 0.9 0.7 0.001 (201 by 201 points), against fixed targets of 0.2 s,
//    2 s and 0.25 s.
// 3. With --finest only, the whole space at step 0.0001, 50 million rows, with
//    the results file and the console each a file of 1.9 GB: its time and the
//    bytes written per second. It needs 4 GB of free space where the temporary
//    directory is.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/bench_timing.h"
#include "model/approach_plan.h"
#include "model/model_workspace.h"
#include "scan/grid_reuse.h"
#include "scan/grid_walk.h"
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

std::string values_of(const scan_parameters &p)
{
    char values[128];
    std::snprintf(values, sizeof values, "%g %g %g %g %g", p.r1_max, p.r1_min, p.r2_max, p.r2_min, p.step);
    return values;
}

struct program_timing {
    double seconds;
    long long bytes_written; // the results file and the console together
};

long long file_size(const std::string &path)
{
    struct stat status = {};
    return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

// ortavin_scan run once with the five values and Enter at its closing pause as
// its input, in directory, with its console to a file there.
program_timing run_program(const scan_parameters &p, const std::string &directory)
{
    const std::string input_path = directory + "/input", console_path = directory + "/console.txt";
    std::FILE *input = std::fopen(input_path.c_str(), "w");
    std::fprintf(input, "%s\n\n", values_of(p).c_str());
    std::fclose(input);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0)
        become_program(ORTAVIN_SCAN_PATH, directory.c_str(), open(input_path.c_str(), O_RDONLY),
                       open(console_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), open("/dev/null", O_WRONLY));
    int status = 0;
    waitpid(child, &status, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long long bytes = file_size(directory + "/output.txt") + file_size(console_path);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        bytes = -1;
    std::remove(input_path.c_str());
    std::remove(console_path.c_str());
    std::remove((directory + "/output.txt").c_str());
    return {seconds, bytes};
}

bool report_absolute(const char *what, double seconds, double target)
{
    std::printf("%-48s %10.3f s  (target under %g s: %s)\n", what, seconds, target,
                seconds < target ? "met" : "MISSED");
    return seconds < target;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool finest = argc > 1 && std::strcmp(argv[1], "--finest") == 0;
    std::string directory_template = "/tmp/ortavin-bench-scan-XXXXXX";
    const std::string directory = mkdtemp(directory_template.data());
    bool met = true;

    // 2 first, so that the first run starts as cold as a user's.
    const struct {
        scan_parameters parameters;
        double target;
    } programs[] = {
        {{1, 0, 1, 0.5, 0.01}, 0.2},
        {{1, 0, 1, 0.5, 0.001}, 2},
        {{0.6, 0.4, 0.9, 0.7, 0.001}, 0.25},
    };
    for (const auto &run : programs) {
        program_timing timing = run_program(run.parameters, directory);
        std::string what = "ortavin_scan " + values_of(run.parameters);
        met = report_absolute(what.c_str(), timing.seconds, run.target) && met;
        if (timing.bytes_written < 0) {
            std::printf("the scan did not end well\n");
            met = false;
        }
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

    // 3: the finest step, output to files.
    if (finest) {
        const scan_parameters finest_space = {1, 0, 1, 0.5, 0.0001};
        program_timing timing = run_program(finest_space, directory);
        std::printf("%-48s %10.3f s  %.0f MB written, %.0f MB/s\n",
                    ("ortavin_scan " + values_of(finest_space)).c_str(), timing.seconds, timing.bytes_written / 1e6,
                    timing.bytes_written / 1e6 / timing.seconds);
        met = timing.bytes_written > 0 && met;
    }
    rmdir(directory.c_str());
    return met ? 0 : 1;
}
