// The figure of an approach listing (Functions 2 and 4): the approaches that
// reach the confidence level, n across and m up, each cell coloured by the
// smaller of P(E1) and P(E2) on a scale from the level up, the cheapest one
// outlined, and the cells of m above n, where there is no approach, hatched.
#ifndef ORTAVIN_FIGURES_APPROACH_FIGURE_H
#define ORTAVIN_FIGURES_APPROACH_FIGURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "figures/figure_layout.h"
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
    double width_cm = DEFAULT_FIGURE_WIDTH_CM; // the printed width
};

const panel_plan APPROACH_PANEL_PLAN = {1, 1, {40, BAR_MARGIN_POINTS, 30, 6}, 0.6, 0.6, 60};

// The page and panel of the figure, titles included.
page_layout approach_figure_layout(const approach_figure_data &figure);

// The listed approach of fewest replicates, the smaller m on a tie; nullptr
// when none is listed.
const approach_row *cheapest_approach(const approach_figure_data &figure);

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON". A listing without rows gives a figure
// that says no approach reaches the level.
std::string render_approach_figure(const std::string &path, const approach_figure_data &figure, std::string &bytes);

#endif
