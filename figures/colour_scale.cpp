// The viridis map (figures/viridis.h) as PLplot's colour map, joined linearly in RGB.
#include "figures/colour_scale.h"

#include <algorithm>
#include <cmath>
#include <plplot/plplot.h>

#include "figures/viridis.h"

namespace {

enum { CONTROL_POINTS = VIRIDIS_CONTROL_POINTS, MAP_COLOURS = 256 };

} // namespace

// Spreads the part of the map from 0 to top over the whole of colour map 1, so position 1 always
// means the colour at top.
void set_colour_map(double top)
{
    PLFLT position[CONTROL_POINTS], red[CONTROL_POINTS], green[CONTROL_POINTS], blue[CONTROL_POINTS];
    for (int i = 0; i < CONTROL_POINTS; i++) {
        position[i] = double(i) / (CONTROL_POINTS - 1);
        // The map at position * top, between two of its colours.
        double at = position[i] * top * (CONTROL_POINTS - 1);
        // With top at 1 the last point falls on the last colour; the cap keeps below + 1 inside
        // the table, and part is then 1.
        int below = std::min(int(at), CONTROL_POINTS - 2);
        double part = at - below;
        red[i] = (VIRIDIS[below][0] + part * (VIRIDIS[below + 1][0] - VIRIDIS[below][0])) / 255.0;
        green[i] = (VIRIDIS[below][1] + part * (VIRIDIS[below + 1][1] - VIRIDIS[below][1])) / 255.0;
        blue[i] = (VIRIDIS[below][2] + part * (VIRIDIS[below + 1][2] - VIRIDIS[below][2])) / 255.0;
    }
    plscmap1n(MAP_COLOURS);
    // The first argument, 1, says that the coordinates are RGB, not HLS.
    plscmap1l(1, CONTROL_POINTS, position, red, green, blue, nullptr);
}

bool value_scale_of(const std::vector<double> &values, value_scale &scale)
{
    if (values.empty())
        return false;
    auto range = std::minmax_element(values.begin(), values.end());
    scale = {*range.first, *range.second};
    // Nearly equal values are widened so that scale_position does not divide by zero: values all 5
    // give 4.995 to 5.005.
    if (scale.high - scale.low < 1e-9 * std::max(1.0, std::fabs(scale.high))) {
        double half_width = std::max(1e-3, 1e-3 * std::fabs(scale.high));
        scale = {scale.low - half_width, scale.high + half_width};
    }
    return true;
}

double scale_position(const value_scale &scale, double value)
{
    return std::min(std::max((value - scale.low) / (scale.high - scale.low), 0.0), 1.0);
}

double scale_position(const count_scale &scale, int count)
{
    // A single count would divide by zero below; on a scale from 2 to 6, count 3 gives 0.25.
    if (scale.high <= scale.low)
        return 0.5;
    return std::min(std::max(double(count - scale.low) / (scale.high - scale.low), 0.0), 1.0);
}

int colour_level(double position)
{
    // Rounds to the nearest step: 0.25 gives 63.75, hence level 64. The bounds keep positions
    // slightly outside 0 to 1 on the end colours.
    return std::min(std::max(int(std::lround(position * (COLOUR_LEVELS - 1))), 0), COLOUR_LEVELS - 1);
}

void use_colour_level(int level)
{
    plcol1(double(level) / (COLOUR_LEVELS - 1));
}
