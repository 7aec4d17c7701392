// The one name the drawing module shows: everything else in it is hidden, so
// that its own calls stay within it whatever the program that loads it holds.
#include "figures/figure_module.h"

extern "C" {
__attribute__((visibility("default"))) extern const figure_writers ortavin_figure_writers;
const figure_writers ortavin_figure_writers = {render_scan_figure, render_threshold_figure, render_approach_figure,
                                               render_pilot_figure, render_multiple_step_figure, render_plan_figure,
                                               render_call_figure, render_match_figure};
}
