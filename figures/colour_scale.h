// Colour scales: values and counts mapped onto the viridis colour map, which
// runs from dark blue-violet through teal to yellow with evenly rising
// lightness, so that it reads the same in colour and in grey.
#ifndef ORTAVIN_FIGURES_COLOUR_SCALE_H
#define ORTAVIN_FIGURES_COLOUR_SCALE_H

#include <vector>

// Loads the viridis map as PLplot's colour map 1 of the current stream.
void set_colour_map();

// A continuous scale from low (the bottom colour) to high (the top colour).
struct value_scale {
    double low, high;
};

// The scale over the smallest and largest of values, widened where they are
// all equal; false when there are no values.
bool value_scale_of(const std::vector<double> &values, value_scale &scale);

// Where value lies on the scale, 0 to 1.
double scale_position(const value_scale &scale, double value);

// A scale of whole numbers low..high, one colour each; high is above low.
struct count_scale {
    int low, high;
};

// The scale from the smallest to the largest count, with at least two steps.
count_scale count_scale_of(int smallest, int largest);

double scale_position(const count_scale &scale, int count);

#endif
