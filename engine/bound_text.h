// A value printed with the digits that tell it from the bounds of its range:
// a share of 0.999999 is not "1.00000", a level of 0.999999 not "100.00%".
#ifndef ORTAVIN_ENGINE_BOUND_TEXT_H
#define ORTAVIN_ENGINE_BOUND_TEXT_H

#include <string>

// value with decimals places ("%0.*f"), or with more where those would show
// low or high and value is neither: as many as tell it from the bound, up to
// 20, and beyond them its shortest decimal.
std::string decimals_apart_from_bounds(double value, int decimals, double low, double high);

#endif
