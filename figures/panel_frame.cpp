// Axes drawn with plbox, numbered in plain decimals: PLplot would otherwise
// move a common power of ten into a separate "(x10^-1)" beside the axis.
#include "figures/panel_frame.h"

#include <cmath>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/plot_page.h"

namespace {

// The most digits a number of an axis shows before PLplot factors out a power of ten.
const PLINT AXIS_DIGITS = 8;

// The lone value under or beside the axis, where the numbers of its ticks would stand.
void label_lone_value(const char *side, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    plmtex(side, side[0] == 'b' ? 1.5 : 0.8, 0.5, side[0] == 'b' ? 0.5 : 1.0, text);
}

} // namespace

void use_panel(const panel_box &box)
{
    plvpor(box.left, box.right, box.bottom, box.top);
}

axis_numbers value_axis()
{
    return {0, 0, NAN};
}

axis_numbers grid_axis(const std::vector<double> &centres)
{
    return {0, 0, centres.size() == 1 ? centres[0] : NAN};
}

axis_numbers whole_number_axis(int low, int high)
{
    // Minor ticks, if any, at the whole numbers between the numbered ones.
    int span = high - low;
    int interval = span <= 15 ? 1 : span <= 30 ? 2 : span <= 75 ? 5 : 10;
    return {double(interval), interval, NAN};
}

void draw_panel_frame(const axis_numbers &x, const axis_numbers &y, const char *x_label, const char *y_label,
                      const char *title)
{
    plsxax(AXIS_DIGITS, 0);
    plsyax(AXIS_DIGITS, 0);
    set_text(NUMBER_TEXT);
    bool x_lone = !std::isnan(x.lone_value);
    bool y_lone = !std::isnan(y.lone_value);
    plbox(x_lone ? "bc" : "bcnst", x.interval, x.subintervals, y_lone ? "bc" : "bcnstv", y.interval, y.subintervals);
    if (x_lone)
        label_lone_value("b", x.lone_value);
    if (y_lone)
        label_lone_value("lv", y.lone_value);
    set_text(LABEL_TEXT);
    pllab(x_label, y_label, title);
}
