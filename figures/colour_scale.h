// Colour scales: values and counts mapped onto the viridis colour map, which
// runs from dark blue-violet through teal to yellow with evenly rising
// lightness, so that it reads the same in colour and in grey.
#ifndef ORTAVIN_FIGURES_COLOUR_SCALE_H
#define ORTAVIN_FIGURES_COLOUR_SCALE_H

#include <vector>

// Loads the viridis map from its dark end up to top (0..1) as PLplot's colour
// map 1 of the current stream: 1 for filled cells, less for lines on white,
// where the palest yellows would hardly show.
void set_colour_map(double top);

// A continuous scale from low (the bottom colour) to high (the top colour).
struct value_scale {
    double low, high;
};

// The scale over the smallest and largest of values, widened where they are
// all equal; false when there are no values.
bool value_scale_of(const std::vector<double> &values, value_scale &scale);

// Where value lies on the scale, 0 to 1.
double scale_position(const value_scale &scale, double value);

// A scale of whole numbers low..high, one colour each.
struct count_scale {
    int low, high;
};

// Where count lies on the scale, 0 to 1; a scale of one count puts it halfway.
double scale_position(const count_scale &scale, int count);

// Colours are drawn in COLOUR_LEVELS steps of the map, the last one its top.
enum { COLOUR_LEVELS = 256 };

// The step of a position 0..1 on a scale.
int colour_level(double position);

// Makes that step of colour map 1 the colour of what is drawn next.
void use_colour_level(int level);

#endif
