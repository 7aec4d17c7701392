// Colour bars beside the viewport of their panel: PLplot's plcolorbar draws the
// continuous ones; the blocks of a count bar are filled here, in the very
// colours that draw_cells gives the cells of each count.
#include "figures/colour_keys.h"

#include <plplot/plplot.h>

#include "figures/figure_layout.h"
#include "figures/panel_frame.h"
#include "figures/plot_page.h"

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
               BAR_GAP, 0, BAR_WIDTH, 1.0, BACKGROUND_COLOUR, INK_COLOUR, 1, 0, 0, INK_COLOUR, 0, 1, label_options,
               labels, 1, axis_options, ticks, sub_ticks, value_counts, value_rows);
    plcol0(INK_COLOUR);
}

void draw_count_bar(const count_scale &scale, const char *label)
{
    // A bar of its own: one block per count in the colour its cells have,
    // numbered at the blocks' middles.
    PLFLT left = 0, right = 0, bottom = 0, top = 0;
    plgvpd(&left, &right, &bottom, &top);
    PLFLT width = right - left;
    plvpor(right + BAR_GAP * width, right + (BAR_GAP + BAR_WIDTH) * width, bottom, top);
    plwind(0, 1, scale.low - 0.5, scale.high + 0.5);
    for (int count = scale.low; count <= scale.high; count++) {
        use_colour_level(colour_level(scale_position(scale, count)));
        PLFLT x[4] = {0, 1, 1, 0};
        PLFLT y[4] = {count - 0.5, count - 0.5, count + 0.5, count + 0.5};
        plfill(4, x, y);
    }
    plcol0(INK_COLOUR);
    axis_numbers numbers = whole_number_axis(scale.low, scale.high);
    set_text(NUMBER_TEXT);
    plbox("bc", 0, 0, "bcmtv", numbers.interval, 1);
    set_text(LABEL_TEXT);
    plmtex("r", 3.2, 0.5, 0.5, label);
    plvpor(left, right, bottom, top);
}

void draw_no_value_key(double x, double y, const char *text)
{
    PLFLT width = 0, height = 0;
    PLINT options[] = {PL_LEGEND_COLOR_BOX};
    PLINT text_colours[] = {INK_COLOUR};
    const char *texts[] = {text};
    PLINT box_colours[] = {NO_VALUE_COLOUR};
    PLINT box_patterns[] = {0};
    PLFLT box_scales[] = {0.8};
    PLFLT box_line_widths[] = {1};
    plvpor(0, 1, 0, 1);
    plwind(0, 1, 0, 1);
    set_text(LABEL_TEXT);
    pllegend(&width, &height, PL_LEGEND_BACKGROUND, PL_POSITION_LEFT | PL_POSITION_TOP | PL_POSITION_INSIDE |
             PL_POSITION_VIEWPORT, x, y, 0.03, BACKGROUND_COLOUR, INK_COLOUR, 1, 0, 0, 1, options, 1.0, 1.0, 2.0,
             0, text_colours, texts, box_colours, box_patterns, box_scales, box_line_widths, nullptr, nullptr,
             nullptr, nullptr, nullptr, nullptr, nullptr);
}
