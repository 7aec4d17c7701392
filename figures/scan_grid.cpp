// The scan's grid, point by point in scan order, thinned to the pixels of a
// panel: a panel of the PNG is some 330 pixels across and 500 up, so a grid of
// 10001 by 5001 points keeps 330 by 500 cells, 2.6 MB instead of 800 MB.
#include "figures/figure_layout.h"
#include "figures/scan_figure.h"

namespace {

// The pixels of one panel across (R1) and up (R2).
const std::int64_t PANEL_PIXELS_ACROSS =
    std::int64_t(SCAN_FIGURE_SIZE.width * (SCAN_PANELS[0].right - SCAN_PANELS[0].left));
const std::int64_t PANEL_PIXELS_UP = std::int64_t(SCAN_FIGURE_SIZE.height * (SCAN_PANELS[0].top - SCAN_PANELS[0].bottom));

scan_axis_cells axis_cells(std::int64_t grid_count, std::int64_t pixels)
{
    return {grid_count, grid_count < pixels ? grid_count : pixels, 0};
}

// The grid index that the next picture cell of axis shows; grid_count when
// every cell is filled.
std::int64_t next_shown_index(const scan_axis_cells &axis)
{
    if (axis.next_cell >= axis.cells_shown)
        return axis.grid_count;
    return (2 * axis.next_cell + 1) * axis.grid_count / (2 * axis.cells_shown);
}

} // namespace

scan_figure_data start_scan_figure(double r1_max, double r1_min, double r2_max, double r2_min, double step,
                                   std::int64_t r1_count, std::int64_t r2_count)
{
    scan_figure_data figure = {r1_max, r1_min, r2_max, r2_min, step, {}, {}, {}};
    figure.r1_cells = axis_cells(r1_count, PANEL_PIXELS_ACROSS);
    figure.r2_cells = axis_cells(r2_count, PANEL_PIXELS_UP);
    figure.cells.reserve(std::size_t(figure.r1_cells.cells_shown * figure.r2_cells.cells_shown));
    return figure;
}

void add_scan_point(scan_figure_data &figure, double r1, double r2, const scan_cell &cell)
{
    if (figure.r1_cells.grid_count == 0 || figure.r2_cells.grid_count == 0) {
        if (figure.r1_values.empty() || figure.r1_values.back() != r1)
            figure.r1_values.push_back(r1);
        if (figure.r1_values.size() == 1)
            figure.r2_values.push_back(r2);
        figure.cells.push_back(cell);
        return;
    }
    const std::int64_t row = figure.points_added / figure.r2_cells.grid_count;
    const std::int64_t column = figure.points_added % figure.r2_cells.grid_count;
    figure.points_added++;
    if (column == 0)
        figure.r2_cells.next_cell = 0;
    if (row != next_shown_index(figure.r1_cells) || column != next_shown_index(figure.r2_cells))
        return;
    if (figure.r2_cells.next_cell == 0)
        figure.r1_values.push_back(r1);
    if (figure.r1_values.size() == 1)
        figure.r2_values.push_back(r2);
    figure.cells.push_back(cell);
    figure.r2_cells.next_cell++;
    if (figure.r2_cells.next_cell == figure.r2_cells.cells_shown)
        figure.r1_cells.next_cell++;
}
