// The Windows build against this machine's: both run the same random runs of
// every function of the calculator and the same random scan windows, and
// output.txt and the table of the two must be the same bytes once CRLF has
// become LF, and so must the exit status. Each scan window, and every
// ARGUMENT_RUN_EVERY-th run of a function, is run from arguments with a CSV
// table, in a fresh directory of its own; the other runs of a function are
// typed in one dialogue of the calculator, one after another (a program start
// under wine costs far more than a report).
//
//   platform_agreement SHARD SHARDS
//
// runs the runs whose number leaves SHARD when divided by SHARDS. The paths of
// the four programs and the runner of the Windows ones (wine) are compiled in.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifndef ORTAVIN_TEST_RUNNER_WORDS
#define ORTAVIN_TEST_RUNNER_WORDS
#endif
const char *const RUNNER_WORDS[] = {ORTAVIN_TEST_RUNNER_WORDS nullptr};

enum { RUNS_PER_FUNCTION = 500, SCAN_WINDOWS = 200, ARGUMENT_RUN_EVERY = 20 };

struct program_pair {
    const char *native, *windows;
};

// A number with the given count of decimals, drawn evenly from [low, high].
std::string decimal(std::mt19937_64 &random, double low, double high, int decimals)
{
    double scale = 1;
    for (int d = 0; d < decimals; d++)
        scale *= 10;
    std::uniform_int_distribution<long long> units((long long)(low * scale + 0.5), (long long)(high * scale + 0.5));
    long long value = units(random);
    std::ostringstream text;
    text << value / (long long)scale;
    if (decimals > 0) {
        std::string fraction = std::to_string(value % (long long)scale);
        text << "." << std::string(std::size_t(decimals) - fraction.size(), '0') << fraction;
    }
    return text.str();
}

