// The scan as a figure (figures/scan_figure.h): its five values for the title,
// and the rows as cells, at most one per pixel of a panel.
#ifndef ORTAVIN_SCAN_GRID_FIGURE_H
#define ORTAVIN_SCAN_GRID_FIGURE_H

#include "figures/scan_figure.h"
#include "engine/scan_parameters.h"
#include "scan/scan_row.h"

// A figure of no cells yet, titled with the scan's values, for its grid,
// printed width_cm wide.
scan_figure_data grid_figure_start(const scan_parameters &parameters, double width_cm);

// Adds one row, given in scan order; a row without an approach that reaches
// the level (NO_APPROACH) is a cell without values.
void grid_figure_add_row(scan_figure_data &figure, const scan_row &row);

#endif
