// Where the panels of a figure lie on its page. A page is laid out in points
// (1/72 inch) at the width it is printed at; its panels are given as parts of
// the page: 0 at the left and at the bottom, 1 at the right and at the top.
#ifndef ORTAVIN_FIGURES_FIGURE_LAYOUT_H
#define ORTAVIN_FIGURES_FIGURE_LAYOUT_H

#include <vector>

#include "figures/figure_format.h"

struct panel_box {
    double left, right, bottom, top;
};

// A page's printed size in points.
struct page_points {
    double width, height;
};

// A page in the device's units: pixels for PNG, points for SVG and PDF.
struct page_size {
    int width;
    int height;
};

// A point is 1/72 inch; a PNG holds this many pixels per inch of the printed page.
const double POINTS_PER_INCH = 72;
const double PNG_DOTS_PER_INCH = 300;

// The device's page of a printed page in a format.
page_size device_size(figure_format format, page_points page);

// The double column of a journal page, and the narrowest and widest figure.
const double DEFAULT_FIGURE_WIDTH_CM = 17;
const double NARROWEST_FIGURE_WIDTH_CM = 5;
const double WIDEST_FIGURE_WIDTH_CM = 60;

double points_of_cm(double cm);

// The room around each panel, in points: numbers and label at the left and
// below, a colour bar or nothing at the right, the panel's title above.
struct panel_margins {
    double left, right, bottom, top;
};

// What a figure's panels share: how many there are, the most that stand side
// by side, their margins, their height as a part of their width side by side
// and one above another, and the narrowest a panel may be before the panels
// stand one above another.
struct panel_plan {
    int count;
    int most_across;
    panel_margins margins;
    double aspect;
    double stacked_aspect;
    double narrowest;
};

struct page_layout {
    page_points page;
    std::vector<panel_box> panels; // in the plan's order, row by row from the top
    double titles_height;          // points above the panels kept for the titles
};

// The page width_cm wide with titles_height points of titles at the top and
// the plan's panels below them, as many side by side as are at least
// plan.narrowest points wide.
page_layout lay_out_panels(double width_cm, double titles_height, const panel_plan &plan);

// A colour bar stands to the right of its panel, as tall as the panel; its gap
// from the panel and its width in points.
const double BAR_GAP_POINTS = 6;
const double BAR_WIDTH_POINTS = 9;
// The room at the right of a panel with a colour bar: the bar, its numbers and its label.
const double BAR_MARGIN_POINTS = 62;

#endif
