// A map of cells over two axes, each cell one colour, drawn with as few
// rectangles as its runs of equal colour allow, so that a fine grid of smooth
// values stays a small file in every format.
#ifndef ORTAVIN_FIGURES_CELL_MAP_H
#define ORTAVIN_FIGURES_CELL_MAP_H

#include <vector>

// Colour of a cell: a colour_level of colour_scale.h, or one of these: blank,
// grey, or hatched in grey (a cell that cannot hold a value).
enum { IMPOSSIBLE_CELL = -3, EMPTY_CELL = -2, NO_VALUE_CELL = -1 };

// colours[x * y_count + y] is the colour of the cell at index x across and y up.
struct cell_grid {
    int x_count = 0;
    int y_count = 0;
    std::vector<int> colours;
};

// Cells x_first..x_last by y_first..y_last, all of one colour.
struct cell_block {
    int x_first, x_last, y_first, y_last, colour;
};

// Every cell that is not empty in exactly one block: runs of equal colour up
// each column, joined with the same run of the columns beside it.
std::vector<cell_block> merge_cells(const cell_grid &grid);

// The edges of cells centred at centres (rising or falling) along one axis:
// halfway between neighbours, and as far out again at both ends; a lone cell is
// lone_width wide.
std::vector<double> cell_edges(const std::vector<double> &centres, double lone_width);

// Fills the blocks in the current window; cell x spans x_edges[x] to
// x_edges[x + 1], cell y spans y_edges[y] to y_edges[y + 1].
void draw_cells(const cell_grid &grid, const std::vector<double> &x_edges, const std::vector<double> &y_edges);

#endif
