#include "console/count_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "console/console_input.h"

namespace {

bool is_blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// text without the white space around it.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// True when text is digits, after an optional sign.
bool all_digits(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

bool count_from_text(const char *text, std::int64_t &value)
{
    std::string_view digits = trimmed(text);
    if (all_digits(digits)) {
        if (digits.front() == '+')
            digits.remove_prefix(1);
        std::int64_t read = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
        if (error != std::errc() || end != digits.data() + digits.size())
            return false;
        value = read;
        return true;
    }
    double number = 0;
    if (!number_from_text(text, number) || !(std::fabs(number) <= double(EXACT_DOUBLE_WHOLE)) ||
        number != std::floor(number))
        return false;
    value = std::int64_t(number);
    return true;
}
