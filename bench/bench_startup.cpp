// Start-up of the programs: each runs in a fresh directory with "0\n" as its
// console input and its console to /dev/null, which for the calculator is the
// menu and choice 0, for the scan its prompt and then the end of the input;
// the pilot, which takes only its command line, answers --version (where the
// build has it).
// Against it runs bench/startup_reference.c, a plain C program that does the
// least a start needs: the two allocations, the 101 factorials, output.txt and
// the menu. The runs are interleaved, so that a busy machine slows all alike,
// and their medians compared. Target: at most 1.5 times the reference.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/bench_timing.h"
#include "tests/program_start.h"

namespace {

// Wall-clock seconds of one run of binary with argv (nullptr: no arguments),
// from fork to its end.
double run_once(const char *binary, char *const *argv, const std::string &directory, const std::string &input_path)
{
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int out = open("/dev/null", O_WRONLY);
        become_program(binary, directory.c_str(), open(input_path.c_str(), O_RDONLY), out, out, argv);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    char directory_template[] = "/tmp/ortavin-startup-XXXXXX";
    const char *directory = mkdtemp(directory_template);
    if (directory == nullptr)
        return 1;
    const std::string input_path = std::string(directory) + "/input";
    std::FILE *input = std::fopen(input_path.c_str(), "w");
    std::fputs("0\n", input);
    std::fclose(input);

#ifdef ORTAVIN_PILOT_PATH
    char pilot_name[] = "ortavin_pilot", version[] = "--version";
    char *const pilot_argv[] = {pilot_name, version, nullptr};
#endif
    struct {
        const char *binary;
        char *const *argv;
        const char *name;
    } const programs[] = {
        {STARTUP_REFERENCE_PATH, nullptr, "plain C start"},
        {ORTAVIN_PATH, nullptr, "ortavin, menu then 0"},
        {ORTAVIN_SCAN_PATH, nullptr, "ortavin_scan, prompt then end"},
#ifdef ORTAVIN_PILOT_PATH
        {ORTAVIN_PILOT_PATH, pilot_argv, "ortavin_pilot --version"},
#endif
    };
    const int program_count = int(sizeof programs / sizeof programs[0]);
    const int runs = 1000;
    std::vector<double> seconds[sizeof programs / sizeof programs[0]];
    for (int run = 0; run < runs + 20; run++)
        for (int b = 0; b < program_count; b++) {
            double elapsed = run_once(programs[b].binary, programs[b].argv, directory, input_path);
            if (run >= 20) // the first runs warm the caches
                seconds[b].push_back(elapsed);
        }
    std::remove((std::string(directory) + "/output.txt").c_str());
    std::remove(input_path.c_str());
    rmdir(directory);

    const double target = 1.5;
    double reference = median(seconds[0]);
    std::printf("%-32s median %8.3f ms\n", programs[0].name, reference * 1e3);
    bool met = true;
    for (int b = 1; b < program_count; b++) {
        double ratio = median(seconds[b]) / reference;
        std::printf("%-32s median %8.3f ms  %5.2fx the plain start  (target at most %gx: %s)\n", programs[b].name,
                    median(seconds[b]) * 1e3, ratio, target, ratio <= target ? "met" : "MISSED");
        met = met && ratio <= target;
    }
    return met ? 0 : 1;
}
