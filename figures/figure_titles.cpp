// Title lines centred across the page, above the panels, at the same distance
// from the top on a page of any height.
#include "figures/figure_titles.h"

#include <plplot/plplot.h>

#include "figures/plot_page.h"

void draw_figure_titles(const char *heading, const char *values, const char *note)
{
    PLFLT x_dpi = 0, y_dpi = 0;
    PLINT width = 0, height = 0, x_offset = 0, y_offset = 0;
    plgpage(&x_dpi, &y_dpi, &width, &height, &x_offset, &y_offset);
    plvpor(0, 1, 0, 1);
    // The window in pixels, 0 at the top.
    plwind(0, 1, height, 0);
    set_text(TITLE_TEXT);
    plptex(0.5, 34, 1, 0, 0.5, heading);
    set_text(LABEL_TEXT);
    plptex(0.5, 64, 1, 0, 0.5, values);
    set_text(NUMBER_TEXT);
    plcol0(MUTED_COLOUR);
    plptex(0.5, 90, 1, 0, 0.5, note);
    plcol0(INK_COLOUR);
}
