// Cells joined into blocks and filled.
#include "figures/cell_map.h"

#include <cstddef>
#include <plplot/plplot.h>

#include "figures/colour_scale.h"
#include "figures/plot_page.h"

namespace {

// Turns a grid of coloured cells into few filled rectangles. Each column is cut into vertical runs
// of equal colour, and a run that matches a block reaching the column before widens that block
// instead of starting another. Drawing fills each block between edges the caller supplies, which
// must number one more than the cells along each axis.
struct run {
    int y_first, y_last, colour;
};

std::vector<run> column_runs(const cell_grid &grid, int x)
{
    std::vector<run> runs;
    const int *column = grid.colours.data() + std::size_t(x) * std::size_t(grid.y_count);
    for (int y = 0; y < grid.y_count; y++) {
        if (column[y] == EMPTY_CELL)
            continue;
        // The y_last test keeps a run from bridging an empty cell: colours 7, 7, empty, 7 give
        // rows 0..1 and row 3.
        if (!runs.empty() && runs.back().y_last == y - 1 && runs.back().colour == column[y])
            runs.back().y_last = y;
        else
            runs.push_back({y, y, column[y]});
    }
    return runs;
}

} // namespace

std::vector<cell_block> merge_cells(const cell_grid &grid)
{
    std::vector<cell_block> blocks;
    // The blocks that reach the previous column, in rising y.
    std::vector<std::size_t> open, still_open;
    for (int x = 0; x < grid.x_count; x++) {
        still_open.clear();
        std::size_t o = 0;
        for (const run &r : column_runs(grid, x)) {
            // Runs and open blocks both rise in y, so o only moves forward: a block starting below
            // this run cannot match a later one either.
            while (o < open.size() && blocks[open[o]].y_first < r.y_first)
                o++;
            // Rows and colour must agree exactly, or the block would stop being a rectangle: after
            // rows 2..5, a run over 2..4 starts a new block.
            if (o < open.size() && blocks[open[o]].y_first == r.y_first && blocks[open[o]].y_last == r.y_last &&
                blocks[open[o]].colour == r.colour) {
                blocks[open[o]].x_last = x;
                still_open.push_back(open[o]);
            } else {
                blocks.push_back({x, x, r.y_first, r.y_last, r.colour});
                still_open.push_back(blocks.size() - 1);
            }
        }
        open.swap(still_open);
    }
    return blocks;
}

std::vector<double> cell_edges(const std::vector<double> &centres, double lone_width)
{
    std::size_t count = centres.size();
    if (count == 0)
        return {};
    if (count == 1)
        return {centres[0] - lone_width / 2, centres[0] + lone_width / 2};
    std::vector<double> edges(count + 1);
    // Centres 1, 2, 4 give edges 0.5, 1.5, 3, 5.
    edges[0] = centres[0] - (centres[1] - centres[0]) / 2;
    for (std::size_t i = 1; i < count; i++)
        edges[i] = (centres[i - 1] + centres[i]) / 2;
    edges[count] = centres[count - 1] + (centres[count - 1] - centres[count - 2]) / 2;
    return edges;
}

void draw_cells(const cell_grid &grid, const std::vector<double> &x_edges, const std::vector<double> &y_edges)
{
    for (const cell_block &b : merge_cells(grid)) {
        if (b.colour == NO_VALUE_CELL || b.colour == IMPOSSIBLE_CELL)
            plcol0(NO_VALUE_COLOUR);
        else
            use_colour_level(b.colour);
        PLFLT x[4] = {x_edges[b.x_first], x_edges[b.x_last + 1], x_edges[b.x_last + 1], x_edges[b.x_first]};
        PLFLT y[4] = {y_edges[b.y_first], y_edges[b.y_first], y_edges[b.y_last + 1], y_edges[b.y_last + 1]};
        // PLplot's pattern 3: lines at 45 degrees.
        plpsty(b.colour == IMPOSSIBLE_CELL ? 3 : 0);
        plfill(4, x, y);
        // Back to solid fill, or later fills would be hatched too.
        plpsty(0);
    }
    plcol0(INK_COLOUR);
}
