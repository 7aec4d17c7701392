// The pilot on a large table, as a user runs it: a long table of 10 million
// replicates (50 loci, 4 to 8 replicates of each sample at each locus, some
// failed, some with a dropout or a false allele) is written to a temporary
// folder, then read in the same run by Python's csv.reader (counting the rows,
// the least any reader does) and by ortavin_pilot, alternately, three times
// each. Targets: the pilot faster than csv.reader (median against median) and
// its peak memory (the kernel's maximum resident size of the process) at most
// 300 MB. `bench_pilot ROWS` takes another size.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/bench_timing.h"
#include "tests/program_start.h"

namespace {

// Writes the table; returns its size in bytes.
long write_table(const std::string &path, long rows)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return -1;
    std::mt19937_64 random(21);
    std::fputs("sample,locus,replicate,allele1,allele2\n", file);
    long written = 0;
    for (long sample = 0; written < rows; sample++)
        for (int locus = 0; locus < 50 && written < rows; locus++) {
            int a = 100 + 2 * int(random() % 40), b = 100 + 2 * int(random() % 40);
            int replicates = 4 + int(random() % 5);
            for (int r = 1; r <= replicates && written < rows; r++, written++) {
                unsigned draw = unsigned(random() % 100);
                if (draw < 3)
                    std::fprintf(file, "S%06ld,L%02d,%d,NA,NA\n", sample, locus, r);
                else if (draw < 13)
                    std::fprintf(file, "S%06ld,L%02d,%d,%d,\n", sample, locus, r, a);
                else if (draw < 15)
                    std::fprintf(file, "S%06ld,L%02d,%d,%d,%d\n", sample, locus, r, a, a + 1);
                else
                    std::fprintf(file, "S%06ld,L%02d,%d,%d,%d\n", sample, locus, r, a, b);
            }
        }
    long size = std::ftell(file);
    return std::fclose(file) == 0 ? size : -1;
}

struct run_cost {
    double seconds = 0;
    long peak_kilobytes = 0;
    int status = -1;
};

// Runs the program with its output to /dev/null, in folder; its time and peak memory.
run_cost run(const char *binary, const std::string &folder, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), binary);
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        std::FILE *null = std::fopen("/dev/null", "w");
        become_program(binary, folder.c_str(), -1, null == nullptr ? -1 : fileno(null), -1, argv.data());
    }
    int status = 0;
    rusage usage = {};
    wait4(child, &status, 0, &usage);
    run_cost cost;
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.peak_kilobytes = usage.ru_maxrss;
    cost.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return cost;
}

} // namespace

int main(int argc, char **argv)
{
    long rows = argc > 1 ? std::atol(argv[1]) : 10000000;
    if (argc > 2) // bench_pilot ROWS FILE: only writes the table
        return write_table(argv[2], rows) < 0 ? 1 : 0;
    char folder_template[] = "/tmp/bench_pilot_XXXXXX";
    if (mkdtemp(folder_template) == nullptr)
        return 1;
    std::string folder = folder_template;
    std::string table = folder + "/pilot.csv";
    long bytes = write_table(table, rows);
    if (bytes < 0)
        return 1;
    std::printf("%ld rows, %.0f MB\n", rows, double(bytes) / 1e6);

    const char *python_reader = "import csv, sys\n"
                                "with open(sys.argv[1], newline='') as f:\n"
                                "    print(sum(1 for row in csv.reader(f)))\n";
    std::vector<double> python_seconds, pilot_seconds;
    long peak = 0;
    bool ran = true;
    for (int round = 0; round < 3; round++) {
        run_cost python = run("/usr/bin/python3", folder, {"-c", python_reader, table});
        run_cost pilot = run(ORTAVIN_PILOT_PATH, folder, {table});
        ran = ran && python.status == 0 && pilot.status == 0;
        python_seconds.push_back(python.seconds);
        pilot_seconds.push_back(pilot.seconds);
        peak = std::max(peak, pilot.peak_kilobytes);
        std::printf("round %d: csv.reader %.2f s, ortavin_pilot %.2f s, %.0f MB at most\n", round + 1, python.seconds,
                    pilot.seconds, double(pilot.peak_kilobytes) / 1024);
    }
    std::remove(table.c_str());
    std::remove((folder + "/output.txt").c_str());
    rmdir(folder.c_str());
    if (!ran) {
        std::printf("a run failed\n");
        return 1;
    }
    double ratio = median(python_seconds) / median(pilot_seconds);
    bool fast = ratio > 1;
    bool small = double(peak) / 1024 <= 300;
    std::printf("ortavin_pilot against csv.reader: %.2fx as fast (target above 1x: %s)\n", ratio,
                fast ? "met" : "MISSED");
    std::printf("ortavin_pilot's peak memory: %.0f MB (target 300 MB at most: %s)\n", double(peak) / 1024,
                small ? "met" : "MISSED");
    return fast && small ? 0 : 1;
}
