// Three heat maps side by side over the same cells: R1 across, rising to the
// right, and R2 up. Each cell is centred on its grid value and reaches halfway
// to its neighbours, so the slightly uneven values of a running subtraction
// leave neither gaps nor overlaps; a grid of one value along an axis gets cells
// one step wide.
#include "figures/scan_figure.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/cell_map.h"
#include "figures/colour_keys.h"
#include "figures/colour_scale.h"
#include "figures/figure_file.h"
#include "figures/figure_layout.h"
#include "figures/figure_titles.h"
#include "figures/panel_frame.h"

namespace {

enum panel_kind { HETEROZYGOTE, HOMOZYGOTE, REPLICATES };

double cell_value(const scan_cell &cell, panel_kind kind)
{
    if (kind == HETEROZYGOTE)
        return cell.het_expected_replicates;
    if (kind == HOMOZYGOTE)
        return cell.hom_expected_replicates;
    return cell.n;
}

void draw_panel(const scan_figure_data &figure, panel_kind kind, const std::vector<double> &x_edges,
                const std::vector<double> &y_edges)
{
    cell_grid grid;
    grid.x_count = int(figure.r1_values.size());
    grid.y_count = int(figure.r2_values.size());
    grid.colours.assign(figure.cells.size(), NO_VALUE_CELL);

    std::vector<double> values;
    int fewest = 0, most = 0;
    for (const scan_cell &cell : figure.cells) {
        if (!cell.reached)
            continue;
        values.push_back(cell_value(cell, kind));
        fewest = values.size() == 1 ? cell.n : std::min(fewest, int(cell.n));
        most = values.size() == 1 ? cell.n : std::max(most, int(cell.n));
    }
    value_scale scale = {0, 1};
    bool has_values = value_scale_of(values, scale);
    count_scale counts = {fewest, most};
    for (std::size_t i = 0; i < figure.cells.size(); i++) {
        const scan_cell &cell = figure.cells[i];
        if (cell.reached)
            grid.colours[i] = colour_level(kind == REPLICATES ? scale_position(counts, cell.n)
                                                              : scale_position(scale, cell_value(cell, kind)));
    }

    use_panel(SCAN_PANELS[kind]);
    plwind(std::min(x_edges.front(), x_edges.back()), std::max(x_edges.front(), x_edges.back()),
           std::min(y_edges.front(), y_edges.back()), std::max(y_edges.front(), y_edges.back()));
    draw_cells(grid, x_edges, y_edges);
    const char *titles[] = {"Heterozygote", "Homozygote", "Cheapest approach"};
    draw_panel_frame(grid_axis(figure.r1_values), grid_axis(figure.r2_values), "R1", "R2", titles[kind]);
    if (!has_values)
        return;
    if (kind == REPLICATES)
        draw_count_bar(counts, "n of the approach");
    else
        draw_value_bar(scale, "expected replicates");
}

void draw_scan_figure(const scan_figure_data &figure)
{
    std::vector<double> x_edges = cell_edges(figure.r1_values, figure.step);
    std::vector<double> y_edges = cell_edges(figure.r2_values, figure.step);
    for (panel_kind kind : {HETEROZYGOTE, HOMOZYGOTE, REPLICATES})
        draw_panel(figure, kind, x_edges, y_edges);

    char parameters[256];
    std::snprintf(parameters, sizeof parameters,
                  "R1_max = %0.5f, R1_min = %0.5f, R2_max = %0.5f, R2_min = %0.5f, step interval = %0.5f",
                  figure.r1_max, figure.r1_min, figure.r2_max, figure.r2_min, figure.step);
    draw_figure_titles("Multiple-step method: expected replicates with the cheapest approach at 99 % confidence",
                       parameters, "");
    bool unreached = std::any_of(figure.cells.begin(), figure.cells.end(),
                                 [](const scan_cell &cell) { return !cell.reached; });
    if (unreached)
        draw_no_value_key(0.05, 0.93, "no approach reaches 99 %");
}

} // namespace

std::string render_scan_figure(const std::string &path, const scan_figure_data &figure, std::string &bytes)
{
    if (figure.r1_values.empty() || figure.r2_values.empty() ||
        figure.cells.size() != figure.r1_values.size() * figure.r2_values.size())
        return figure_failure(path, "its grid of cells is not complete");
    return draw_plot(path, SCAN_FIGURE_SIZE, [&] { draw_scan_figure(figure); }, bytes);
}
