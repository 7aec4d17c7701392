// The frame of a panel: its place on the page, its box, numbered axes, axis
// labels and panel title.
#ifndef ORTAVIN_FIGURES_PANEL_FRAME_H
#define ORTAVIN_FIGURES_PANEL_FRAME_H

#include <vector>

#include "figures/figure_layout.h"

// Sets the viewport to the box.
void use_panel(const panel_box &box);

// How one axis is numbered: at a step of 1, 2, 2.5 or 5 times a power of ten
// that leaves room between the numbers at the panel's printed size.
struct axis_numbers {
    bool whole; // whole numbers only, with minor ticks at the whole numbers between
    // Numbered at this value only, for an axis of a single cell (whose
    // other ticks would name values that are not there); NaN for none.
    double lone_value;
};

// The least distance in points between the numbers along an axis: across, a
// number of four characters and the room between; up, a line of numbers.
const double X_NUMBER_SPACING = 24;
const double Y_NUMBER_SPACING = 14;

// The step between numbers along span of an axis length points long that
// keeps them at least spacing points apart; whole: a whole number.
double readable_interval(double span, double length, double spacing, bool whole);

// The current viewport's width and height in points of the printed page.
void viewport_points(double &width, double &height);

// Numbers at ticks PLplot chooses.
axis_numbers value_axis();

// The same, or at the one value of a lone cell.
axis_numbers grid_axis(const std::vector<double> &centres);

// Numbers at whole values, a few apart where they are many.
axis_numbers whole_number_axis();

// Box, numbers and labels of the current viewport and window.
void draw_panel_frame(const axis_numbers &x, const axis_numbers &y, const char *x_label, const char *y_label,
                      const char *title);

#endif
