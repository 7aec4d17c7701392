// The lower limits' speed, in two parts.
//
// 1. The Clopper-Pearson and Jeffreys limits against R's qbeta on the same
//    10,000 (x, n, level): n up to 10^5, then up to 2^31 - 1, levels spread
//    over (0, 1). qbeta is timed by Rscript over the whole vector (its own
//    loop in C), the limits here one call each; the target is a limit in at
//    most qbeta's time per value (ratio 1x or more).
// 2. ortavin_pilot on a table whose heterozygotes never show both alleles in
//    one replicate (zero R1 successes at every locus), with --method jeffreys
//    and with --method clopper_pearson, alternately, three times each: the
//    median times should agree within 20 % (ratio 0.83x or more).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/bench_timing.h"
#include "stats/lower_confidence_limits.h"

namespace {

struct limit_case {
    std::int32_t x, n;
    double level;
};

std::vector<limit_case> random_cases(double largest_n, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<limit_case> cases;
    for (int i = 0; i < 10000; i++) {
        const std::int32_t n = std::int32_t(std::fmin(largest_n, std::floor(std::exp(unit(random) * std::log(largest_n)))));
        const std::int32_t x = std::min(n, 1 + std::int32_t(std::floor(unit(random) * n)));
        cases.push_back({x, n, 0.001 + 0.998 * unit(random)});
    }
    return cases;
}

// R's seconds per qbeta value over the cases, with the shapes of one method.
double qbeta_seconds(const std::vector<limit_case> &cases, double shape_shift, const std::string &folder)
{
    const std::string values = folder + "/values.txt";
    std::FILE *file = std::fopen(values.c_str(), "w");
    if (file == nullptr)
        return -1;
    for (const limit_case &c : cases)
        std::fprintf(file, "%.17g %.17g %.17g\n", c.x + shape_shift, c.n - c.x + 1 - shape_shift, 1 - c.level);
    std::fclose(file);
    const std::string script = "Rscript -e 'v <- read.table(\"" + values +
                               "\"); r <- 0; s <- proc.time()[[3]]; repeat { q <- qbeta(v$V3, v$V1, v$V2); "
                               "r <- r + 1; if (proc.time()[[3]] - s > 1) break }; "
                               "cat((proc.time()[[3]] - s) / r / nrow(v))' 2>/dev/null";
    std::FILE *r = popen(script.c_str(), "r");
    if (r == nullptr)
        return -1;
    double seconds = -1;
    if (std::fscanf(r, "%lf", &seconds) != 1)
        seconds = -1;
    pclose(r);
    std::remove(values.c_str());
    return seconds;
}

template <typename Limit> double limit_seconds(const std::vector<limit_case> &cases, Limit limit)
{
    return seconds_per_call([&] {
               for (const limit_case &c : cases)
                   keep(limit(c.x, c.n, c.level));
           }) /
           double(cases.size());
}

// The pilot's table: 40 loci, 500 samples, 4 replicates each; every other
// sample a heterozygote whose replicates show one of its alleles each.
bool write_zero_success_table(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    std::fputs("sample,locus,replicate,allele1,allele2\n", file);
    for (int sample = 0; sample < 500; sample++)
        for (int locus = 0; locus < 40; locus++)
            for (int replicate = 1; replicate <= 4; replicate++) {
                const int a = 100 + 2 * (sample % 7), b = a + 2;
                if (sample % 2 == 0)
                    std::fprintf(file, "S%03d,L%02d,%d,%d,\n", sample, locus, replicate, replicate % 2 ? a : b);
                else
                    std::fprintf(file, "S%03d,L%02d,%d,%d,%d\n", sample, locus, replicate, a, a);
            }
    return std::fclose(file) == 0;
}

double pilot_seconds(const std::string &folder, const char *method)
{
    const std::string command = "cd " + folder + " && " + ORTAVIN_PILOT_PATH + " --method " + method +
                                " table.csv > /dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status == 0 ? seconds : -1;
}

} // namespace

int main()
{
    char folder_template[] = "/tmp/bench_lower_limits_XXXXXX";
    if (mkdtemp(folder_template) == nullptr)
        return 1;
    const std::string folder = folder_template;
    bool met = true;

    const struct {
        const char *what;
        double largest_n;
    } ranges[] = {{"n up to 1e5", 1e5}, {"n up to 2^31 - 1", 2147483647}};
    for (const auto &range : ranges) {
        const std::vector<limit_case> cases = random_cases(range.largest_n, 32);
        const double r_clopper_pearson = qbeta_seconds(cases, 0, folder);
        const double r_jeffreys = qbeta_seconds(cases, 0.5, folder);
        if (r_clopper_pearson < 0 || r_jeffreys < 0) {
            std::printf("Rscript did not run\n");
            return 1;
        }
        const std::string clopper_pearson = std::string("Clopper-Pearson, ") + range.what + ", vs qbeta";
        const std::string jeffreys = std::string("Jeffreys, ") + range.what + ", vs qbeta";
        met = report_ratio(clopper_pearson.c_str(), r_clopper_pearson, limit_seconds(cases, lower_limit_clopper_pearson),
                           1) && met;
        met = report_ratio(jeffreys.c_str(), r_jeffreys, limit_seconds(cases, lower_limit_jeffreys), 1) && met;
    }

    const std::string table = folder + "/table.csv";
    if (!write_zero_success_table(table))
        return 1;
    std::vector<double> jeffreys, clopper_pearson;
    for (int round = 0; round < 3; round++) {
        jeffreys.push_back(pilot_seconds(folder, "jeffreys"));
        clopper_pearson.push_back(pilot_seconds(folder, "clopper_pearson"));
    }
    if (*std::min_element(jeffreys.begin(), jeffreys.end()) < 0 ||
        *std::min_element(clopper_pearson.begin(), clopper_pearson.end()) < 0) {
        std::printf("a pilot run failed\n");
        return 1;
    }
    met = report_ratio("pilot, zero R1 successes: Jeffreys vs Clopper-Pearson", median(clopper_pearson),
                       median(jeffreys), 1 / 1.2) &&
          met;
    std::remove(table.c_str());
    std::remove((folder + "/output.txt").c_str());
    rmdir(folder.c_str());
    return met ? 0 : 1;
}
