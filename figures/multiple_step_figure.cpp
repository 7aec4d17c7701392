// Two bar charts over k, the replicates typed: one bar per k of height P(k),
// and a dashed line at the expected number, named with its value.
#include "figures/multiple_step_figure.h"

#include <algorithm>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/colour_scale.h"
#include "figures/figure_file.h"
#include "figures/figure_titles.h"
#include "figures/panel_frame.h"

namespace {

// Where on the viridis map the bars are drawn: a mid blue; the half width of a bar.
const double BAR_POSITION = 0.35;
// In units of k: neighbouring bars, centred 1 apart, are 0.76 wide and leave a gap of 0.24.
const double BAR_HALF_WIDTH = 0.38;

figure_titles multiple_step_titles(const multiple_step_figure_data &figure)
{
    char values[160];
    // The casts to long match %ld whatever type int32_t is; the strings behind c_str() live until
    // the call ends, and a line over 159 characters is cut.
    std::snprintf(values, sizeof values, "R1 = %s, R2 = %s; an allele confirmed in ms = %ld replicates, at most ns = %ld typed",
                  plain_number(figure.r1).c_str(), plain_number(figure.r2).c_str(), long(figure.ms),
                  long(figure.ns));
    return {"Multiple-step method: how many replicates it types", values,
            "bars: the probability of stopping after k replicates; dashed: the expected number"};
}

void draw_panel(const multiple_step_figure_data &figure, const replicates_typed &typed, const panel_box &box,
                const char *title)
{
    double most = 0;
    for (double p : typed.probabilities)
        most = std::max(most, p);
    // Headroom above the tallest bar, capped at 1 as no probability exceeds it: a peak of 0.4
    // gives 0.48, a peak of 0.9 gives 1.
    double top = std::min(1.0, most * 1.15 + 0.02);
    use_panel(box);
    // Half a unit beyond the first and last k leaves room for whole bars: ns = 8 spans 0.5 to 8.5.
    plwind(0.5, figure.ns + 0.5, 0, top);
    plcol1(BAR_POSITION);
    // Index 0 would lie left of the window, so the bars start at k = 1.
    for (std::size_t k = 1; k < typed.probabilities.size(); k++) {
        double p = typed.probabilities[k];
        if (p <= 0)
            continue;
        double at = double(k);
        PLFLT x[4] = {at - BAR_HALF_WIDTH, at + BAR_HALF_WIDTH, at + BAR_HALF_WIDTH, at - BAR_HALF_WIDTH};
        PLFLT y[4] = {0, 0, p, p};
        plfill(4, x, y);
    }
    plcol0(INK_COLOUR);
    set_line_width(1.0);
    set_dashes(1.2, 0.8);
    pljoin(typed.expected_replicates, 0, typed.expected_replicates, top);
    // Dashes and width are put back before the frame, which would otherwise be drawn with them.
    set_dashes(0, 0);
    set_line_width(0.5);
    char expected[64];
    std::snprintf(expected, sizeof expected, " expected %0.5f", typed.expected_replicates);
    set_text(NUMBER_TEXT);
    // The label runs from the line towards the wider side, to stay inside the panel: with ns = 8
    // the middle is 4.5, so at 5.2 the text ends at the line, at 3.1 it starts there.
    bool right_half = typed.expected_replicates > (figure.ns + 1) / 2.0;
    plptex(typed.expected_replicates, top * 0.94, 1, 0, right_half ? 1 : 0, expected);
    draw_panel_frame(whole_number_axis(), value_axis(), "k, replicates typed", "P(k)", title);
}

void draw_multiple_step_figure(const multiple_step_figure_data &figure, const page_layout &layout)
{
    draw_panel(figure, figure.heterozygote, layout.panels[0], "Heterozygote");
    draw_panel(figure, figure.homozygote, layout.panels[1], "Homozygote");
    draw_figure_titles(multiple_step_titles(figure), layout.page);
}

} // namespace

// Measures the same titles that are drawn later, so the height reserved fits them.
page_layout multiple_step_figure_layout(const multiple_step_figure_data &figure)
{
    return lay_out_panels(figure.width_cm,
                          titles_height(multiple_step_titles(figure), points_of_cm(figure.width_cm)),
                          MULTIPLE_STEP_PANEL_PLAN);
}

std::string render_multiple_step_figure(const std::string &path, const multiple_step_figure_data &figure,
                                        std::string &bytes)
{
    std::size_t count = std::size_t(figure.ns) + 1;
    // Index 0 is stored too, so ns = 8 needs 9 entries in both vectors. Testing ns by itself
    // matters: ns = -1 makes count 0, which empty vectors would match.
    if (figure.ns < 1 || figure.heterozygote.probabilities.size() != count ||
        figure.homozygote.probabilities.size() != count)
        return figure_failure(path, "its distributions do not match ns");
    page_layout layout = multiple_step_figure_layout(figure);
    return draw_plot(path, layout.page, [&] { draw_multiple_step_figure(figure, layout); }, bytes);
}
