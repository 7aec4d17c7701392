// The one name the drawing module shows: everything else in it is hidden, so
// that its own calls stay within it whatever the program that loads it holds.
#include "figures/figure_module.h"

extern "C" {
__attribute__((visibility("default"))) extern const figure_writers ortavin_figure_writers;
const figure_writers ortavin_figure_writers = {write_scan_figure, write_threshold_figure, write_approach_figure,
                                               write_pilot_figure};
}
