// One page drawn with PLplot into a figure file: the device, the page, the
// colours and the text that every figure shares.
#ifndef ORTAVIN_FIGURES_PLOT_PAGE_H
#define ORTAVIN_FIGURES_PLOT_PAGE_H

#include <functional>
#include <string>

#include "figures/figure_format.h"
#include "figures/figure_layout.h"


// Entries of PLplot's colour map 0 that every page sets; colour map 1 holds
// the viridis scale of colour_scale.h. The shade marks a range of values that
// is not accepted.
enum page_colour { BACKGROUND_COLOUR = 0, INK_COLOUR = 1, NO_VALUE_COLOUR = 2, MUTED_COLOUR = 3, SHADE_COLOUR = 4 };

// Text sizes in points at the printed size, none below the 7 points that
// journals ask for.
const double TITLE_TEXT = 9;
const double LABEL_TEXT = 8;
const double NUMBER_TEXT = 7.5;

// Draws one page of the printed size with draw (PLplot calls on the current
// stream, the page advanced and every colour set) into bytes, in the format of
// the path's extension. Gives back "" when the figure is drawn, otherwise
// "Cannot write the figure PATH: REASON".
std::string draw_plot(const std::string &path, page_points page, const std::function<void()> &draw, std::string &bytes);

// Sets the size of the text drawn next, in points at the printed size.
void set_text(double points);

// The current page's printed width in points.
double page_width_points();

// Sets the width of the lines drawn next, in points at the printed size.
void set_line_width(double points);

// Dashes for the lines drawn next, each mark and space so many millimetres long
// at the printed size; 0 and 0 for solid lines.
void set_dashes(double mark, double space);

// Sets the height of the symbols drawn next, in millimetres at the printed size.
void set_symbol_height(double millimetres);

#endif
