// Title lines centred across the page, above the panels, at the same distance
// from the top on a page of any height.
#include "figures/figure_titles.h"

#include <plplot/plplot.h>

#include "figures/plot_page.h"

void draw_figure_titles(const figure_titles &titles, page_points page)
{
    plvpor(0, 1, 0, 1);
    // The window in points, 0 at the top.
    plwind(0, 1, page.height, 0);
    double y = TITLE_TOP_MARGIN;
    for (const title_part &part : title_parts(titles)) {
        set_text(part.size);
        plcol0(part.size == NUMBER_TEXT ? MUTED_COLOUR : INK_COLOUR);
        for (const std::string &line : broken_lines(*part.text, part.size, page.width - 2 * TITLE_SIDE_MARGIN)) {
            // PLplot centres a text on its point.
            plptex(0.5, y + 0.5 * TITLE_LINE_SPACING * part.size, 1, 0, 0.5, line.c_str());
            y += TITLE_LINE_SPACING * part.size;
        }
    }
    plcol0(INK_COLOUR);
}
