// A double is M 2^E exactly (M < 2^53 a whole number, both read from its
// bits), so value * 10^5 is M 10^5 2^E exactly, and the five decimals printf
// shows are that number rounded to a whole number, a tie to even (printf rounds the exact value as
// the rounding mode does, to nearest here). For |value| < 2^33 it is formed
// with 128-bit integers, a shift and that rounding; beyond, and for values
// that are not finite, std::to_chars in fixed notation gives the same bytes,
// more slowly.
#include "engine/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

__extension__ typedef unsigned __int128 uint128; // a GNU C++ type: g++ and clang++ have it

// Writes the digits of value, at least digits of them, at text; returns the end.
char *write_digits(char *text, std::uint64_t value, int digits)
{
    char reversed[24];
    int count = 0;
    while (value != 0 || count < digits) {
        reversed[count++] = char('0' + value % 10);
        value /= 10;
    }
    while (count > 0)
        *text++ = reversed[--count];
    return text;
}

} // namespace

char *write_fixed5(char *text, double value)
{
    if (!(std::fabs(value) < 0x1p33)) {
#ifdef __cpp_lib_to_chars
        return std::to_chars(text, text + NUMBER_TEXT_ROOM, value, std::chars_format::fixed, 5).ptr;
#else // a standard library whose std::to_chars takes no doubles: printf itself
        return text + std::snprintf(text, NUMBER_TEXT_ROOM, "%0.5f", value);
#endif
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased_exponent = int(bits >> 52 & 0x7ff);
    // |value| = mantissa 2^-shift, shift > 19 as |value| < 2^33; a subnormal is
    // below 2^-1022 and rounds to 0.
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int shift = 1075 - biased_exponent;
    std::uint64_t units = 0; // |value| * 10^5 rounded
    if (biased_exponent != 0 && shift < 120) {
        const uint128 one = 1, scaled = uint128(mantissa) * 100000u;
        units = std::uint64_t(scaled >> shift);
        uint128 rest = scaled & ((one << shift) - 1), half = one << (shift - 1);
        if (rest > half || (rest == half && (units & 1) != 0))
            units++;
    }
    if (std::signbit(value))
        *text++ = '-';
    text = write_digits(text, units / 100000, 1);
    *text++ = '.';
    return write_digits(text, units % 100000, 5);
}

char *write_long(char *text, long value)
{
    return std::to_chars(text, text + NUMBER_TEXT_ROOM, value).ptr;
}

double fixed5_value(double value)
{
    if (!std::isfinite(value))
        return value;
    char text[NUMBER_TEXT_ROOM];
    char *end = write_fixed5(text, value);
    double printed = value;
    decimal_from_text(std::string_view(text, std::size_t(end - text)), printed);
    return printed;
}

bool decimal_from_text(std::string_view text, double &value)
{
#ifdef __cpp_lib_to_chars
    std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    return read.ec == std::errc() && read.ptr == text.data() + text.size();
#else // a standard library whose std::from_chars takes no doubles: strtod in the C locale the
      // programs keep, kept to what std::from_chars reads
    if (text.empty() || text.size() > 1000 || text.front() == '+' || text.find_first_of(" \t\n\v\f\rxX") != text.npos)
        return false;
    if (text.front() == '-' && (text.size() == 1 || text[1] == '+' || text[1] == '-'))
        return false;
    const std::string copy(text);
    char *end = nullptr;
    errno = 0;
    double read = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE)
        return false;
    value = read;
    return true;
#endif
}
