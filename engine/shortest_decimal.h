// The shortest decimal text of a double that reads back to the same double, in
// the form std::to_chars gives without a format: fixed notation ("0.1", "3",
// "120") or scientific ("1e-07", "1.5e+22"), whichever is shorter, fixed when
// both are as long; "inf", "-inf", "nan", "-nan" for the values that are not
// finite. For a standard library whose std::to_chars takes no doubles.
#ifndef ORTAVIN_ENGINE_SHORTEST_DECIMAL_H
#define ORTAVIN_ENGINE_SHORTEST_DECIMAL_H

#include <string>

std::string shortest_decimal(double value);

#endif
