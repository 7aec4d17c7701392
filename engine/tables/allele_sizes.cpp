/*
 * Sorts allele texts into sizes and named codes, and rewrites a size as its bin's text so that
 * different spellings compare equal.
 */
#include "engine/tables/allele_sizes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/number_text.h"

namespace {

bool is_digit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

bool binned_size(std::string_view text, double bin, std::string &size)
{
    const std::size_t points = std::size_t(std::count(text.begin(), text.end(), '.'));
    const bool plain = points <= 1 && std::any_of(text.begin(), text.end(), is_digit) &&
                       std::all_of(text.begin(), text.end(), [](char c) { return is_digit(c) || c == '.'; });
    double value = 0;
    if (!plain || !decimal_from_text(text, value))
        return false;
    // std::round takes halves away from zero: at bin 1, 156.5 gives 157; at bin 0.5, 156.07 gives
    // 312 * 0.5 = 156.
    const double binned = std::round(value / bin) * bin;
    char written[64];
    // Ten significant digits drop the product's binary residue: 3 * 0.1 is written 0.3.
    std::snprintf(written, sizeof written, "%.10g", binned);
    size = written;
    return true;
}

const char *const ALLELE_CODES[3] = {"OL", "OB", "OS"};

bool is_named_code(std::string_view text)
{
    // Only text is raised to capitals, so the codes themselves must be in capitals.
    return std::any_of(std::begin(ALLELE_CODES), std::end(ALLELE_CODES), [&](std::string_view code) {
        return text.size() == code.size() && std::equal(text.begin(), text.end(), code.begin(), [](char a, char b) {
                   return std::toupper(static_cast<unsigned char>(a)) == b;
               });
    });
}
