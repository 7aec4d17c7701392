// Two panels: at the left the cost of the cheapest plan over the levels, a
// line through its points with the plan's own level marked (where a plan
// reaches it); at the right one
// bar per number of loci called wrongly, of height its probability, up to
// the number beyond which the rest is below a millionth, each bar's
// probability written above it.
#include "figures/plan_figure.h"

#include <algorithm>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/colour_scale.h"
#include "figures/figure_file.h"
#include "figures/figure_titles.h"
#include "figures/panel_frame.h"

namespace {

// Where on the viridis map the line and the bars are drawn; a bar's half width.
const double LINE_POSITION = 0.35;
const double BAR_HALF_WIDTH = 0.38;
const PLINT MARKER = 17;
const double MARKER_HEIGHT = 4.5;
// The levels of an empty cost panel, where no level has a plan.
const double EMPTY_FIRST_LEVEL = 0.9, EMPTY_LAST_LEVEL = 0.999;
// The bars stop where what is left is below this.
const double SMALLEST_TAIL = 1e-6;

figure_titles plan_titles(const plan_figure_data &figure)
{
    const std::string assured =
        figure.assurance > 0 ? " with assurance " + plain_number(figure.assurance) : std::string();
    char values[200];
    if (!figure.planned) {
        std::snprintf(values, sizeof values, "%zu loci; no plan reaches level %s%s", figure.loci,
                      plain_number(figure.level).c_str(), assured.c_str());
        return {"The cheapest plan of the study: its cost and the loci it calls wrongly", values,
                std::string("left: the cost at each level of P(all loci correct) a plan reaches") +
                    (figure.assurance > 0 ? " with the same assurance" : "") +
                    "; right: P(k loci wrong) of the most reliable plan"};
    }
    std::snprintf(values, sizeof values, "%zu loci; the plan at level %s%s costs %.2f", figure.loci,
                  plain_number(figure.level).c_str(), assured.c_str(), figure.cost);
    return {"The cheapest plan of the study: its cost and the loci it calls wrongly", values,
            std::string("left: the cost at each level of P(all loci correct)") +
                (figure.assurance > 0 ? ", the same assurance" : "") + ", the plan marked; right: P(k loci wrong)"};
}

// The unit the costs are shown in, so that the axis's numbers stay short:
// 1, a thousand or a million, and the axis's label with it.
double cost_unit(double high, const char *&label)
{
    if (high >= 1e6) {
        label = "cost of the study, millions";
        return 1e6;
    }
    if (high >= 1e3) {
        label = "cost of the study, thousands";
        return 1e3;
    }
    label = "cost of the study";
    return 1;
}

void draw_cost_panel(const plan_figure_data &figure, const panel_box &box)
{
    double low = figure.cost, high = figure.cost;
    if (!figure.planned) // no mark: the curve alone
        low = high = figure.costs.empty() ? 0 : figure.costs.front().cost;
    for (const plan_cost &point : figure.costs) {
        low = std::min(low, point.cost);
        high = std::max(high, point.cost);
    }
    const char *label = nullptr;
    const double unit = cost_unit(high, label);
    low /= unit;
    high /= unit;
    const double margin = std::max(1e-9, (high - low) * 0.08);
    double first_level = figure.level, last_level = figure.level;
    if (!figure.planned && !figure.costs.empty())
        first_level = last_level = figure.costs.front().level;
    if (!figure.planned && figure.costs.empty()) { // an empty frame over the usual levels
        first_level = EMPTY_FIRST_LEVEL;
        last_level = EMPTY_LAST_LEVEL;
        high = low + 1;
    }
    if (!figure.costs.empty()) {
        first_level = std::min(first_level, figure.costs.front().level);
        last_level = std::max(last_level, figure.costs.back().level);
    }
    const double level_margin = std::max(1e-4, (last_level - first_level) * 0.03);
    use_panel(box);
    plwind(first_level - level_margin, last_level + level_margin, std::max(0.0, low - margin), high + margin);
    plcol1(LINE_POSITION);
    set_line_width(1.2);
    std::vector<PLFLT> x, y;
    for (const plan_cost &point : figure.costs) {
        x.push_back(point.level);
        y.push_back(point.cost / unit);
    }
    if (x.size() > 1)
        plline(PLINT(x.size()), x.data(), y.data());
    set_line_width(0.5);
    plcol0(INK_COLOUR);
    if (figure.planned) {
        PLFLT level = figure.level, cost = figure.cost / unit;
        set_symbol_height(MARKER_HEIGHT);
        plpoin(1, &level, &cost, MARKER);
    }
    // Whole numbers where the span allows, so that no step of 2.5 is shown rounded.
    const axis_numbers cost_axis = high - low >= 4 ? whole_number_axis() : value_axis();
    draw_panel_frame(value_axis(), cost_axis, "level of P(all loci correct)", label,
                     "Cheapest plan against the level");
}

void draw_wrong_panel(const plan_figure_data &figure, const panel_box &box)
{
    std::size_t last = 0;
    double sum = 0;
    while (last + 1 < figure.wrong_loci.size()) {
        sum += figure.wrong_loci[last];
        if (1 - sum < SMALLEST_TAIL)
            break;
        last++;
    }
    last = std::max<std::size_t>(last, 1);
    double most = 0;
    for (std::size_t k = 0; k <= last && k < figure.wrong_loci.size(); k++)
        most = std::max(most, figure.wrong_loci[k]);
    const double top = std::min(1.0, most * 1.1 + 0.02) * 1.15;
    use_panel(box);
    plwind(-0.5, double(last) + 0.5, 0, top);
    plcol1(LINE_POSITION);
    for (std::size_t k = 0; k <= last && k < figure.wrong_loci.size(); k++) {
        const double p = figure.wrong_loci[k];
        if (p <= 0)
            continue;
        const double centre = double(k);
        PLFLT xs[4] = {centre - BAR_HALF_WIDTH, centre + BAR_HALF_WIDTH, centre + BAR_HALF_WIDTH,
                       centre - BAR_HALF_WIDTH};
        PLFLT ys[4] = {0, 0, p, p};
        plfill(4, xs, ys);
    }
    plcol0(INK_COLOUR);
    set_text(NUMBER_TEXT);
    for (std::size_t k = 0; k <= last && k < figure.wrong_loci.size(); k++) {
        char value[32];
        std::snprintf(value, sizeof value, "%0.5f", figure.wrong_loci[k]);
        plptex(double(k), figure.wrong_loci[k] + top * 0.04, 1, 0, 0.5, value);
    }
    draw_panel_frame(whole_number_axis(), value_axis(), "k, loci called wrongly", "P(k)", "Loci called wrongly");
}

void draw_plan_figure(const plan_figure_data &figure, const page_layout &layout)
{
    draw_cost_panel(figure, layout.panels[0]);
    draw_wrong_panel(figure, layout.panels[1]);
    draw_figure_titles(plan_titles(figure), layout.page);
}

} // namespace

page_layout plan_figure_layout(const plan_figure_data &figure)
{
    return lay_out_panels(figure.width_cm, titles_height(plan_titles(figure), points_of_cm(figure.width_cm)),
                          PLAN_PANEL_PLAN);
}

std::string render_plan_figure(const std::string &path, const plan_figure_data &figure, std::string &bytes)
{
    if (figure.wrong_loci.size() != figure.loci + 1 || figure.loci == 0)
        return figure_failure(path, "its distribution does not match the loci");
    page_layout layout = plan_figure_layout(figure);
    return draw_plot(path, layout.page, [&] { draw_plan_figure(figure, layout); }, bytes);
}
