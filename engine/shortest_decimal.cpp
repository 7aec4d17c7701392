// The digits d1 d2 ... dk and the decimal exponent E of d1 are those of the
// shortest decimal that reads back to the double, as {fmt} finds them (its
// "{}" gives them, in fixed or scientific notation). The text is then laid out
// from them: fixed, the digits with the point after E + 1 of them (zeros added
// where they run out, which std::to_chars fills with the exact digits of the
// whole number, or "0." and -E - 1 zeros before them for E < 0), or
// scientific, "d1.d2...dk" then "e", the sign of E and at least two digits of it.
#include "engine/shortest_decimal.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace {

struct decimal_digits {
    std::string digits; // without leading or trailing zeros, at least one
    int exponent;       // of the first digit
};

// The digits of a finite magnitude above 0, from {fmt}'s text of it.
decimal_digits shortest_digits(double magnitude)
{
    const std::string text = fmt::format("{}", magnitude);
    decimal_digits number;
    int point = -1;          // digits (leading zeros included) before the point
    int leading_zeros = 0;
    std::size_t c = 0;
    for (; c < text.size() && text[c] != 'e'; c++) {
        if (text[c] == '.') {
            point = int(c);
            continue;
        }
        if (number.digits.empty() && text[c] == '0')
            leading_zeros++;
        else
            number.digits += text[c];
    }
    const int before_point = point < 0 ? int(c) : point;
    number.exponent = before_point - leading_zeros - 1;
    if (c < text.size())
        number.exponent += int(std::strtol(text.c_str() + c + 1, nullptr, 10)); // fmt's own digits
    while (number.digits.size() > 1 && number.digits.back() == '0')
        number.digits.pop_back();
    return number;
}

std::string fixed_text(double magnitude, const decimal_digits &number)
{
    const int count = int(number.digits.size());
    if (number.exponent < 0)
        return "0." + std::string(std::size_t(-number.exponent - 1), '0') + number.digits;
    if (count <= number.exponent + 1) // a whole number: its exact digits, as many
        return fmt::format("{:.0f}", magnitude);
    const std::size_t before_point = std::size_t(number.exponent) + 1;
    return number.digits.substr(0, before_point) + "." + number.digits.substr(before_point);
}

std::string scientific_text(const decimal_digits &number)
{
    std::string text = number.digits.substr(0, 1);
    if (number.digits.size() > 1)
        text += "." + number.digits.substr(1);
    const int magnitude = std::abs(number.exponent);
    text += number.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10)
        text += '0';
    return text + std::to_string(magnitude);
}

} // namespace

std::string shortest_decimal(double value)
{
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value))
        return sign + "nan";
    if (std::isinf(value))
        return sign + "inf";
    if (value == 0)
        return sign + "0";
    const decimal_digits number = shortest_digits(std::fabs(value));
    std::string fixed = fixed_text(std::fabs(value), number);
    std::string scientific = scientific_text(number);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}
