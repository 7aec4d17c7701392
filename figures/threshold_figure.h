// The figure of a threshold table (Functions 1 and 3): the smallest R1 and the
// smallest R2 that reach the confidence level, against n, one line per m.
#ifndef ORTAVIN_FIGURES_THRESHOLD_FIGURE_H
#define ORTAVIN_FIGURES_THRESHOLD_FIGURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "figures/figure_layout.h"
#include "figures/plot_page.h"

// One row of the table.
struct threshold_row {
    std::int32_t m, n;
    double r1_threshold, r2_threshold;
};

// The table's values, for the title and the axes, and its rows in table order.
struct threshold_figure_data {
    std::int32_t nmin, nmax, mmin, mmax;
    double confidence;
    bool equation4; // P(E1) by equation (4): Function 3
    std::vector<threshold_row> rows;
    double width_cm = DEFAULT_FIGURE_WIDTH_CM; // the printed width
};

// The R1 and the R2 panel, side by side down to about 11 cm.
const panel_plan THRESHOLD_PANEL_PLAN = {2, 2, {40, BAR_MARGIN_POINTS, 30, 18}, 0.8, 0.62, 110};

// The least R2 the programs accept: the R2 panel shades what lies below it.
const double LEAST_ACCEPTED_R2 = 0.5;

// The page and panels of the figure, titles included; the count bar of m
// stands right of the last panel.
page_layout threshold_figure_layout(const threshold_figure_data &figure);

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON".
std::string render_threshold_figure(const std::string &path, const threshold_figure_data &figure, std::string &bytes);

#endif