int whole(std::mt19937_64 &random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

// The values of one random run of function (1 to 6), or of a scan window (0).
std::vector<std::string> run_values(int function, int run)
{
    std::mt19937_64 random(std::uint64_t(function) * 1000003u + std::uint64_t(run));
    int decimals = whole(random, 1, 6);
    auto probability = [&](double low, double high) { return decimal(random, low, high, decimals); };
    std::vector<std::string> values;
    if (function >= 1 && function <= 4) {
        int nmin = whole(random, 1, 100), nmax = std::min(100, nmin + whole(random, 0, 4));
        int mmin = whole(random, 1, 30), mmax = std::min(30, mmin + whole(random, 0, 2));
        values = {std::to_string(function), std::to_string(nmin), std::to_string(nmax), std::to_string(mmin),
                  std::to_string(mmax)};
        if (function == 2 || function == 4) {
            values.push_back(probability(0, 1));
            values.push_back(probability(0.5, 1));
            values.push_back(probability(0, 1));
        } else {
            values.push_back(probability(0.5, 1));
        }
    } else if (function == 5) {
        int n = whole(random, 31, 3000);
        values = {"5", std::to_string(whole(random, 1, n)), std::to_string(n), probability(0, 1)};
    } else if (function == 6) {
        int ns = whole(random, 1, whole(random, 1, 3) == 1 ? 20 : 14);
        int ms = whole(random, 1, ns);
        values = {"6", probability(0, 1), probability(0.5, 1), std::to_string(ms), std::to_string(ns)};
    } else {
        // A window of at most 5 by 5 points at a step from 0.0001 to 0.1.
        std::string step = decimal(random, 0.0001, 0.1, 4);
        double width = std::stod(step) * whole(random, 0, 4), height = std::stod(step) * whole(random, 0, 4);
        std::string r1_min = probability(0, 1 - width), r2_min = probability(0.5, 1 - height);
        char r1_max[32], r2_max[32];
        std::snprintf(r1_max, sizeof r1_max, "%.*f", decimals + 4, std::stod(r1_min) + width);
        std::snprintf(r2_max, sizeof r2_max, "%.*f", decimals + 4, std::stod(r2_min) + height);
        values = {r1_max, r1_min, r2_max, r2_min, step};
    }
    return values;
}

std::string file_text(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string lf;
    for (std::size_t i = 0; i < text.size(); i++)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    return lf;
}

// What one run leaves: its status, output.txt and the table.
struct run_result {
    int status = -1;
    std::string results, table;
};

// Runs program in directory with arguments, its console input from input.
run_result run_in(const fs::path &directory, const char *program, bool through_runner,
                  const std::vector<std::string> &arguments, const std::string &input = "")
{
    fs::create_directories(directory);
    std::vector<std::string> words;
    if (through_runner)
        for (const char *const *word = RUNNER_WORDS; *word != nullptr; word++)
            words.push_back(*word);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    {
        std::ofstream(directory / "input.txt", std::ios::binary) << input;
    }
    pid_t child = fork();
    if (child == 0) {
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        if (chdir(directory.c_str()) != 0 || !std::freopen("input.txt", "r", stdin) ||
            !std::freopen("console.txt", "w", stdout) || !std::freopen("errors.txt", "w", stderr))
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int wait_status = 0;
    run_result result;
    if (child > 0 && waitpid(child, &wait_status, 0) == child && WIFEXITED(wait_status))
        result.status = WEXITSTATUS(wait_status);
    result.results = file_text(directory / "output.txt");
    result.table = file_text(directory / "table.csv");
    return result;
}

std::vector<std::string> with_table(const std::vector<std::string> &values)
{
    std::vector<std::string> arguments = {"--csv", "table.csv"};
    arguments.insert(arguments.end(), values.begin(), values.end());
    return arguments;
}

// What a user types at the menu for a run of a function: its number, its
// values on one line, and Enter at the pause after the report.
std::string typed_run(const std::vector<std::string> &values)
{
    std::string typed = values[0] + "\n";
    for (std::size_t i = 1; i < values.size(); i++)
        typed += values[i] + (i + 1 < values.size() ? " " : "\n");
    return typed + "\n";
}

// Runs both programs in directory (native/ and windows/ below it); true when
// they agree, else says what differs after what.
bool agree(const fs::path &directory, const program_pair &programs, const std::vector<std::string> &arguments,
           const std::string &input, const std::string &what)
{
    run_result native = run_in(directory / "native", programs.native, false, arguments, input);
    run_result windows = run_in(directory / "windows", programs.windows, true, arguments, input);
    if (native.status != windows.status || native.results != windows.results || native.table != windows.table) {
        std::cerr << what << ": status " << native.status << " and " << windows.status
                  << (native.results != windows.results ? ", output.txt" : "")
                  << (native.table != windows.table ? ", table" : "") << " differ\n";
        return false;
    }
    if (native.status != 0 && native.status != 1)
        std::cerr << "warning: status " << native.status << " for " << what << "\n";
    fs::remove_all(directory);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: platform_agreement SHARD SHARDS\n";
        return 2;
    }
    const int shard = std::atoi(argv[1]), shards = std::atoi(argv[2]);
    const program_pair calculator = {NATIVE_ORTAVIN_PATH, ORTAVIN_PATH};
    const program_pair scan = {NATIVE_ORTAVIN_SCAN_PATH, ORTAVIN_SCAN_PATH};
    char pattern[] = "/tmp/platform-agreement-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    const fs::path base = pattern;
    int compared = 0, differing = 0;
    for (int function = 0; function <= 6; function++) {
        const int runs = function == 0 ? SCAN_WINDOWS : RUNS_PER_FUNCTION;
        const program_pair &programs = function == 0 ? scan : calculator;
        std::string dialogue;
        int typed = 0;
        for (int run = 0; run < runs; run++) {
            if ((function * RUNS_PER_FUNCTION + run) % shards != shard)
                continue;
            std::vector<std::string> values = run_values(function, run);
            compared++;
            if (function != 0 && run % ARGUMENT_RUN_EVERY != 0) {
                dialogue += typed_run(values);
                typed++;
                continue;
            }
            std::string shown = function == 0 ? "scan" : "ortavin";
            for (const std::string &value : values)
                shown += " " + value;
            fs::path directory = base / (std::to_string(function) + "-" + std::to_string(run));
            differing += agree(directory, programs, with_table(values), "", shown) ? 0 : 1;
        }
        if (typed > 0 && !agree(base / ("dialogue-" + std::to_string(function)), programs, {}, dialogue + "0\n",
                                "a dialogue of " + std::to_string(typed) + " runs of Function " +
                                    std::to_string(function) + " (its input in input.txt)"))
            differing += typed;
    }
    std::cout << compared << " runs compared, " << differing << " differ\n";
    if (differing == 0)
        fs::remove_all(base);
    return differing == 0 ? 0 : 1;
}
