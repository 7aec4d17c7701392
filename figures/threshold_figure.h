// The figure of a threshold table (Functions 1 and 3): the smallest R1 and the
// smallest R2 that reach the confidence level, against n, one line per m.
#ifndef ORTAVIN_FIGURES_THRESHOLD_FIGURE_H
#define ORTAVIN_FIGURES_THRESHOLD_FIGURE_H

#include <cstdint>
#include <string>
#include <vector>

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
};

const page_size THRESHOLD_FIGURE_SIZE = {1400, 750};

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON".
std::string render_threshold_figure(const std::string &path, const threshold_figure_data &figure, std::string &bytes);

#endif
