// The lines at the top of a figure: what it shows, the values it was made
// from, and a note on how to read it, each broken into as many lines as the
// page's width needs.
#ifndef ORTAVIN_FIGURES_FIGURE_TITLES_H
#define ORTAVIN_FIGURES_FIGURE_TITLES_H

#include <string>
#include <vector>

#include "figures/figure_layout.h"

// Any text may be empty.
struct figure_titles {
    std::string heading, values, note;
};

// Their text sizes, and how the lines are spaced, in points.
const double TITLE_LINE_SPACING = 1.35; // of the text size
const double TITLE_SIDE_MARGIN = 12;
const double TITLE_TOP_MARGIN = 4;
const double TITLE_BOTTOM_MARGIN = 6;

struct title_part {
    const std::string *text;
    double size;
};

// The heading, values and note with their text sizes.
std::vector<title_part> title_parts(const figure_titles &titles);

// The words of text in lines no wider than width points at a text size of
// size points, as wide as a sans-serif text of that size can be on average.
std::vector<std::string> broken_lines(const std::string &text, double size, double width);

// A number as a reader writes it: at most six decimals, no trailing zeros
// ("0.5", "1", "0.02").
std::string plain_number(double value);

// The points the titles take at the top of a page width points wide.
double titles_height(const figure_titles &titles, double width);

// Draws the titles centred at the top of the page. Leaves the whole page as viewport.
void draw_figure_titles(const figure_titles &titles, page_points page);

#endif
