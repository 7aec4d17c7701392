// Reading values typed at the console, and dropping what was typed ahead; and
// reading a value given as a text (a command-line argument) by the same rules.
#ifndef ORTAVIN_CONSOLE_CONSOLE_INPUT_H
#define ORTAVIN_CONSOLE_CONSOLE_INPUT_H

#include <cstdint>

enum console_read_result {
    CONSOLE_READ_COMPLETE,    // every value was converted
    CONSOLE_READ_NOT_NUMBERS, // a value was not a number; the rest was not read
    CONSOLE_READ_ENDED        // the console input ended before every value was read
};

// Reads one value from the console, like scanf with "%ld" and "%lf", by the
// rules of its type: an int32_t is a whole number, one outside the 32-bit
// range becoming the nearest bound; an int64_t is a whole number, one outside
// the 32-bit range becoming the value just beyond the bound it passes,
// INT32_MAX + 1 or INT32_MIN - 1, so that the caller can tell it from one that
// fits; a double is a decimal number or "inf" ("nan" is not a number). Any
// white space, line breaks included, separates the values.
console_read_result read_console_value(std::int32_t &value);
console_read_result read_console_value(std::int64_t &value);
console_read_result read_console_value(double &value);

// Writes out what the console holds, before a read.
void write_out_console();

// Reads values in order, each by the rules of its type (read_console_value),
// after the console is written out; a value that is not a number leaves the
// rest unread.
template <typename... Values> console_read_result read_console_values(Values &...values)
{
    write_out_console();
    console_read_result result = CONSOLE_READ_COMPLETE;
    ((result = result == CONSOLE_READ_COMPLETE ? read_console_value(values) : result), ...);
    return result;
}

// One value in text, by the rules of read_console_value: true when text holds
// exactly one number of the type (white space around it aside), stored in value.
bool number_from_text(const char *text, std::int32_t &value);
bool number_from_text(const char *text, std::int64_t &value);
bool number_from_text(const char *text, double &value);

// Writes out the results file and the console, then drops the rest of the current input
// line unless the last character consumed ended a line; on a terminal also
// drops whatever has been typed ahead. Reads nothing new from a line already
// finished and prints nothing.
void discard_pending_input();

// discard_pending_input(), then waits for the user to press Enter: the whole
// line typed at the pause is consumed and not used.
void wait_for_enter();

// True once the console input has reached its end; every later read ends at once.
bool console_input_ended();

// True when the console input was refused as UTF-16 text at its first read
// (a message on standard error said so) and read as ended; a UTF-8
// byte-order mark at its start is skipped, not refused.
bool console_input_refused();

// Forgets the look-ahead character and the end of input, as at program start;
// for a standard input that has just been replaced by another stream.
void console_input_restart();

#endif
