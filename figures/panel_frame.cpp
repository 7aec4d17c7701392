// Axes drawn with plbox, numbered in plain decimals: PLplot would otherwise
// move a common power of ten into a separate "(x10^-1)" beside the axis.
#include "figures/panel_frame.h"

#include <algorithm>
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
    return {false, NAN};
}

axis_numbers grid_axis(const std::vector<double> &centres)
{
    return {false, centres.size() == 1 ? centres[0] : NAN};
}

axis_numbers whole_number_axis()
{
    return {true, NAN};
}

double readable_interval(double span, double length, double spacing, bool whole)
{
    double most_numbers = std::max(1.0, std::floor(length / spacing));
    double least = std::fabs(span) / most_numbers;
    if (!(least > 0))
        return 1;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        double interval = factor * power;
        if (interval >= least * (1 - 1e-9) && (!whole || interval == std::floor(interval)))
            return whole ? std::max(interval, 1.0) : interval;
    }
    return whole ? std::max(std::ceil(least), 1.0) : 10 * power;
}

void viewport_points(double &width, double &height)
{
    PLFLT left = 0, right = 0, bottom = 0, top = 0;
    plgvpd(&left, &right, &bottom, &top);
    PLFLT x_dpi = 0, y_dpi = 0;
    PLINT page_width = 0, page_height = 0, x_offset = 0, y_offset = 0;
    plgpage(&x_dpi, &y_dpi, &page_width, &page_height, &x_offset, &y_offset);
    double page_width_pt = page_width_points();
    width = (right - left) * page_width_pt;
    height = (top - bottom) * page_width_pt * page_height / page_width;
}

namespace {

// The interval and minor ticks of one axis over span, length points long.
void axis_steps(const axis_numbers &axis, double span, double length, double spacing, double &interval,
                int &subintervals)
{
    interval = readable_interval(span, length, spacing, axis.whole);
    // Minor ticks at the whole numbers between, where they are few.
    subintervals = axis.whole ? (interval <= 10 ? int(interval) : 0) : 0;
}

} // namespace

void draw_panel_frame(const axis_numbers &x, const axis_numbers &y, const char *x_label, const char *y_label,
                      const char *title)
{
    plsxax(AXIS_DIGITS, 0);
    plsyax(AXIS_DIGITS, 0);
    set_text(NUMBER_TEXT);
    bool x_lone = !std::isnan(x.lone_value);
    bool y_lone = !std::isnan(y.lone_value);
    PLFLT x_low = 0, x_high = 0, y_low = 0, y_high = 0;
    plgvpw(&x_low, &x_high, &y_low, &y_high);
    double width = 0, height = 0;
    viewport_points(width, height);
    double x_interval = 0, y_interval = 0;
    int x_sub = 0, y_sub = 0;
    // Whole numbers across are as far apart as their digits need.
    double digits = std::floor(std::log10(std::max({std::fabs(x_low), std::fabs(x_high), 1.0}))) + 1;
    double x_spacing = x.whole ? std::min(X_NUMBER_SPACING, 0.6 * NUMBER_TEXT * (digits + 1.5)) : X_NUMBER_SPACING;
    axis_steps(x, x_high - x_low, width, x_spacing, x_interval, x_sub);
    axis_steps(y, y_high - y_low, height, Y_NUMBER_SPACING, y_interval, y_sub);
    plbox(x_lone ? "bc" : "bcnst", x_interval, x_sub, y_lone ? "bc" : "bcnstv", y_interval, y_sub);
    if (x_lone)
        label_lone_value("b", x.lone_value);
    if (y_lone)
        label_lone_value("lv", y.lone_value);
    set_text(LABEL_TEXT);
    pllab(x_label, y_label, title);
}
