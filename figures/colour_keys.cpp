// Colour bars beside the viewport of their panel: PLplot's plcolorbar draws the
// continuous ones; the blocks of a count bar are filled here, in the very
// colours that draw_cells gives the cells of each count. Gap and width are
// points of the printed page.
#include "figures/colour_keys.h"

#include <plplot/plplot.h>

#include "figures/figure_layout.h"
#include "figures/panel_frame.h"
#include "figures/plot_page.h"

namespace {

// The bar's gap and width as parts of the current viewport's width.
double part_of_viewport(double points)
{
    PLFLT left = 0, right = 0, bottom = 0, top = 0;
    plgvpd(&left, &right, &bottom, &top);
    return points / ((right - left) * page_width_points());
}

// The least distance in points between the numbers of a count bar.
const double COUNT_SPACING = 11;

} // namespace

void draw_value_bar(const value_scale &scale, const char *label)
{
    PLFLT width = 0, height = 0;
    PLINT label_options[] = {PL_COLORBAR_LABEL_RIGHT};
    const char *labels[] = {label};
    const char *axis_options[] = {"bcvtm"};
    PLFLT ticks[] = {0};
    PLINT sub_ticks[] = {0};
    PLINT value_counts[] = {2};
    PLFLT ends[] = {scale.low, scale.high};
    const PLFLT *value_rows[] = {ends};
    set_text(NUMBER_TEXT);
    plcolorbar(&width, &height, PL_COLORBAR_GRADIENT, PL_POSITION_RIGHT | PL_POSITION_OUTSIDE | PL_POSITION_VIEWPORT,
               part_of_viewport(BAR_GAP_POINTS), 0, part_of_viewport(BAR_WIDTH_POINTS), 1.0, BACKGROUND_COLOUR, INK_COLOUR, 1, 0, 0, INK_COLOUR, 0, 1, label_options,
               labels, 1, axis_options, ticks, sub_ticks, value_counts, value_rows);
    plcol0(INK_COLOUR);
}

void draw_count_bar(const count_scale &scale, const char *label)
{
    // A bar of its own: one block per count in the colour its cells have,
    // numbered at the blocks' middles.
    PLFLT left = 0, right = 0, bottom = 0, top = 0;
    plgvpd(&left, &right, &bottom, &top);
    double page_width = page_width_points();
    plvpor(right + BAR_GAP_POINTS / page_width, right + (BAR_GAP_POINTS + BAR_WIDTH_POINTS) / page_width, bottom,
           top);
    plwind(0, 1, scale.low - 0.5, scale.high + 0.5);
    for (int count = scale.low; count <= scale.high; count++) {
        use_colour_level(colour_level(scale_position(scale, count)));
        PLFLT x[4] = {0, 1, 1, 0};
        PLFLT y[4] = {count - 0.5, count - 0.5, count + 0.5, count + 0.5};
        plfill(4, x, y);
    }
    plcol0(INK_COLOUR);
    double bar_width = 0, bar_height = 0;
    viewport_points(bar_width, bar_height);
    double interval = readable_interval(scale.high - scale.low + 1, bar_height, COUNT_SPACING, true);
    set_text(NUMBER_TEXT);
    plbox("bc", 0, 0, "bcmtv", interval, 1);
    set_text(LABEL_TEXT);
    plmtex("r", 3.0, 0.5, 0.5, label);
    plvpor(left, right, bottom, top);
}
