// A small scanner over standard input, or over one text, with one character of look-ahead.
//
// Whole numbers: optional sign, then decimal digits; the value saturates at the
// 32-bit bounds. Real numbers: optional sign, then either "inf"/"infinity"
// (any case) or digits with an optional fraction and an optional exponent, of
// any length, converted by strtod, so that "0.9" becomes the same double as in
// any C library. "nan" is rejected: it would pass every range check unnoticed.
// A number ends at white space or at the end of the input: "3.5" read as a
// whole number, or "0.9x", is not a number (rather than 3 followed by 0.5, or
// 0.9 followed by junk). Characters that do not form a number stay pending
// until the input of the line is discarded.
#include "console/console_input.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/platform_console.h"

#include "console/console_output.h"
#include "files/results_file.h"
#include "engine/text_encoding.h"

namespace {

const int NO_CHARACTER = -2;

// The most bytes at the start of standard input looked at for its encoding:
// two characters of UTF-32, which without a mark is told by the three zero
// bytes beside each.
const std::size_t START_LOOKED_AT = 8;

// Where the scanner takes its characters from: standard input, or one text
// that ends at its terminating zero.
struct character_source {
    const char *text = nullptr;           // nullptr: standard input
    int pending_character = NO_CHARACTER; // looked at but not yet consumed
    int last_consumed = '\n';             // the start counts as the start of a line
    bool input_ended = false;
    bool start_looked_at = false;         // standard input: its first bytes have been read ahead
    bool refused = false;                 // standard input is UTF-16 or UTF-32 text, read as ended
    char start[START_LOOKED_AT] = {};     // those bytes, given out before the rest
    std::size_t start_length = 0;
    std::size_t start_given = 0;
};

// The console: standard input, read by every prompt of the program.
character_source console;

// Whether one more byte of the start is needed to tell its encoding: while it
// can still be a UTF-8 mark or UTF-32's little-endian one, after the first
// byte of any line but an empty one (a second zero byte tells UTF-16), and
// once a zero byte has shown (which no typed text has). Typed input is never waited for beyond the line it ends.
bool start_needs_more(const char *start, std::size_t length)
{
    static const char UTF8_MARK[] = "\xEF\xBB\xBF";
    static const char UTF32_MARK[] = "\xFF\xFE\0\0"; // little-endian; its start is UTF-16's mark
    if (length < 3 && std::equal(start, start + length, UTF8_MARK))
        return true;
    if (length < 4 && std::equal(start, start + length, UTF32_MARK))
        return true;
    if (length == 1 && start[0] != '\n')
        return true;
    return std::find(start, start + length, '\0') != start + length;
}

// Reads the first bytes of standard input ahead: a UTF-8 byte-order mark is
// dropped, and UTF-16 text (which the console is given by PowerShell's ">")
// or UTF-32 text, with a mark or without, is refused with a message, as if the
// input had ended.
void look_at_input_start(character_source &s)
{
    s.start_looked_at = true;
    while (s.start_length < START_LOOKED_AT && (s.start_length == 0 || start_needs_more(s.start, s.start_length))) {
        int c = std::getchar();
        if (c == EOF)
            break;
        s.start[s.start_length++] = char(c);
    }
    text_start start = detect_text_encoding(s.start, s.start_length);
    std::string encoding = text_encoding_name(start.encoding);
    if (!encoding.empty()) {
        s.refused = true;
        std::fprintf(stderr, "The console input is in %s; save it as UTF-8 and run again.\n", encoding.c_str());
        return;
    }
    s.start_given = start.mark_length;
}

int next_character(character_source &s)
{
    if (s.text == nullptr) {
        if (!s.start_looked_at)
            look_at_input_start(s);
        if (s.refused)
            return EOF;
        if (s.start_given < s.start_length)
            return static_cast<unsigned char>(s.start[s.start_given++]);
        return std::getchar();
    }
    if (*s.text == '\0')
        return EOF;
    return static_cast<unsigned char>(*s.text++);
}

int peek_character(character_source &s)
{
    if (s.pending_character == NO_CHARACTER)
        s.pending_character = next_character(s);
    if (s.pending_character == EOF)
        s.input_ended = true;
    return s.pending_character;
}

void consume_character(character_source &s)
{
    s.last_consumed = s.pending_character;
    s.pending_character = NO_CHARACTER;
}

// Consumes white space; false when the input ends first.
bool skip_white_space(character_source &s)
{
    while (true) {
        int c = peek_character(s);
        if (c == EOF)
            return false;
        if (!std::isspace(static_cast<unsigned char>(c)))
            return true;
        consume_character(s);
    }
}

// The result of a number whose characters have been read: complete when it
// ends where a number may end.
console_read_result number_end(character_source &s)
{
    int c = peek_character(s);
    if (c == EOF || std::isspace(static_cast<unsigned char>(c)))
        return CONSOLE_READ_COMPLETE;
    return CONSOLE_READ_NOT_NUMBERS;
}

// Consumes an optional sign; returns -1 for '-', +1 otherwise.
int read_sign(character_source &s)
{
    int c = peek_character(s);
    if (c == '+' || c == '-') {
        consume_character(s);
        return c == '-' ? -1 : 1;
    }
    return 1;
}

// A whole number as typed, or, beyond the 32-bit range, the value just beyond
// the bound it passes.
console_read_result read_wide_whole_number(character_source &s, std::int64_t *value)
{
    if (!skip_white_space(s))
        return CONSOLE_READ_ENDED;
    int sign = read_sign(s);
    if (!std::isdigit(peek_character(s)))
        return s.input_ended ? CONSOLE_READ_ENDED : CONSOLE_READ_NOT_NUMBERS;
    std::int64_t magnitude = 0;
    const std::int64_t beyond_bounds = std::int64_t(INT32_MAX) + 2;
    while (std::isdigit(peek_character(s))) {
        magnitude = magnitude * 10 + (peek_character(s) - '0');
        if (magnitude > beyond_bounds)
            magnitude = beyond_bounds;
        consume_character(s);
    }
    *value = std::min(std::max(sign * magnitude, std::int64_t(INT32_MIN) - 1), std::int64_t(INT32_MAX) + 1);
    return number_end(s);
}

// The same, one beyond the 32-bit range becoming the nearest bound.
console_read_result read_whole_number(character_source &s, std::int32_t *value)
{
    std::int64_t wide = *value; // as it was, unless a number is read
    console_read_result result = read_wide_whole_number(s, &wide);
    *value = static_cast<std::int32_t>(std::min<std::int64_t>(std::max<std::int64_t>(wide, INT32_MIN), INT32_MAX));
    return result;
}

// Consumes the letters of word (lower case) as far as they match, in any case;
// returns how many matched.
int match_word(character_source &s, const char *word)
{
    int matched = 0;
    while (word[matched] != '\0' && std::tolower(peek_character(s)) == word[matched]) {
        consume_character(s);
        matched++;
    }
    return matched;
}

// A decimal number of any length, reduced to what decides its double: the
// number is 0.d1d2d3... times ten to the power point. Of its significant digits
// (those from the first that is not 0) the first SIGNIFICANT_DIGITS_KEPT are
// kept, and a nonzero digit among the rest is marked. Every number halfway
// between two neighbouring doubles, or at the edge of the range, has fewer
// significant digits than are kept, so no such number lies strictly between
// the digits kept and the number typed; the digits kept followed by a 1 when a
// nonzero digit was dropped therefore round to the same double as all of them.
enum { SIGNIFICANT_DIGITS_KEPT = 800 };

// Far beyond the power of ten of any double, and far from the int64 bounds.
const std::int64_t POWER_BOUND = 1000000000000000LL;

struct decimal_digits {
    char kept[SIGNIFICANT_DIGITS_KEPT];
    int kept_count = 0;
    bool nonzero_dropped = false;
    std::int64_t point = 0;
};

std::int64_t bounded_power(std::int64_t power)
{
    return power > POWER_BOUND ? POWER_BOUND : power < -POWER_BOUND ? -POWER_BOUND : power;
}

void add_digit(decimal_digits &number, int digit, bool before_point)
{
    if (number.kept_count == 0 && digit == '0') {
        if (!before_point)
            number.point = bounded_power(number.point - 1);
        return;
    }
    if (before_point)
        number.point = bounded_power(number.point + 1);
    if (number.kept_count < SIGNIFICANT_DIGITS_KEPT)
        number.kept[number.kept_count++] = static_cast<char>(digit);
    else if (digit != '0')
        number.nonzero_dropped = true;
}

// Consumes a run of digits into number; false when there is none.
bool take_digits(character_source &s, decimal_digits &number, bool before_point)
{
    bool any = false;
    while (std::isdigit(peek_character(s))) {
        add_digit(number, peek_character(s), before_point);
        consume_character(s);
        any = true;
    }
    return any;
}

// Consumes the digits of an exponent; false when there is none.
bool take_exponent(character_source &s, std::int64_t *exponent)
{
    if (!std::isdigit(peek_character(s)))
        return false;
    std::int64_t magnitude = 0;
    while (std::isdigit(peek_character(s))) {
        magnitude = bounded_power(magnitude * 10 + (peek_character(s) - '0'));
        consume_character(s);
    }
    *exponent = magnitude;
    return true;
}

double decimal_value(int sign, const decimal_digits &number, std::int64_t exponent)
{
    if (number.kept_count == 0)
        return sign * 0.0;
    std::int64_t power = number.point + exponent;
    char text[SIGNIFICANT_DIGITS_KEPT + 64];
    std::snprintf(text, sizeof text, "%s0.%.*s%se%" PRId64, sign < 0 ? "-" : "", number.kept_count, number.kept,
                  number.nonzero_dropped ? "1" : "", power);
    return std::strtod(text, nullptr);
}

console_read_result read_real_number(character_source &s, double *value)
{
    if (!skip_white_space(s))
        return CONSOLE_READ_ENDED;
    int sign = read_sign(s);
    int c = std::tolower(peek_character(s));
    if (c == 'i') {
        int matched = match_word(s, "infinity");
        if (matched != 3 && matched != 8)
            return CONSOLE_READ_NOT_NUMBERS;
        *value = sign * HUGE_VAL;
        return number_end(s);
    }
    if (c == 'n') {
        match_word(s, "nan");
        return CONSOLE_READ_NOT_NUMBERS;
    }
    decimal_digits number;
    bool integer_digits = take_digits(s, number, true);
    bool fraction_digits = false;
    if (peek_character(s) == '.') {
        consume_character(s);
        fraction_digits = take_digits(s, number, false);
    }
    if (!integer_digits && !fraction_digits)
        return s.input_ended ? CONSOLE_READ_ENDED : CONSOLE_READ_NOT_NUMBERS;
    std::int64_t exponent = 0;
    if (peek_character(s) == 'e' || peek_character(s) == 'E') {
        consume_character(s);
        int exponent_sign = read_sign(s);
        if (!take_exponent(s, &exponent))
            return CONSOLE_READ_NOT_NUMBERS;
        exponent *= exponent_sign;
    }
    *value = decimal_value(sign, number, exponent);
    return number_end(s);
}

} // namespace

