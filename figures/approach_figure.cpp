// One map of cells over the ranges of n (across) and m (up); an m above nmax
// has no approach, so the m axis ends at the smaller of mmax and nmax. Cells
// of m above n are hatched, approaches that are not listed stay blank, and the
// colours run from the level (the least a listed approach can have) to the
// largest of the listed.
#include "figures/approach_figure.h"

#include <algorithm>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/cell_map.h"
#include "figures/colour_keys.h"
#include "figures/colour_scale.h"
#include "figures/figure_file.h"
#include "figures/figure_titles.h"
#include "figures/panel_frame.h"

namespace {

// Both the scale and the cell colours take their values from here, so the value bar matches the
// cells.
double smaller_probability(const approach_row &row)
{
    return std::min(row.p_e1, row.p_e2);
}

std::string level_text(const approach_figure_data &figure)
{
    // confidence is a fraction: 0.95 gives "95.00 %".
    char level[64];
    std::snprintf(level, sizeof level, "%0.2f %%", figure.confidence * 100);
    return level;
}

// Called once to measure the titles for the layout and again to draw them, so the texts must
// depend on figure alone or the room kept would not fit.
figure_titles approach_titles(const approach_figure_data &figure)
{
    std::string heading = "Approaches that reach the " + level_text(figure) + " confidence level" +
                          (figure.equation4 ? ", binomial form of P(E1)" : "");
    char values[200];
    std::snprintf(values, sizeof values, "n from %ld to %ld, m from %ld to %ld, R1 = %s, R2 = %s", long(figure.nmin),
                  long(figure.nmax), long(figure.mmin), long(figure.mmax), plain_number(figure.r1).c_str(),
                  plain_number(figure.r2).c_str());
    std::string note = "colour: the smaller of P(E1) and P(E2)";
    const approach_row *cheapest = cheapest_approach(figure);
    if (cheapest != nullptr) {
        char outlined[120];
        std::snprintf(outlined, sizeof outlined, "; outlined: the cheapest, m = %ld of n = %ld replicates",
                      long(cheapest->m), long(cheapest->n));
        note += outlined;
    }
    note += "; blank: below the level";
    // With mmin within nmax, the top row at the leftmost n is the cell where m exceeds n the most,
    // so it decides for the whole grid: n from 3 and m up to 5 gives 5 > 3, and the hatching is
    // explained.
    if (figure.mmin <= figure.nmax && std::max(figure.mmin, std::min(figure.mmax, figure.nmax)) > figure.nmin)
        note += "; hatched: m above n, no approach";
    return {heading, values, note};
}

// The cell's outline, white under black so that it shows on every colour.
void outline_cell(double n, double m)
{
    PLFLT x[5] = {n - 0.5, n + 0.5, n + 0.5, n - 0.5, n - 0.5};
    PLFLT y[5] = {m - 0.5, m - 0.5, m + 0.5, m + 0.5, m - 0.5};
    // The wide stroke must come first, or it would cover the thin one.
    plcol0(BACKGROUND_COLOUR);
    set_line_width(2.4);
    plline(5, x, y);
    plcol0(INK_COLOUR);
    set_line_width(1.0);
    plline(5, x, y);
    set_line_width(0.5);
}

void draw_approach_figure(const approach_figure_data &figure, const page_layout &layout)
{
    // The outer max keeps one row when mmin is above nmax: nmax 5, mmin 8 and mmax 10 give 8, not
    // 5, so y_count is 1.
    int m_top = std::max(figure.mmin, std::min(figure.mmax, figure.nmax));
    cell_grid grid;
    grid.x_count = figure.nmax - figure.nmin + 1;
    grid.y_count = m_top - figure.mmin + 1;
    // Cells are stored column by column, at x * y_count + y: with nmin 3, mmin 2 and y_count 4,
    // the cell of n = 4, m = 3 is at 1 * 4 + 1 = 5. The casts come before the product so that it
    // cannot overflow an int.
    grid.colours.assign(std::size_t(grid.x_count) * std::size_t(grid.y_count), EMPTY_CELL);
    for (int x = 0; x < grid.x_count; x++)
        for (int y = 0; y < grid.y_count; y++)
            if (figure.mmin + y > figure.nmin + x)
                grid.colours[std::size_t(x) * std::size_t(grid.y_count) + std::size_t(y)] = IMPOSSIBLE_CELL;
    // The level goes in first, so the values are not empty even when no approach is listed.
    std::vector<double> values = {figure.confidence};
    for (const approach_row &row : figure.rows)
        values.push_back(smaller_probability(row));
    value_scale scale = {0, 1};
    value_scale_of(values, scale);
    // A row outside the grid has no cell and is passed over, though its value has already counted
    // for the scale. Of two rows with the same n and m, the later one sets the colour.
    for (const approach_row &row : figure.rows) {
        int x = row.n - figure.nmin, y = row.m - figure.mmin;
        if (x >= 0 && x < grid.x_count && y >= 0 && y < grid.y_count)
            grid.colours[std::size_t(x) * std::size_t(grid.y_count) + std::size_t(y)] =
                colour_level(scale_position(scale, smaller_probability(row)));
    }
    // One edge more than cells, half a unit off, so that whole numbers fall on cell centres: n
    // from 3 to 5 gives 2.5, 3.5, 4.5 and 5.5.
    std::vector<double> x_edges, y_edges;
    for (int n = figure.nmin; n <= figure.nmax + 1; n++)
        x_edges.push_back(n - 0.5);
    for (int m = figure.mmin; m <= m_top + 1; m++)
        y_edges.push_back(m - 0.5);

    use_panel(layout.panels[0]);
    plwind(x_edges.front(), x_edges.back(), y_edges.front(), y_edges.back());
    // The cells are drawn before the outline and the frame, which would otherwise be painted over.
    draw_cells(grid, x_edges, y_edges);
    const approach_row *cheapest = cheapest_approach(figure);
    if (cheapest != nullptr)
        outline_cell(cheapest->n, cheapest->m);
    draw_panel_frame(whole_number_axis(), whole_number_axis(),
                     "n, replicates typed", "m, replicates to confirm", "");
    if (!figure.rows.empty()) {
        draw_value_bar(scale, "smaller of P(E1) and P(E2)");
    } else {
        set_text(LABEL_TEXT);
        std::string none = "No approach in these ranges reaches " + level_text(figure);
        plptex((x_edges.front() + x_edges.back()) / 2, (y_edges.front() + y_edges.back()) / 2, 1, 0, 0.5,
               none.c_str());
    }
    draw_figure_titles(approach_titles(figure), layout.page);
}

} // namespace

