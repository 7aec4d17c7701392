// Colour bars with PLplot's plcolorbar, beside the viewport of their panel.
#include "figures/colour_keys.h"

#include <plplot/plplot.h>
#include <vector>

#include "figures/plot_page.h"

namespace {

// Bar width and its gap from the panel, as parts of the panel's width.
const double BAR_GAP = 0.04;
const double BAR_WIDTH = 0.07;

void draw_bar(PLINT kind, const std::vector<PLFLT> &values, PLFLT tick_interval, const char *label)
{
    PLFLT width = 0, height = 0;
    PLINT label_options[] = {PL_COLORBAR_LABEL_RIGHT};
    const char *labels[] = {label};
    const char *axis_options[] = {"bcvtm"};
    PLFLT ticks[] = {tick_interval};
    PLINT sub_ticks[] = {0};
    PLINT value_counts[] = {PLINT(values.size())};
    const PLFLT *value_rows[] = {values.data()};
    set_text(NUMBER_TEXT);
    plcolorbar(&width, &height, kind, PL_POSITION_RIGHT | PL_POSITION_OUTSIDE | PL_POSITION_VIEWPORT, BAR_GAP, 0,
               BAR_WIDTH, 1.0, BACKGROUND_COLOUR, INK_COLOUR, 1, 0, 0, INK_COLOUR, 0, 1, label_options,
               labels, 1, axis_options, ticks, sub_ticks, value_counts, value_rows);
    plcol0(INK_COLOUR);
}

} // namespace

void draw_value_bar(const value_scale &scale, const char *label)
{
    draw_bar(PL_COLORBAR_GRADIENT, {scale.low, scale.high}, 0, label);
}

void draw_count_bar(const count_scale &scale, const char *label)
{
    // One shade per count, its edges halfway between counts, numbered at the counts.
    std::vector<PLFLT> edges;
    for (int count = scale.low; count <= scale.high + 1; count++)
        edges.push_back(count - 0.5);
    int counts = scale.high - scale.low + 1;
    draw_bar(PL_COLORBAR_SHADE, edges, counts <= 16 ? 1 : counts <= 32 ? 2 : 5, label);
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
