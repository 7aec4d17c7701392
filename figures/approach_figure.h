// The figure of an approach listing (Functions 2 and 4): the approaches that
// reach the confidence level, n across and m up, each cell coloured by the
// smaller of P(E1) and P(E2).
#ifndef ORTAVIN_FIGURES_APPROACH_FIGURE_H
#define ORTAVIN_FIGURES_APPROACH_FIGURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "figures/plot_page.h"

// One listed approach.
struct approach_row {
    std::int32_t m, n;
    double p_e1, p_e2;
};

// The listing's values, for the title and the axes, and its rows.
struct approach_figure_data {
    std::int32_t nmin, nmax, mmin, mmax;
    double r1, r2, confidence;
    bool equation4; // P(E1) by equation (4): Function 4
    std::vector<approach_row> rows;
};

const page_size APPROACH_FIGURE_SIZE = {1200, 800};

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON". A listing without rows gives a figure
// that says no approach reaches the level.
std::string render_approach_figure(const std::string &path, const approach_figure_data &figure, std::string &bytes);

#endif
