// The lines at the top of a figure: what it shows, the values it was made
// from, and a note on how to read it.
#ifndef ORTAVIN_FIGURES_FIGURE_TITLES_H
#define ORTAVIN_FIGURES_FIGURE_TITLES_H

// Any line may be empty. Leaves the whole page as viewport.
void draw_figure_titles(const char *heading, const char *values, const char *note);

#endif