// Smallest n first, then smallest m: of (n 5, m 3), (4, 4) and (4, 2) it takes (4, 2). The result
// points into figure.rows, so it lasts only as long as they stay unchanged; it is null when there
// are none.
const approach_row *cheapest_approach(const approach_figure_data &figure)
{
    const approach_row *cheapest = nullptr;
    for (const approach_row &row : figure.rows)
        if (cheapest == nullptr || row.n < cheapest->n || (row.n == cheapest->n && row.m < cheapest->m))
            cheapest = &row;
    return cheapest;
}

page_layout approach_figure_layout(const approach_figure_data &figure)
{
    return lay_out_panels(figure.width_cm, titles_height(approach_titles(figure), points_of_cm(figure.width_cm)),
                          APPROACH_PANEL_PLAN);
}

std::string render_approach_figure(const std::string &path, const approach_figure_data &figure, std::string &bytes)
{
    // Must come before the drawing: nmin 6 with nmax 4 would make x_count -1, a huge size once
    // cast. Equal bounds pass and give a single column or row.
    if (figure.nmin > figure.nmax || figure.mmin > figure.mmax)
        return figure_failure(path, "its ranges of n and m are empty");
    page_layout layout = approach_figure_layout(figure);
    return draw_plot(path, layout.page, [&] { draw_approach_figure(figure, layout); }, bytes);
}
