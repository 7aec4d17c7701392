// The scan figure of the whole space, R1 from 1 to 0 and R2 from 1 to 0.5 at
// step 0.01 (5151 cells), in each format, against a fixed target of 0.5 s: the
// time a scan with a figure takes beyond the scan. Then a grid of 501 by 501
// cells at step 0.001 whose every cell differs from its neighbours, the worst
// case for joining cells, to show that time and file size stay bounded.
// With a folder as argument the figures are kept there.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/bench_timing.h"
#include "common/factorial_table.h"
#include "figures/scan_figure.h"
#include "model/correct_call_probabilities.h"
#include "model/replicate_enumeration.h"
#include "scan/grid_scan.h"

namespace {

scan_figure_data whole_space = {1, 0, 1, 0.5, 0.01, {}, {}, {}};

void add_whole_space_point(double r1, double r2)
{
    approach best = scan_grid_point(r1, r2);
    bool reached = best.n <= 30;
    add_scan_point(whole_space, r1, r2,
                   {reached, float(replicate_enumeration.het_expected_replicates),
                    float(replicate_enumeration.hom_expected_replicates), best.n});
}

// Cells whose values jump from each one to the next along both axes.
scan_figure_data speckled_grid()
{
    scan_figure_data figure = {1, 0.5, 1, 0.5, 0.001, {}, {}, {}};
    unsigned state = 12345;
    double r1 = 1;
    for (int row = 0; row < 501; row++, r1 -= 0.001) {
        double r2 = 1;
        for (int column = 0; column < 501; column++, r2 -= 0.001) {
            state = state * 1103515245u + 12345u;
            int n = 1 + int(state >> 16) % 30;
            add_scan_point(figure, r1, r2, {n != 30, float(1 + (state >> 8) % 1000 / 100.0),
                                            float(1 + (state >> 4) % 997 / 100.0), n});
        }
    }
    return figure;
}

long file_size(const std::string &path)
{
    struct stat status = {};
    return stat(path.c_str(), &status) == 0 ? long(status.st_size) : -1;
}

// Times one figure, written once; false when it is not written or misses the target.
bool time_figure(const char *what, const scan_figure_data &figure, const std::string &path, double target)
{
    std::string problem;
    double seconds = seconds_per_call([&] { problem = write_scan_figure(path, figure); }, 0);
    if (!problem.empty()) {
        std::printf("%s: %s\n", what, problem.c_str());
        return false;
    }
    std::printf("%-40s %8.3f s  %9.1f kB  (target under %g s: %s)\n", what, seconds, file_size(path) / 1e3, target,
                seconds < target ? "met" : "MISSED");
    return seconds < target;
}

} // namespace

int main(int argc, char **argv)
{
    std::string folder = argc > 1 ? argv[1] : "";
    bool keep_files = !folder.empty();
    if (!keep_files) {
        char pattern[] = "/tmp/bench_figures_XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return 1;
        folder = pattern;
    }
    factorial_table_create();
    prepare_coefficient_tables();
    walk_scan_grid({1, 0, 1, 0.5, 0.01}, add_whole_space_point);
    scan_figure_data speckled = speckled_grid();

    bool met = true;
    const char *extensions[] = {"png", "svg", "pdf"};
    for (const char *extension : extensions) {
        std::string path = folder + "/scan_whole_space." + extension;
        std::string what = std::string("whole space at step 0.01, ") + extension;
        met = time_figure(what.c_str(), whole_space, path, 0.5) && met;
    }
    for (const char *extension : extensions) {
        std::string path = folder + "/scan_speckled." + extension;
        std::string what = std::string("501 x 501 speckled cells, ") + extension;
        met = time_figure(what.c_str(), speckled, path, 5) && met;
    }
    if (!keep_files) {
        for (const char *extension : extensions) {
            std::remove((folder + "/scan_whole_space." + extension).c_str());
            std::remove((folder + "/scan_speckled." + extension).c_str());
        }
        rmdir(folder.c_str());
    }
    return met ? 0 : 1;
}
