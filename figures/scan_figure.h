// The figure of a multi-step scan: over R1 across and R2 up, the expected
// replicates of a heterozygote and of a homozygote and the n of the cheapest
// approach, one panel each.
#ifndef ORTAVIN_FIGURES_SCAN_FIGURE_H
#define ORTAVIN_FIGURES_SCAN_FIGURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "figures/plot_page.h"

// One grid point as the scan reports it.
struct scan_cell {
    // False where no approach reaches 99 % (the rows that show 31 31); the
    // other values are then not shown.
    bool reached;
    float het_expected_replicates;
    float hom_expected_replicates;
    std::int32_t n; // replicates of the cheapest approach
};

// The grid in scan order, cells indexed by position, not by value.
struct scan_figure_data {
    double r1_max, r1_min, r2_max, r2_min, step; // the scan's values, for the title
    std::vector<double> r1_values;               // one per row, R1 falling
    std::vector<double> r2_values;               // one per column, R2 falling
    std::vector<scan_cell> cells;                // cells[row * r2_values.size() + column]
};

// Appends one grid point, given in scan order: a new R1 starts a new row, and
// the first row gives the R2 values of every row.
void add_scan_point(scan_figure_data &figure, double r1, double r2, const scan_cell &cell);

const page_size SCAN_FIGURE_SIZE = {1650, 750};

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON".
std::string render_scan_figure(const std::string &path, const scan_figure_data &figure, std::string &bytes);

#endif
