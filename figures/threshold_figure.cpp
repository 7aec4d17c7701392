// Two panels of lines over n, R1 thresholds on the left and R2 thresholds on
// the right, each m one colour of the viridis map (without its palest end) and
// every row also a marker, so that an m with a single n still shows. The R2
// panel shades the values below the least R2 accepted.
#include "figures/threshold_figure.h"

#include <algorithm>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/colour_keys.h"
#include "figures/colour_scale.h"
#include "figures/figure_file.h"
#include "figures/figure_titles.h"
#include "figures/panel_frame.h"

namespace {

// The part of the viridis map the lines use.
const double LINE_MAP_TOP = 0.85;
// PLplot's symbol of a filled circle, and its height in millimetres.
const PLINT MARKER = 17;
const double MARKER_HEIGHT = 3.0;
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
    set_line_width(1.0);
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
            set_symbol_height(MARKER_HEIGHT);
            plpoin(PLINT(n.size()), n.data(), threshold.data(), MARKER);
        }
        first = end;
    }
    set_line_width(0.5);
    plcol0(INK_COLOUR);
}

// The range below the least accepted R2, shaded and labelled, where the window shows it.
void shade_unaccepted(double n_low, double n_high, double low, double high)
{
    if (low >= LEAST_ACCEPTED_R2)
        return;
    double top = std::min(high, LEAST_ACCEPTED_R2);
    plcol0(SHADE_COLOUR);
    PLFLT x[4] = {n_low, n_high, n_high, n_low};
    PLFLT y[4] = {low, low, top, top};
    plfill(4, x, y);
    plcol0(MUTED_COLOUR);
    set_text(NUMBER_TEXT);
    plptex((n_low + n_high) / 2, (low + top) / 2, 1, 0, 0.5, "R2 below 0.5: not accepted");
    plcol0(INK_COLOUR);
}

bool any_zero_threshold(const threshold_figure_data &figure)
{
    return std::any_of(figure.rows.begin(), figure.rows.end(),
                       [](const threshold_row &row) { return row.r1_threshold < 0.000005 || row.r2_threshold < 0.000005; });
}

figure_titles threshold_titles(const threshold_figure_data &figure)
{
    char heading[160];
    std::snprintf(heading, sizeof heading, "Smallest R1 and R2 that reach the %0.2f %% confidence level",
                  figure.confidence * 100);
    char values[200];
    std::snprintf(values, sizeof values, "%s; n from %ld to %ld, m from %ld to %ld",
                  figure.equation4 ? "binomial form: both alleles in at least m replicates"
                                   : "each allele in at least m replicates, alone or with the other",
                  long(figure.nmin), long(figure.nmax), long(figure.mmin), long(figure.mmax));
    std::string note = "one line for each m";
    if (any_zero_threshold(figure))
        note += "; a threshold of 0: the level is reached at any R, however small";
    return {heading, values, note};
}

void draw_threshold_figure(const threshold_figure_data &figure, const page_layout &layout)
{
    set_colour_map(LINE_MAP_TOP);
    int fewest_m = figure.mmax, most_m = figure.mmin;
    for (const threshold_row &row : figure.rows) {
        fewest_m = std::min(fewest_m, int(row.m));
        most_m = std::max(most_m, int(row.m));
    }
    count_scale ms = {std::min(fewest_m, most_m), most_m};
    const char *labels[] = {"R1 threshold", "R2 threshold"};
    const char *titles[] = {"Heterozygote: P(E1) at the level", "Homozygote: P(E2) at the level"};
    for (int panel = 0; panel < 2; panel++) {
        double low = 0, high = 1;
        threshold_range(figure, panel, low, high);
        use_panel(layout.panels[std::size_t(panel)]);
        plwind(figure.nmin - 0.5, figure.nmax + 0.5, low, high);
        if (panel == 1)
            shade_unaccepted(figure.nmin - 0.5, figure.nmax + 0.5, low, high);
        draw_lines(figure, panel, ms);
        draw_panel_frame(whole_number_axis(), value_axis(), "n, replicates typed",
                         labels[panel], titles[panel]);
        if (figure.rows.empty()) {
            set_text(LABEL_TEXT);
            plptex((figure.nmin + figure.nmax) / 2.0, (low + high) / 2, 1, 0, 0.5,
                   "No approach: every m is above nmax");
        }
    }
    if (!figure.rows.empty())
        draw_count_bar(ms, "m, replicates to confirm");
    draw_figure_titles(threshold_titles(figure), layout.page);
}

} // namespace

page_layout threshold_figure_layout(const threshold_figure_data &figure)
{
    return lay_out_panels(figure.width_cm, titles_height(threshold_titles(figure), points_of_cm(figure.width_cm)),
                          THRESHOLD_PANEL_PLAN);
}

std::string render_threshold_figure(const std::string &path, const threshold_figure_data &figure, std::string &bytes)
{
    if (figure.nmin > figure.nmax || figure.mmin > figure.mmax)
        return figure_failure(path, "its ranges of n and m are empty");
    page_layout layout = threshold_figure_layout(figure);
    return draw_plot(path, layout.page, [&] { draw_threshold_figure(figure, layout); }, bytes);
}