void write_out_console()
{
    line_output_write_all(console_output);
}

console_read_result read_console_value(std::int32_t &value)
{
    return read_whole_number(console, &value);
}

console_read_result read_console_value(std::int64_t &value)
{
    return read_wide_whole_number(console, &value);
}

console_read_result read_console_value(double &value)
{
    return read_real_number(console, &value);
}

namespace {

// value read from the whole of text, by read_number on a source of that text.
template <typename Value>
bool number_in_text(const char *text, Value &value, console_read_result (*read_number)(character_source &, Value *))
{
    character_source s;
    s.text = text;
    return read_number(s, &value) == CONSOLE_READ_COMPLETE && !skip_white_space(s);
}

} // namespace

bool number_from_text(const char *text, std::int32_t &value)
{
    return number_in_text(text, value, read_whole_number);
}

bool number_from_text(const char *text, std::int64_t &value)
{
    return number_in_text(text, value, read_wide_whole_number);
}

bool number_from_text(const char *text, double &value)
{
    return number_in_text(text, value, read_real_number);
}

// Consumes characters through the next line break; false when the input ends first.
static bool consume_through_line_end(character_source &s)
{
    while (true) {
        int c = peek_character(s);
        if (c == EOF)
            return false;
        consume_character(s);
        if (c == '\n')
            return true;
    }
}

void discard_pending_input()
{
    line_output_write_all(results_output);
    line_output_write_all(console_output);
    if (console.input_ended)
        return;
    if (console.pending_character != NO_CHARACTER || console.last_consumed != '\n')
        consume_through_line_end(console);
    drop_typed_ahead_input();
}

void wait_for_enter()
{
    discard_pending_input();
    if (!console.input_ended)
        consume_through_line_end(console);
}

bool console_input_ended()
{
    return console.input_ended;
}

bool console_input_refused()
{
    return console.refused;
}

void console_input_restart()
{
    console = character_source{};
}
