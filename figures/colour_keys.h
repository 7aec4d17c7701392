// The keys that say what a colour means: colour bars beside a panel.
#ifndef ORTAVIN_FIGURES_COLOUR_KEYS_H
#define ORTAVIN_FIGURES_COLOUR_KEYS_H

#include "figures/colour_scale.h"

// A bar of the continuous scale to the right of the current viewport, as tall
// as the viewport, lowest value at the bottom, with numbers and label.
void draw_value_bar(const value_scale &scale, const char *label);

// The same for whole numbers: one block of colour per count, numbered.
void draw_count_bar(const count_scale &scale, const char *label);

#endif
