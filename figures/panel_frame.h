// The frame of a panel: its place on the page, its box, numbered axes, axis
// labels and panel title.
#ifndef ORTAVIN_FIGURES_PANEL_FRAME_H
#define ORTAVIN_FIGURES_PANEL_FRAME_H

#include <vector>

#include "figures/figure_layout.h"

// Sets the viewport to the box.
void use_panel(const panel_box &box);

// How one axis is numbered.
struct axis_numbers {
    double interval; // between numbered ticks; 0 lets PLplot choose
    int subintervals; // minor ticks: 0 lets PLplot choose, 1 draws none
    // Numbered at this value only, for an axis of a single cell (whose
    // other ticks would name values that are not there); NaN for none.
    double lone_value;
};

// Numbers at ticks PLplot chooses.
axis_numbers value_axis();

// The same, or at the one value of a lone cell.
axis_numbers grid_axis(const std::vector<double> &centres);

// Numbers at whole values from low to high, a few apart where they are many.
axis_numbers whole_number_axis(int low, int high);

// Box, numbers and labels of the current viewport and window.
void draw_panel_frame(const axis_numbers &x, const axis_numbers &y, const char *x_label, const char *y_label,
                      const char *title);

#endif
