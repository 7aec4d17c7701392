// One map of cells over the ranges of n (across) and m (up); an m above nmax
// has no approach, so the m axis ends at the smaller of mmax and nmax.
// Approaches that are not listed stay blank.
#include "figures/approach_figure.h"

#include <algorithm>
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

double smaller_probability(const approach_row &row)
{
    return std::min(row.p_e1, row.p_e2);
}

void draw_approach_figure(const approach_figure_data &figure)
{
    int m_top = std::max(figure.mmin, std::min(figure.mmax, figure.nmax));
    cell_grid grid;
    grid.x_count = figure.nmax - figure.nmin + 1;
    grid.y_count = m_top - figure.mmin + 1;
    grid.colours.assign(std::size_t(grid.x_count) * std::size_t(grid.y_count), EMPTY_CELL);
    std::vector<double> values;
    for (const approach_row &row : figure.rows)
        values.push_back(smaller_probability(row));
    value_scale scale = {0, 1};
    bool listed = value_scale_of(values, scale);
    for (const approach_row &row : figure.rows) {
        int x = row.n - figure.nmin, y = row.m - figure.mmin;
        if (x >= 0 && x < grid.x_count && y >= 0 && y < grid.y_count)
            grid.colours[std::size_t(x) * std::size_t(grid.y_count) + std::size_t(y)] =
                colour_level(scale_position(scale, smaller_probability(row)));
    }
    std::vector<double> x_edges, y_edges;
    for (int n = figure.nmin; n <= figure.nmax + 1; n++)
        x_edges.push_back(n - 0.5);
    for (int m = figure.mmin; m <= m_top + 1; m++)
        y_edges.push_back(m - 0.5);

    use_panel(APPROACH_PANEL);
    plwind(x_edges.front(), x_edges.back(), y_edges.front(), y_edges.back());
    draw_cells(grid, x_edges, y_edges);
    draw_panel_frame(whole_number_axis(figure.nmin, figure.nmax), whole_number_axis(figure.mmin, m_top),
                     "n, replicates typed", "m, threshold count", "");
    char level[64];
    std::snprintf(level, sizeof level, "%0.2f %%", figure.confidence * 100);
    if (listed) {
        draw_value_bar(scale, "smaller of P(E1) and P(E2)");
    } else {
        set_text(LABEL_TEXT);
        std::string none = std::string("No approach in these ranges reaches ") + level;
        plptex((x_edges.front() + x_edges.back()) / 2, (y_edges.front() + y_edges.back()) / 2, 1, 0, 0.5,
               none.c_str());
    }

    std::string heading = std::string("Approaches that reach the ") + level + " confidence level";
    if (figure.equation4)
        heading += ", P(E1) by equation (4)";
    char values_line[160];
    std::snprintf(values_line, sizeof values_line,
                  "nmin = %ld, nmax = %ld, mmin = %ld, mmax = %ld, R1 = %0.5f, R2 = %0.5f", long(figure.nmin),
                  long(figure.nmax), long(figure.mmin), long(figure.mmax), figure.r1, figure.r2);
    draw_figure_titles(heading.c_str(), values_line, "each approach coloured by the smaller of P(E1) and P(E2); "
                                                     "blank: does not reach the level");
}

} // namespace

std::string render_approach_figure(const std::string &path, const approach_figure_data &figure, std::string &bytes)
{
    if (figure.nmin > figure.nmax || figure.mmin > figure.mmax)
        return figure_failure(path, "its ranges of n and m are empty");
    return draw_plot(path, APPROACH_FIGURE_SIZE, [&] { draw_approach_figure(figure); }, bytes);
}
