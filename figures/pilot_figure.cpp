// Two panels side by side, R1 on the left and R2 on the right, one row per
// locus from the top: a point at the estimate and a bar from it down to the
// lower limit. A locus without an estimate says so in its row.
#include "figures/pilot_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/colour_scale.h"
#include "figures/figure_titles.h"
#include "figures/panel_frame.h"

namespace {

const double PANEL_LEFTS[2] = {0.13, 0.60};
const double PANEL_WIDTH = 0.36;
// The frame of the page above and below the rows.
const double PANEL_BOTTOM_PIXELS = 110;
const double PANEL_TOP_PIXELS = PILOT_FRAME_PIXELS - PANEL_BOTTOM_PIXELS;
// Where on the viridis map the points and bars are drawn: a dark blue.
const double MARK_POSITION = 0.3;
const PLINT MARKER = 17;

const std::optional<reliability_estimate> &estimate_of(const pilot_locus &locus, int panel)
{
    return panel == 0 ? locus.r1 : locus.r2;
}

// From a little below the lowest limit (0 without any) up to 1, the most a
// reliability can be.
void reliability_range(const pilot_figure_data &figure, int panel, double &low, double &high)
{
    low = 0.02;
    bool any = false;
    for (const pilot_locus &locus : figure.loci) {
        const std::optional<reliability_estimate> &value = estimate_of(locus, panel);
        if (value) {
            low = any ? std::min({low, value->lower_limit, value->estimate})
                      : std::min(value->lower_limit, value->estimate);
            any = true;
        }
    }
    low = std::max(0.0, std::floor((low - 0.02) * 20) / 20);
    high = 1 + 0.03 * (1 - low);
}

void draw_panel(const pilot_figure_data &figure, int panel, double bottom, double top)
{
    double low = 0, high = 1;
    reliability_range(figure, panel, low, high);
    double rows = double(std::max<std::size_t>(figure.loci.size(), 1));
    plvpor(PANEL_LEFTS[panel], PANEL_LEFTS[panel] + PANEL_WIDTH, bottom, top);
    plwind(low, high, -0.5, rows - 0.5);
    for (std::size_t i = 0; i < figure.loci.size(); i++) {
        PLFLT y = rows - 1 - double(i);
        plcol0(NO_VALUE_COLOUR);
        pljoin(low, y, high, y);
        const std::optional<reliability_estimate> &value = estimate_of(figure.loci[i], panel);
        if (!value) {
            plcol0(MUTED_COLOUR);
            set_text(NUMBER_TEXT);
            plptex(low + 0.02 * (high - low), y, 1, 0, 0, "no estimate");
            continue;
        }
        plcol1(MARK_POSITION);
        plwidth(2);
        PLFLT limit = value->lower_limit, estimate = value->estimate;
        plerrx(1, &limit, &estimate, &y);
        plwidth(1);
        plssym(0, 1.2);
        plpoin(1, &estimate, &y, MARKER);
    }
    plcol0(INK_COLOUR);
    set_text(NUMBER_TEXT);
    plbox("bcnst", 0, 0, "bc", 0, 0);
    for (std::size_t i = 0; i < figure.loci.size(); i++)
        plmtex("lv", 0.8, (rows - 1 - double(i) + 0.5) / rows, 1.0, figure.loci[i].name.c_str());
    set_text(LABEL_TEXT);
    const char *labels[] = {"R1, heterozygote replicate shows both alleles",
                            "R2, homozygote replicate shows no false allele"};
    pllab(labels[panel], "", panel == 0 ? "Heterozygotes" : "Homozygotes");
    if (figure.loci.empty())
        plptex((low + high) / 2, 0, 1, 0, 0.5, "No loci");
}

void draw_pilot_figure(const pilot_figure_data &figure, page_size size)
{
    double bottom = PANEL_BOTTOM_PIXELS / size.height;
    double top = 1 - PANEL_TOP_PIXELS / size.height;
    for (int panel = 0; panel < 2; panel++)
        draw_panel(figure, panel, bottom, top);
    char heading[128], values[256];
    std::snprintf(heading, sizeof heading, "Reliabilities per locus with lower limits at %0.2f %% confidence",
                  figure.confidence * 100);
    std::snprintf(values, sizeof values, "lower limits by the %s method, %zu loci", figure.method.c_str(),
                  figure.loci.size());
    draw_figure_titles(heading, values, "points: estimates; bars: down to the lower limit");
}

} // namespace

std::string render_pilot_figure(const std::string &path, const pilot_figure_data &figure, std::string &bytes)
{
    page_size size = pilot_figure_size(figure.loci.size());
    return draw_plot(path, size, [&] { draw_pilot_figure(figure, size); }, bytes);
}
