// Numbers as the results show them, written straight into a caller's buffer:
// the very bytes that printf's "%0.5lf" and "%ld" give, without parsing a
// format for every number.
#ifndef ORTAVIN_ENGINE_NUMBER_TEXT_H
#define ORTAVIN_ENGINE_NUMBER_TEXT_H

#include <cstdint>
#include <string_view>

// 2^53: every whole number of a smaller magnitude is a double, and below it
// no two whole numbers are the same double.
const std::int64_t EXACT_DOUBLE_WHOLE = std::int64_t(1) << 53;

enum {
    // The longest text of either: -DBL_MAX with five decimals is 316 bytes.
    NUMBER_TEXT_ROOM = 320
};

// Writes value as "%0.5lf" does (rounded to nearest, a tie to even, -0.00000
// for a negative value that rounds to zero, "nan", "-nan", "inf", "-inf") at
// text, which has room for NUMBER_TEXT_ROOM bytes; returns the end. No
// terminating zero is written.
char *write_fixed5(char *text, double value);

// The double nearest to the text write_fixed5 gives for value: the number a
// reader of the five printed decimals takes it for, so that a table of such
// values holds exactly what an equality filter on the printed digits asks for
// (0.0099999999999992473 becomes 0.01). A value that is not finite is itself.
double fixed5_value(double value);

// Reads the whole of text as std::from_chars reads a double (no blank, no '+',
// no hexadecimal; "inf" and "nan" in any case): true, with the value, when
// all of text is one such number.
bool decimal_from_text(std::string_view text, double &value);

// Writes value as "%ld" does at text; returns the end.
char *write_long(char *text, long value);

#endif
