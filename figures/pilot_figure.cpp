// Two panels side by side, R1 on the left and R2 on the right, on one scale of
// reliability: the pooled row of all loci at the top, set apart by a line, then
// one row per locus. In each row a point at the estimate, a bar from it down to
// the lower limit, and the replicates it is estimated from right of the panel; a row
// without an estimate says so. The rows are named at the left, in a margin
// that fits the longest name.
#include "figures/pilot_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <plplot/plplot.h>

#include "figures/colour_scale.h"
#include "figures/figure_titles.h"
#include "figures/plot_text.h"
#include "engine/bound_text.h"
#include "figures/panel_frame.h"

namespace {

// Points: a row, the room above and below the rows, the gap between panels.
const double ROW_POINTS = 13;
const double TOP_POINTS = 16;
const double BOTTOM_POINTS = 34;
const double GAP_POINTS = 10;
// The room right of each panel for the replicates' numbers.
const double COUNT_POINTS = 34;
// The narrowest a panel may be, in points.
const double NARROWEST_PANEL = 60;
// A name's characters at 0.6 of the text size each, and the room beside it.
const double NAME_CHARACTER_WIDTH = 0.6;
const double NAME_PADDING = 8;
// Where on the viridis map the points and bars are drawn: a dark blue.
const double MARK_POSITION = 0.3;
const PLINT MARKER = 17;
const double MARKER_HEIGHT = 4.5;

const std::optional<reliability_estimate> &estimate_of(const pilot_locus &locus, int panel)
{
    return panel == 0 ? locus.r1 : locus.r2;
}

// The rows top to bottom: the pooled one first.
std::vector<const pilot_locus *> rows_of(const pilot_figure_data &figure)
{
    std::vector<const pilot_locus *> rows = {&figure.pooled};
    for (const pilot_locus &locus : figure.loci)
        rows.push_back(&locus);
    return rows;
}

// From a little below the lowest limit or estimate of either panel up to 1,
// the most a reliability can be.
void reliability_range(const pilot_figure_data &figure, double &low, double &high)
{
    low = 1;
    for (const pilot_locus *row : rows_of(figure))
        for (int panel = 0; panel < 2; panel++) {
            const std::optional<reliability_estimate> &value = estimate_of(*row, panel);
            if (value)
                low = std::min({low, value->estimate, value->lower_limit.value_or(value->estimate)});
        }
    low = std::max(0.0, std::floor((low - 0.02) * 20) / 20);
    high = 1 + 0.05 * (1 - low);
}

bool any_without_bar(const pilot_figure_data &figure)
{
    for (const pilot_locus *row : rows_of(figure))
        for (int panel = 0; panel < 2; panel++)
            if (estimate_of(*row, panel) && !estimate_of(*row, panel)->lower_limit)
                return true;
    return false;
}

bool any_bar(const pilot_figure_data &figure)
{
    for (const pilot_locus *row : rows_of(figure))
        for (int panel = 0; panel < 2; panel++)
            if (estimate_of(*row, panel) && estimate_of(*row, panel)->lower_limit)
                return true;
    return false;
}

figure_titles pilot_titles(const pilot_figure_data &figure)
{
    char heading[160], values[256];
    std::snprintf(heading, sizeof heading,
                  "Reliabilities of all loci and per locus with lower limits at %s %% confidence",
                  decimals_apart_from_bounds(figure.confidence * 100, 2, 0, 100).c_str());
    std::snprintf(values, sizeof values, "lower limits by the %s method, %zu loci", figure.method.c_str(),
                  figure.loci.size());
    std::string note = "points: estimates; n: replicates behind each";
    if (any_bar(figure))
        note += "; bars: down to the lower limit";
    if (any_without_bar(figure))
        note += "; a point without a bar: this method gives no limit for so few replicates";
    return {heading, values, note};
}

void draw_row(const reliability_estimate &value, double y)
{
    plcol1(MARK_POSITION);
    if (value.lower_limit) {
        set_line_width(1.2);
        PLFLT limit = *value.lower_limit, estimate = value.estimate;
        plerrx(1, &limit, &estimate, &y);
        set_line_width(0.5);
    }
    PLFLT estimate = value.estimate;
    set_symbol_height(MARKER_HEIGHT);
    plpoin(1, &estimate, &y, MARKER);
}

// The replicates of the row from the top, in the room right of the panel.
void label_replicates(const reliability_estimate &value, std::size_t row, double rows)
{
    char replicates[48];
    std::snprintf(replicates, sizeof replicates, "n = %lld", static_cast<long long>(value.replicates));
    plcol0(MUTED_COLOUR);
    set_text(NUMBER_TEXT);
    plmtex("rv", 0.5, (rows - 1 - double(row) + 0.5) / rows, 0.0, replicates);
    plcol0(INK_COLOUR);
}

void draw_panel(const pilot_figure_data &figure, int panel, const panel_box &box, bool named, double low,
                double high)
{
    std::vector<const pilot_locus *> rows = rows_of(figure);
    double count = double(rows.size());
    use_panel(box);
    plwind(low, high, -0.5, count - 0.5);
    for (std::size_t i = 0; i < rows.size(); i++) {
        PLFLT y = count - 1 - double(i);
        plcol0(NO_VALUE_COLOUR);
        pljoin(low, y, high, y);
        const std::optional<reliability_estimate> &value = estimate_of(*rows[i], panel);
        if (value) {
            draw_row(*value, y);
            label_replicates(*value, i, count);
        } else {
            plcol0(MUTED_COLOUR);
            set_text(NUMBER_TEXT);
            plptex(low + 0.02 * (high - low), y, 1, 0, 0, "no estimate");
        }
    }
    // The pooled row set apart from the loci.
    plcol0(INK_COLOUR);
    pljoin(low, count - 1.5, high, count - 1.5);
    set_text(NUMBER_TEXT);
    double width = 0, height = 0;
    viewport_points(width, height);
    plbox("bcnst", readable_interval(high - low, width, X_NUMBER_SPACING, false), 0, "bc", 0, 0);
    if (named)
        for (std::size_t i = 0; i < rows.size(); i++)
            plmtex("lv", 0.6, (count - 1 - double(i) + 0.5) / count, 1.0, plot_text(rows[i]->name).c_str());
    set_text(LABEL_TEXT);
    pllab(panel == 0 ? "R1" : "R2", "", panel == 0 ? "Heterozygotes" : "Homozygotes");
}

void draw_pilot_figure(const pilot_figure_data &figure, const page_layout &layout)
{
    double low = 0, high = 1;
    reliability_range(figure, low, high);
    // Side by side the rows are named once, at the left; one above the other, in both.
    bool stacked = layout.panels[1].left == layout.panels[0].left;
    for (int panel = 0; panel < 2; panel++)
        draw_panel(figure, panel, layout.panels[std::size_t(panel)], stacked || panel == 0, low, high);
    draw_figure_titles(pilot_titles(figure), layout.page);
}

} // namespace

