// Numbers as the results show them, written straight into a caller's buffer:
// the very bytes that printf's "%0.5lf" and "%ld" give, without parsing a
// format for every number.
#ifndef ORTAVIN_CONSOLE_NUMBER_TEXT_H
#define ORTAVIN_CONSOLE_NUMBER_TEXT_H

enum {
    // The longest text of either: -DBL_MAX with five decimals is 316 bytes.
    NUMBER_TEXT_ROOM = 320
};

// Writes value as "%0.5lf" does (rounded to nearest, a tie to even, -0.00000
// for a negative value that rounds to zero, "nan", "-nan", "inf", "-inf") at
// text, which has room for NUMBER_TEXT_ROOM bytes; returns the end. No
// terminating zero is written.
char *write_fixed5(char *text, double value);

// Writes value as "%ld" does at text; returns the end.
char *write_long(char *text, long value);

#endif
