// The viridis colour map as eleven evenly spaced colours, joined linearly in
// RGB: the one table of the programs' figures and of the page's.
#ifndef ORTAVIN_FIGURES_VIRIDIS_H
#define ORTAVIN_FIGURES_VIRIDIS_H

enum { VIRIDIS_CONTROL_POINTS = 11 };

// Red, green and blue of each control point, 0 to 255, from dark violet to yellow.
extern const int VIRIDIS[VIRIDIS_CONTROL_POINTS][3];

#endif
