// The pilot on a large table, as a user runs it: a long table of 10 million
// replicates (50 loci, 4 to 8 replicates of each sample at each locus, some
// failed, some with a dropout or a false allele) is written to a temporary
// folder, then read in the same run by Python's csv.reader (counting the rows,
// the least any reader does) and by ortavin_pilot, alternately, three times
// each. Targets: the pilot faster than csv.reader (median against median) and
// its peak memory (the kernel's maximum resident size of the process) at most
// 300 MB. Then the same rows in three other orders, each read by the pilot
// three times in turn with the table grouped by sample: sorted by locus, then
// sample and replicate (as a table sorted by its marker column), by replicate
// (as one joined from the exports of each run) and shuffled; target: each
// within 1.3 times the grouped table's time (median against median). `bench_pilot
// ROWS` takes another size.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/bench_timing.h"
#include "tests/program_start.h"

namespace {

// One replicate of the table.
struct table_row {
    std::int32_t sample;
    std::int16_t locus, replicate;
    std::int16_t a, b; // the sample's alleles at the locus
    std::int16_t draw; // below 3: failed; 3 to 12: a dropout; 13 and 14: a false allele
};

// The rows, grouped by sample and, within it, by locus.
std::vector<table_row> table_rows(long rows)
{
    std::mt19937_64 random(21);
    std::vector<table_row> made;
    made.reserve(std::size_t(rows));
    for (std::int32_t sample = 0; long(made.size()) < rows; sample++)
        for (std::int16_t locus = 0; locus < 50 && long(made.size()) < rows; locus++) {
            auto a = std::int16_t(100 + 2 * int(random() % 40)), b = std::int16_t(100 + 2 * int(random() % 40));
            int replicates = 4 + int(random() % 5);
            for (int r = 1; r <= replicates && long(made.size()) < rows; r++)
                made.push_back({sample, locus, std::int16_t(r), a, b, std::int16_t(random() % 100)});
        }
    return made;
}

enum class row_order { grouped, sorted, by_replicate, shuffled };

// Writes the table in order; returns its size in bytes.
long write_table(const std::string &path, long rows, row_order order = row_order::grouped)
{
    std::vector<table_row> made = table_rows(rows);
    auto key = [](const table_row &row) { return std::make_tuple(row.locus, row.sample, row.replicate); };
    if (order == row_order::sorted)
        std::sort(made.begin(), made.end(), [&](const table_row &x, const table_row &y) { return key(x) < key(y); });
    if (order == row_order::by_replicate)
        std::stable_sort(made.begin(), made.end(),
                         [](const table_row &x, const table_row &y) { return x.replicate < y.replicate; });
    if (order == row_order::shuffled) {
        std::mt19937_64 random(22);
        std::shuffle(made.begin(), made.end(), random);
    }
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return -1;
    std::fputs("sample,locus,replicate,allele1,allele2\n", file);
    for (const table_row &row : made) {
        if (row.draw < 3)
            std::fprintf(file, "S%06d,L%02d,%d,NA,NA\n", row.sample, row.locus, row.replicate);
        else if (row.draw < 13)
            std::fprintf(file, "S%06d,L%02d,%d,%d,\n", row.sample, row.locus, row.replicate, row.a);
        else if (row.draw < 15)
            std::fprintf(file, "S%06d,L%02d,%d,%d,%d\n", row.sample, row.locus, row.replicate, row.a, row.a + 1);
        else
            std::fprintf(file, "S%06d,L%02d,%d,%d,%d\n", row.sample, row.locus, row.replicate, row.a, row.b);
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
    double ratio = median(python_seconds) / median(pilot_seconds);
    bool fast = ratio > 1;
    std::printf("ortavin_pilot against csv.reader: %.2fx as fast (target above 1x: %s)\n", ratio,
                fast ? "met" : "MISSED");

    // The other orders, each against the grouped table in the same rounds.
    bool any_order = true;
    const struct {
        row_order order;
        const char *name;
    } orders[] = {{row_order::sorted, "sorted by locus"},
                  {row_order::by_replicate, "by replicate"},
                  {row_order::shuffled, "shuffled"}};
    for (const auto &other : orders) {
        const std::string other_table = folder + "/other.csv";
        if (write_table(other_table, rows, other.order) != bytes)
            return 1;
        std::vector<double> grouped_seconds, other_seconds;
        for (int round = 0; round < 3; round++) {
            run_cost grouped = run(ORTAVIN_PILOT_PATH, folder, {table});
            run_cost in_order = run(ORTAVIN_PILOT_PATH, folder, {other_table});
            ran = ran && grouped.status == 0 && in_order.status == 0;
            grouped_seconds.push_back(grouped.seconds);
            other_seconds.push_back(in_order.seconds);
            peak = std::max({peak, grouped.peak_kilobytes, in_order.peak_kilobytes});
        }
        const double order_ratio = median(other_seconds) / median(grouped_seconds);
        std::printf("ortavin_pilot, rows %s: %.2f s against %.2f s grouped, %.2fx (target at most 1.3x: %s)\n",
                    other.name, median(other_seconds), median(grouped_seconds), order_ratio,
                    order_ratio <= 1.3 ? "met" : "MISSED");
        any_order = any_order && order_ratio <= 1.3;
        std::remove(other_table.c_str());
    }
    std::remove(table.c_str());
    std::remove((folder + "/output.txt").c_str());
    rmdir(folder.c_str());
    if (!ran) {
        std::printf("a run failed\n");
        return 1;
    }
    bool small = double(peak) / 1024 <= 300;
    std::printf("ortavin_pilot's peak memory: %.0f MB (target 300 MB at most: %s)\n", double(peak) / 1024,
                small ? "met" : "MISSED");
    return fast && small && any_order ? 0 : 1;
}
