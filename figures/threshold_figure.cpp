// Two panels of lines over n, R1 thresholds on the left and R2 thresholds on
// the right, each m one colour of the viridis map (without its palest end) and
// every row also a marker, so that an m with a single n still shows.
#include "figures/threshold_figure.h"

#include <algorithm>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/colour_keys.h"
#include "figures/colour_scale.h"
#include "figures/figure_file.h"
#include "figures/figure_layout.h"
#include "figures/figure_titles.h"
#include "figures/panel_frame.h"

namespace {

// The part of the viridis map the lines use.
const double LINE_MAP_TOP = 0.85;
// PLplot's symbol of a filled circle, and its size.
const PLINT MARKER = 17;
const double MARKER_SCALE = 1.2;
const std::size_t MOST_MARKED_POINTS = 30;

double threshold_of(const threshold_row &row, int panel)
{
    return panel == 0 ? row.r1_threshold : row.r2_threshold;
}

// The window's extent of the thresholds: their range, a little wider.
void threshold_range(const threshold_figure_data &figure, int panel, double &low, double &high)
{
    low = 1;
    high = 0;
    for (const threshold_row &row : figure.rows) {
        low = std::min(low, threshold_of(row, panel));
        high = std::max(high, threshold_of(row, panel));
    }
    if (low > high) {
        low = 0;
        high = 1;
    }
    double margin = std::max(0.04 * (high - low), 0.02);
    low -= margin;
    high += margin;
}

void draw_lines(const threshold_figure_data &figure, int panel, const count_scale &ms)
{
    plwidth(2);
    std::size_t first = 0;
    while (first < figure.rows.size()) {
        // The rows of one m follow each other in table order.
        std::size_t end = first;
        std::vector<PLFLT> n, threshold;
        while (end < figure.rows.size() && figure.rows[end].m == figure.rows[first].m) {
            n.push_back(figure.rows[end].n);
            threshold.push_back(threshold_of(figure.rows[end], panel));
            end++;
        }
        use_colour_level(colour_level(scale_position(ms, figure.rows[first].m)));
        plline(PLINT(n.size()), n.data(), threshold.data());
        // Markers where the points are few enough to tell apart, or a line is one point.
        if (n.size() <= MOST_MARKED_POINTS || n.size() == 1) {
            plssym(0, MARKER_SCALE);
            plpoin(PLINT(n.size()), n.data(), threshold.data(), MARKER);
        }
        first = end;
    }
    plwidth(1);
    plcol0(INK_COLOUR);
}

void draw_threshold_figure(const threshold_figure_data &figure)
{
    set_colour_map(LINE_MAP_TOP);
    int fewest_m = figure.mmax, most_m = figure.mmin;
    for (const threshold_row &row : figure.rows) {
        fewest_m = std::min(fewest_m, int(row.m));
        most_m = std::max(most_m, int(row.m));
    }
    count_scale ms = {std::min(fewest_m, most_m), most_m};
    const char *labels[] = {"R1 threshold", "R2 threshold"};
    const char *titles[] = {"Heterozygote: smallest R1 with P(E1) at the level",
                            "Homozygote: smallest R2 with P(E2) at the level"};
    for (int panel = 0; panel < 2; panel++) {
        double low = 0, high = 1;
        threshold_range(figure, panel, low, high);
        use_panel(THRESHOLD_PANELS[panel]);
        plwind(figure.nmin - 0.5, figure.nmax + 0.5, low, high);
        draw_lines(figure, panel, ms);
        draw_panel_frame(whole_number_axis(figure.nmin, figure.nmax), value_axis(), "n, replicates typed",
                         labels[panel], titles[panel]);
        if (figure.rows.empty()) {
            set_text(LABEL_TEXT);
            plptex((figure.nmin + figure.nmax) / 2.0, (low + high) / 2, 1, 0, 0.5,
                   "No approach: every m is above nmax");
        }
    }
    if (!figure.rows.empty())
        draw_count_bar(ms, "m, threshold count");

    char heading[128];
    std::snprintf(heading, sizeof heading, "Minimum thresholds of R1 and R2 at the %0.2f %% confidence level%s",
                  figure.confidence * 100, figure.equation4 ? ", P(E1) by equation (4)" : "");
    char values[128];
    std::snprintf(values, sizeof values, "nmin = %ld, nmax = %ld, mmin = %ld, mmax = %ld", long(figure.nmin),
                  long(figure.nmax), long(figure.mmin), long(figure.mmax));
    draw_figure_titles(heading, values, "one line for each m");
}

} // namespace

std::string render_threshold_figure(const std::string &path, const threshold_figure_data &figure, std::string &bytes)
{
    if (figure.nmin > figure.nmax || figure.mmin > figure.mmax)
        return figure_failure(path, "its ranges of n and m are empty");
    return draw_plot(path, THRESHOLD_FIGURE_SIZE, [&] { draw_threshold_figure(figure); }, bytes);
}
