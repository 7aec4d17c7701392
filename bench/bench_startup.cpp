// Start-up of both programs: each runs in a fresh directory with "0\n" as its
// console input and its console to /dev/null, which for the calculator is the
// menu and choice 0, for the scan its prompt and then the end of the input.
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

#include "tests/program_start.h"

namespace {

// Wall-clock seconds of one run of binary, from fork to its end.
double run_once(const char *binary, const std::string &directory, const std::string &input_path)
{
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int out = open("/dev/null", O_WRONLY);
        become_program(binary, directory.c_str(), open(input_path.c_str(), O_RDONLY), out, out);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

    const char *const binaries[] = {STARTUP_REFERENCE_PATH, ORTAVIN_PATH, ORTAVIN_SCAN_PATH};
    const char *const names[] = {"plain C start", "ortavin, menu then 0", "ortavin_scan, prompt then end"};
    const int runs = 1000;
    std::vector<double> seconds[3];
    for (int run = 0; run < runs + 20; run++)
        for (int b = 0; b < 3; b++) {
            double elapsed = run_once(binaries[b], directory, input_path);
            if (run >= 20) // the first runs warm the caches
                seconds[b].push_back(elapsed);
        }
    std::remove((std::string(directory) + "/output.txt").c_str());
    std::remove(input_path.c_str());
    rmdir(directory);

    const double target = 1.5;
    double reference = median(seconds[0]);
    std::printf("%-32s median %8.3f ms\n", names[0], reference * 1e3);
    bool met = true;
    for (int b = 1; b < 3; b++) {
        double ratio = median(seconds[b]) / reference;
        std::printf("%-32s median %8.3f ms  %5.2fx the plain start  (target at most %gx: %s)\n", names[b],
                    median(seconds[b]) * 1e3, ratio, target, ratio <= target ? "met" : "MISSED");
        met = met && ratio <= target;
    }
    return met ? 0 : 1;
}
