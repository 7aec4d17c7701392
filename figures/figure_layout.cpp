// Panels in rows: across the page as many as fit at their narrowest width, each
// with its margins, every panel of one size.
#include "figures/figure_layout.h"

#include <algorithm>
#include <cmath>

// Lays out equal panels in points, then gives their boxes as parts of the page, whose size is
// turned into device units separately. The width is given; the height grows with the rows.
double points_of_cm(double cm)
{
    return cm / 2.54 * 72;
}

page_layout lay_out_panels(double width_cm, double titles_height, const panel_plan &plan)
{
    const panel_margins &m = plan.margins;
    double width = points_of_cm(width_cm);
    int across = std::max(1, std::min(plan.most_across, plan.count));
    while (across > 1 && width / across - m.left - m.right < plan.narrowest)
        across--;
    // Rounds up: five panels, two across, take three rows.
    int rows = (plan.count + across - 1) / across;
    double panel_width = std::max(width / across - m.left - m.right, 1.0);
    // A lone panel keeps the ordinary aspect; the stacked one needs several panels in a single
    // column.
    double panel_height = panel_width * (across < plan.count && across == 1 ? plan.stacked_aspect : plan.aspect);
    double row_height = m.top + panel_height + m.bottom;
    double height = titles_height + rows * row_height;

    page_layout layout = {{width, height}, {}, titles_height};
    for (int i = 0; i < plan.count; i++) {
        int row = i / across, column = i % across;
        double left = column * (width / across) + m.left;
        double top = titles_height + row * row_height + m.top;
        // Tops are measured down the page but boxes up from its bottom, hence the subtraction from
        // 1.
        layout.panels.push_back({left / width, (left + panel_width) / width, 1 - (top + panel_height) / height,
                                 1 - top / height});
    }
    return layout;
}

page_size device_size(figure_format format, page_points page)
{
    // A page 17 cm wide is 481.9 points: 2008 pixels in PNG, 482 units otherwise.
    double scale = format == figure_format::png ? PNG_DOTS_PER_INCH / POINTS_PER_INCH : 1;
    return {int(std::lround(page.width * scale)), int(std::lround(page.height * scale))};
}

