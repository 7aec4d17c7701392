// The figure of a multi-step scan: over R1 across and R2 up, the expected
// replicates of a heterozygote and of a homozygote and the n of the cheapest
// approach, one panel each.
#ifndef ORTAVIN_FIGURES_SCAN_FIGURE_H
#define ORTAVIN_FIGURES_SCAN_FIGURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "figures/colour_scale.h"
#include "figures/figure_layout.h"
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

// Which grid points of one axis the picture shows: of grid_count values, at
// most one per pixel of a panel, cells_shown of them, each the value at the
// centre of the picture cell it fills. Picture cell j of cells_shown shows grid
// index floor((2j + 1) grid_count / (2 cells_shown)); with no more values than
// pixels every one is shown.
struct scan_axis_cells {
    std::int64_t grid_count = 0; // 0: not known, every point becomes a cell
    std::int64_t cells_shown = 0;
    std::int64_t next_cell = 0;  // the next picture cell to fill along the axis
};

// The grid's cells in scan order, indexed by position, not by value: of a
// known grid (start_scan_figure) only those the picture shows, so that the
// memory does not grow with the number of grid points.
struct scan_figure_data {
    double r1_max, r1_min, r2_max, r2_min, step; // the scan's values, for the title
    std::vector<double> r1_values;               // one per row of cells, R1 falling
    std::vector<double> r2_values;               // one per column of cells, R2 falling
    std::vector<scan_cell> cells;                // cells[row * r2_values.size() + column]
    scan_axis_cells r1_cells = {}, r2_cells = {};
    std::int64_t points_added = 0;
    double width_cm = DEFAULT_FIGURE_WIDTH_CM; // the printed width
};

// A figure of no cells yet, titled with the scan's values, of a grid of
// r1_count by r2_count points, printed width_cm wide: it keeps no more cells
// along an axis than a panel of its PNG has pixels.
scan_figure_data start_scan_figure(double r1_max, double r1_min, double r2_max, double r2_min, double step,
                                   std::int64_t r1_count, std::int64_t r2_count,
                                   double width_cm = DEFAULT_FIGURE_WIDTH_CM);

// Takes one grid point, given in scan order, and keeps it when the picture
// shows it. Of a figure started without its grid's size, every point is kept:
// a new R1 starts a new row, and the first row gives the R2 values of every row.
void add_scan_point(scan_figure_data &figure, double r1, double r2, const scan_cell &cell);

// The three panels, heterozygote, homozygote and cheapest approach, side by
// side down to about 12 cm, one above another below it.
const panel_plan SCAN_PANEL_PLAN = {3, 3, {34, BAR_MARGIN_POINTS, 28, 18}, 1.3, 0.62, 60};

// The page and panels of the figure, titles included.
page_layout scan_figure_layout(const scan_figure_data &figure);

// The one scale of the expected replicates of both genotypes: from the least
// to the most of either over the cells where an approach reaches 99 %.
bool expected_replicates_scale(const scan_figure_data &figure, value_scale &scale);

// Draws the figure into bytes, in the format that path names (.png, .svg or
// .pdf); "" when drawn, otherwise "Cannot write the figure PATH: REASON".
std::string render_scan_figure(const std::string &path, const scan_figure_data &figure, std::string &bytes);

#endif
