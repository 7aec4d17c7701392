// The scan figure, each format written once as a user's run writes it: of the
// whole space, R1 from 1 to 0 and R2 from 1 to 0.5 at step 0.01 (5151 cells),
// against a fixed target of 0.5 s, the time a figure adds to the scan; and of a
// grid of 501 by 501 cells, R1 and R2 from 1 to 0.5 at step 0.001, whose time
// and file size must stay as small (under 1 s and 5 MB). Scanning that grid
// takes about a second. With a folder as argument the figures are kept there.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/bench_timing.h"
#include "engine/grid_reuse.h"
#include "figures/figure_file.h"
#include "figures/scan_figure.h"
#include "model/model_workspace.h"
#include "scan/grid_figure.h"

namespace {

scan_figure_data scan(const scan_parameters &p)
{
    scan_figure_data scanned = grid_figure_start(p, DEFAULT_FIGURE_WIDTH_CM);
    model_workspace workspace;
    scan_grid_points(workspace, p, [&](double r1, double r2, const approach_plan &point) {
        grid_figure_add_row(scanned, {r1, r2, point});
        return true;
    });
    return scanned;
}

long file_size(const std::string &path)
{
    struct stat status = {};
    return stat(path.c_str(), &status) == 0 ? long(status.st_size) : -1;
}

// Writes the figure in each format once; false when one is not written or misses a target.
bool time_figures(const char *what, const scan_figure_data &figure, const std::string &folder, const char *name,
                  double seconds_target, double kilobytes_target)
{
    bool met = true;
    for (const char *extension : {"png", "svg", "pdf"}) {
        std::string path = folder + "/" + name + "." + extension, problem;
        double seconds = seconds_per_call([&] { problem = write_figure_file(path, figure, render_scan_figure); }, 0);
        if (!problem.empty()) {
            std::printf("%s\n", problem.c_str());
            return false;
        }
        double kilobytes = file_size(path) / 1e3;
        bool in_time = seconds < seconds_target, small = kilobytes < kilobytes_target;
        std::printf("%-34s %s  %7.3f s  %8.1f kB  (target under %g s and %g kB: %s)\n", what, extension, seconds,
                    kilobytes, seconds_target, kilobytes_target, in_time && small ? "met" : "MISSED");
        met = met && in_time && small;
    }
    return met;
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

    bool met = time_figures("whole space 1 0 1 0.5 at step 0.01", scan({1, 0, 1, 0.5, 0.01}), folder,
                            "scan_whole_space", 0.5, 5000);
    met = time_figures("501 x 501 cells at step 0.001", scan({1, 0.5, 1, 0.5, 0.001}), folder, "scan_501_by_501",
                       1, 5000) &&
          met;
    if (!keep_files) {
        for (const char *name : {"scan_whole_space", "scan_501_by_501"})
            for (const char *extension : {"png", "svg", "pdf"})
                std::remove((folder + "/" + name + "." + extension).c_str());
        rmdir(folder.c_str());
    }
    return met ? 0 : 1;
}
