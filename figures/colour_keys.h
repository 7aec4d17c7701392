// The keys that say what a colour means: colour bars beside a panel, and a
// boxed entry for the cells that have no value.
#ifndef ORTAVIN_FIGURES_COLOUR_KEYS_H
#define ORTAVIN_FIGURES_COLOUR_KEYS_H

#include "figures/colour_scale.h"

// A bar of the continuous scale to the right of the current viewport, as tall
// as the viewport, lowest value at the bottom, with numbers and label.
void draw_value_bar(const value_scale &scale, const char *label);

// The same for whole numbers: one block of colour per count, numbered.
void draw_count_bar(const count_scale &scale, const char *label);

// A grey box and its text, x from the left and y from the top of the page (0..1).
void draw_no_value_key(double x, double y, const char *text);

#endif
