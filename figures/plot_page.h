// One page drawn with PLplot into a figure file: the device, the page, the
// colours and the text that every figure shares.
#ifndef ORTAVIN_FIGURES_PLOT_PAGE_H
#define ORTAVIN_FIGURES_PLOT_PAGE_H

#include <functional>
#include <string>

// The page in pixels (in points for SVG and PDF, which scale freely).
struct page_size {
    int width;
    int height;
};

// Entries of PLplot's colour map 0 that every page sets; colour map 1 holds
// the viridis scale of colour_scale.h.
enum page_colour { BACKGROUND_COLOUR = 0, INK_COLOUR = 1, NO_VALUE_COLOUR = 2, MUTED_COLOUR = 3 };

// Text heights in PLplot's millimetres, whatever the page size: at 4 mm the
// capitals of a PNG are 12 pixels tall.
const double TITLE_TEXT = 5.6;
const double LABEL_TEXT = 4.8;
const double NUMBER_TEXT = 4.2;

// Draws one page of the given size with draw (PLplot calls on the current
// stream, the page advanced and every colour set) into bytes, in the format of
// the path's extension. Gives back "" when the figure is drawn, otherwise
// "Cannot write the figure PATH: REASON".
std::string draw_plot(const std::string &path, page_size size, const std::function<void()> &draw, std::string &bytes);

// Sets the height of the text drawn next, in millimetres.
void set_text(double scale);

#endif
