// Three heat maps over the same cells: R1 across, rising to the right, and R2
// up. Each cell is centred on its grid value and reaches halfway to its
// neighbours, so the slightly uneven values of a running subtraction leave
// neither gaps nor overlaps; a grid of one value along an axis gets cells one
// step wide. The two panels of expected replicates share one colour scale, so
// that one colour is one number in both; its bar stands beside the homozygote
// panel, the n of the approach has a bar of its own.
#include "figures/scan_figure.h"

#include <algorithm>
#include <cstddef>
#include <plplot/plplot.h>

#include "figures/cell_map.h"
#include "figures/colour_keys.h"
#include "figures/figure_file.h"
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

figure_titles scan_titles(const scan_figure_data &figure)
{
    bool unreached = std::any_of(figure.cells.begin(), figure.cells.end(),
                                 [](const scan_cell &cell) { return !cell.reached; });
    return {"Multiple-step method: expected replicates with the cheapest approach at 99 % confidence",
            "R1 from " + plain_number(figure.r1_min) + " to " + plain_number(figure.r1_max) + ", R2 from " +
                plain_number(figure.r2_min) + " to " + plain_number(figure.r2_max) + ", step " +
                plain_number(figure.step),
            std::string("one colour scale for both genotypes' expected replicates") +
                (unreached ? "; grey: no approach reaches 99 %" : "")};
}

void draw_panel(const scan_figure_data &figure, panel_kind kind, const panel_box &box, const value_scale &scale,
                const std::vector<double> &x_edges, const std::vector<double> &y_edges)
{
    cell_grid grid;
    grid.x_count = int(figure.r1_values.size());
    grid.y_count = int(figure.r2_values.size());
    grid.colours.assign(figure.cells.size(), NO_VALUE_CELL);

    bool any = false;
    int fewest = 0, most = 0;
    for (const scan_cell &cell : figure.cells) {
        if (!cell.reached)
            continue;
        fewest = any ? std::min(fewest, int(cell.n)) : cell.n;
        most = any ? std::max(most, int(cell.n)) : cell.n;
        any = true;
    }
    count_scale counts = {fewest, most};
    for (std::size_t i = 0; i < figure.cells.size(); i++) {
        const scan_cell &cell = figure.cells[i];
        if (cell.reached)
            grid.colours[i] = colour_level(kind == REPLICATES ? scale_position(counts, cell.n)
                                                              : scale_position(scale, cell_value(cell, kind)));
    }

    use_panel(box);
    plwind(std::min(x_edges.front(), x_edges.back()), std::max(x_edges.front(), x_edges.back()),
           std::min(y_edges.front(), y_edges.back()), std::max(y_edges.front(), y_edges.back()));
    draw_cells(grid, x_edges, y_edges);
    const char *titles[] = {"Heterozygote", "Homozygote", "Cheapest approach"};
    draw_panel_frame(grid_axis(figure.r1_values), grid_axis(figure.r2_values), "R1", "R2", titles[kind]);
    if (!any)
        return;
    if (kind == REPLICATES)
        draw_count_bar(counts, "n of the approach");
    else if (kind == HOMOZYGOTE)
        draw_value_bar(scale, "expected replicates");
}

} // namespace

page_layout scan_figure_layout(const scan_figure_data &figure)
{
    double width = points_of_cm(figure.width_cm);
    return lay_out_panels(figure.width_cm, titles_height(scan_titles(figure), width), SCAN_PANEL_PLAN);
}

bool expected_replicates_scale(const scan_figure_data &figure, value_scale &scale)
{
    std::vector<double> values;
    for (const scan_cell &cell : figure.cells)
        if (cell.reached) {
            values.push_back(cell.het_expected_replicates);
            values.push_back(cell.hom_expected_replicates);
        }
    return value_scale_of(values, scale);
}

namespace {

void draw_scan_figure(const scan_figure_data &figure, const page_layout &layout)
{
    std::vector<double> x_edges = cell_edges(figure.r1_values, figure.step);
    std::vector<double> y_edges = cell_edges(figure.r2_values, figure.step);
    value_scale scale = {0, 1};
    expected_replicates_scale(figure, scale);
    for (panel_kind kind : {HETEROZYGOTE, HOMOZYGOTE, REPLICATES})
        draw_panel(figure, kind, layout.panels[kind], scale, x_edges, y_edges);
    draw_figure_titles(scan_titles(figure), layout.page);
}

} // namespace

std::string render_scan_figure(const std::string &path, const scan_figure_data &figure, std::string &bytes)
{
    if (figure.r1_values.empty() || figure.r2_values.empty() ||
        figure.cells.size() != figure.r1_values.size() * figure.r2_values.size())
        return figure_failure(path, "its grid of cells is not complete");
    page_layout layout = scan_figure_layout(figure);
    return draw_plot(path, layout.page, [&] { draw_scan_figure(figure, layout); }, bytes);
}
