// Two panels: at the left log10 of the cumulative PI and PIsib against the
// number of loci, a line and points for each, dashed lines at PIsib 0.01 and
// 0.001; at the right one bar per number of mismatching loci, of height the
// pairs of samples that differ at that many.
#include "figures/match_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/colour_scale.h"
#include "figures/figure_file.h"
#include "figures/figure_titles.h"
#include "figures/panel_frame.h"

namespace {

// Where on the viridis map each curve and the bars are drawn.
const double PI_POSITION = 0.15;
const double PI_SIB_POSITION = 0.65;
const double BAR_POSITION = 0.35;
const double BAR_HALF_WIDTH = 0.38;
const PLINT MARKER = 17;
const double MARKER_HEIGHT = 3.5;
// log10 of the smallest probability drawn: a locus of PI 0 would have none.
const double LOWEST_LOG10 = -300;

figure_titles match_titles(const match_figure_data &figure)
{
    char values[160];
    std::snprintf(values, sizeof values, "%zu loci, %zu samples", figure.cumulative_pi.size(), figure.samples);
    return {"How well the loci tell individuals apart, and how the samples differ", values,
            "left: log10 of P(two individuals share every genotype) over the first k loci; right: pairs of samples "
            "by the loci they differ at"};
}

double log10_of(double p)
{
    return p > 0 ? std::max(LOWEST_LOG10, std::log10(p)) : LOWEST_LOG10;
}

// A curve and its name beside its middle point, above it (above) or below,
// offset by the share of the panel's height.
void draw_curve(const std::vector<double> &values, double position, const char *name, bool above, double offset)
{
    std::vector<PLFLT> x, y;
    for (std::size_t k = 0; k < values.size(); k++) {
        x.push_back(double(k + 1));
        y.push_back(log10_of(values[k]));
    }
    plcol1(position);
    set_line_width(1.2);
    if (x.size() > 1)
        plline(PLINT(x.size()), x.data(), y.data());
    set_symbol_height(MARKER_HEIGHT);
    plpoin(PLINT(x.size()), x.data(), y.data(), MARKER);
    set_line_width(0.5);
    const std::size_t middle = (x.size() - 1) / 2;
    plptex(x[middle], y[middle] + (above ? offset : -offset), 1, 0, 0.5, name);
}

void draw_identity_panel(const match_figure_data &figure, const panel_box &box)
{
    const std::size_t loci = figure.cumulative_pi.size();
    double low = -3;
    for (std::size_t k = 0; k < loci; k++)
        low = std::min({low, log10_of(figure.cumulative_pi[k]), log10_of(figure.cumulative_pi_sib[k])});
    use_panel(box);
    const double bottom = low - 0.05 * (-low);
    plwind(0.5, double(loci) + 0.5, bottom, 0);
    plcol0(MUTED_COLOUR);
    set_dashes(1.2, 0.8);
    for (double bound : {-2.0, -3.0}) {
        PLFLT xs[2] = {0.5, double(loci) + 0.5}, ys[2] = {bound, bound};
        plline(2, xs, ys);
    }
    set_dashes(0, 0);
    set_text(NUMBER_TEXT);
    const double offset = 0.06 * (-bottom);
    draw_curve(figure.cumulative_pi, PI_POSITION, "PI", false, offset);
    draw_curve(figure.cumulative_pi_sib, PI_SIB_POSITION, "PIsib", true, offset);
    plcol0(INK_COLOUR);
    draw_panel_frame(whole_number_axis(), value_axis(), "k, loci in order of power", "log10 probability",
                     "Cumulative PI and PIsib");
}

void draw_mismatch_panel(const match_figure_data &figure, const panel_box &box)
{
    std::int64_t most = 1;
    for (std::int64_t count : figure.mismatches)
        most = std::max(most, count);
    const double top = double(most) * 1.12;
    use_panel(box);
    plwind(-0.5, double(figure.mismatches.size()) - 0.5, 0, top);
    plcol1(BAR_POSITION);
    for (std::size_t k = 0; k < figure.mismatches.size(); k++) {
        const double count = double(figure.mismatches[k]);
        if (count <= 0)
            continue;
        const double centre = double(k);
        PLFLT xs[4] = {centre - BAR_HALF_WIDTH, centre + BAR_HALF_WIDTH, centre + BAR_HALF_WIDTH,
                       centre - BAR_HALF_WIDTH};
        PLFLT ys[4] = {0, 0, count, count};
        plfill(4, xs, ys);
    }
    plcol0(INK_COLOUR);
    draw_panel_frame(whole_number_axis(), most >= 4 ? whole_number_axis() : value_axis(), "k, loci that differ",
                     "pairs of samples", "Mismatches between pairs");
}

void draw_match_figure(const match_figure_data &figure, const page_layout &layout)
{
    draw_identity_panel(figure, layout.panels[0]);
    draw_mismatch_panel(figure, layout.panels[1]);
    draw_figure_titles(match_titles(figure), layout.page);
}

} // namespace

page_layout match_figure_layout(const match_figure_data &figure)
{
    return lay_out_panels(figure.width_cm, titles_height(match_titles(figure), points_of_cm(figure.width_cm)),
                          MATCH_PANEL_PLAN);
}

std::string render_match_figure(const std::string &path, const match_figure_data &figure, std::string &bytes)
{
    if (figure.cumulative_pi.empty() || figure.cumulative_pi.size() != figure.cumulative_pi_sib.size() ||
        figure.mismatches.size() != figure.cumulative_pi.size() + 1)
        return figure_failure(path, "its loci and mismatches do not match");
    page_layout layout = match_figure_layout(figure);
    return draw_plot(path, layout.page, [&] { draw_match_figure(figure, layout); }, bytes);
}
