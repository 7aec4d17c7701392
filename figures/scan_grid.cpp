// The scan's grid, point by point in scan order, thinned to the pixels of a
// panel: a panel of the PNG printed 17 cm wide is 269 pixels across and 350
// up, so a grid of 10001 by 5001 points keeps 269 by 350 cells, 1.5 MB
// instead of 800 MB.
#include "figures/figure_layout.h"
#include "figures/scan_figure.h"

#include <algorithm>

namespace {

// The pixels of one panel of the PNG along one side.
std::int64_t panel_pixels(double width_cm, bool across)
{
    page_layout layout = lay_out_panels(width_cm, 0, SCAN_PANEL_PLAN);
    const panel_box &box = layout.panels[0];
    page_size pixels = device_size(figure_format::png, layout.page);
    double part = across ? box.right - box.left : box.top - box.bottom;
    return std::max<std::int64_t>(1, std::int64_t(part * (across ? pixels.width : pixels.height)));
}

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
                                   std::int64_t r1_count, std::int64_t r2_count, double width_cm)
{
    scan_figure_data figure = {r1_max, r1_min, r2_max, r2_min, step, {}, {}, {}};
    figure.width_cm = width_cm;
    figure.r1_cells = axis_cells(r1_count, panel_pixels(width_cm, true));
    figure.r2_cells = axis_cells(r2_count, panel_pixels(width_cm, false));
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