double pilot_names_width(const pilot_figure_data &figure)
{
    std::size_t longest = 0;
    for (const pilot_locus *row : rows_of(figure))
        longest = std::max(longest, row->name.size());
    return NAME_CHARACTER_WIDTH * NUMBER_TEXT * double(longest);
}

page_layout pilot_figure_layout(const pilot_figure_data &figure)
{
    double width = points_of_cm(figure.width_cm);
    double titles = titles_height(pilot_titles(figure), width);
    double rows_height = TOP_POINTS + double(figure.loci.size() + 1) * ROW_POINTS + BOTTOM_POINTS;
    // Names are never cut: the margin is as wide as the longest needs, and the
    // panels stand one above the other when side by side they would be
    // narrower than NARROWEST_PANEL (a name still longer takes what is left).
    double left = pilot_names_width(figure) + NAME_PADDING;
    double side_by_side = (width - left - GAP_POINTS - 2 * COUNT_POINTS) / 2;
    bool stacked = side_by_side < NARROWEST_PANEL;
    if (stacked)
        left = std::min(left, width - COUNT_POINTS - NARROWEST_PANEL);
    double panel_width = stacked ? width - left - COUNT_POINTS : (width - left - GAP_POINTS - 2 * COUNT_POINTS) / 2;
    panel_width = std::max(panel_width, 1.0);
    double height = titles + (stacked ? 2 : 1) * rows_height;
    page_layout layout = {{width, height}, {}, titles};
    for (int panel = 0; panel < 2; panel++) {
        double panel_left = stacked || panel == 0 ? left : left + panel_width + COUNT_POINTS + GAP_POINTS;
        double panel_top = titles + (stacked ? panel * rows_height : 0) + TOP_POINTS;
        double panel_bottom = panel_top + rows_height - TOP_POINTS - BOTTOM_POINTS;
        layout.panels.push_back({panel_left / width, (panel_left + panel_width) / width, 1 - panel_bottom / height,
                                 1 - panel_top / height});
    }
    return layout;
}

std::string render_pilot_figure(const std::string &path, const pilot_figure_data &figure, std::string &bytes)
{
    page_layout layout = pilot_figure_layout(figure);
    return draw_plot(path, layout.page, [&] { draw_pilot_figure(figure, layout); }, bytes);
}
