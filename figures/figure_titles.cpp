// Title lines centred across the page, above the panels.
#include "figures/figure_titles.h"

#include <plplot/plplot.h>

#include "figures/plot_page.h"

void draw_figure_titles(const char *heading, const char *values, const char *note)
{
    plvpor(0, 1, 0, 1);
    plwind(0, 1, 0, 1);
    set_text(TITLE_TEXT);
    plptex(0.5, 0.955, 1, 0, 0.5, heading);
    set_text(LABEL_TEXT);
    plptex(0.5, 0.915, 1, 0, 0.5, values);
    set_text(NUMBER_TEXT);
    plcol0(MUTED_COLOUR);
    plptex(0.5, 0.88, 1, 0, 0.5, note);
    plcol0(INK_COLOUR);
}
