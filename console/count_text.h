// A count given as a text (a command-line value, a field of a table), read
// without cutting it: all 64 bits of a whole number in digits, and a number
// in any other form the programs read ("1e12", "120.0") when it is a whole
// number that a double holds exactly.
#ifndef ORTAVIN_CONSOLE_COUNT_TEXT_H
#define ORTAVIN_CONSOLE_COUNT_TEXT_H

#include <cstdint>

#include "engine/number_text.h"

// True when text (white space around it aside) is a whole number: digits with
// an optional sign, within the 64-bit range, or a number as number_from_text
// reads a double whose value is a whole number of magnitude at most
// EXACT_DOUBLE_WHOLE; the number in value. False for anything else, a
// fraction or a number beyond those ranges.
bool count_from_text(const char *text, std::int64_t &value);

#endif
