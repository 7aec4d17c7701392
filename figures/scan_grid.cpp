// The scan's grid, point by point in scan order.
#include "figures/scan_figure.h"

void add_scan_point(scan_figure_data &figure, double r1, double r2, const scan_cell &cell)
{
    if (figure.r1_values.empty() || figure.r1_values.back() != r1)
        figure.r1_values.push_back(r1);
    if (figure.r1_values.size() == 1)
        figure.r2_values.push_back(r2);
    figure.cells.push_back(cell);
}
