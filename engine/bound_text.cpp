/*
 * Prints a value at growing precision until its text differs from that of each bound it does not
 * equal.
 */
#include "engine/bound_text.h"

#include <cstdio>

#include "engine/shortest_decimal.h"

namespace {

const int MOST_DECIMALS = 20;

std::string decimals_text(double value, int decimals)
{
    // Room for the longest double: sign, 309 digits, point and 20 decimals make 331 characters.
    char text[400];
    std::snprintf(text, sizeof text, "%0.*f", decimals, value);
    return text;
}

} // namespace

std::string decimals_apart_from_bounds(double value, int decimals, double low, double high)
{
    for (int shown = decimals; shown <= MOST_DECIMALS; shown++) {
        std::string text = decimals_text(value, shown);
        // With high 1, 0.999999 at five decimals reads "1.00000" like the bound; at six it reads
        // "0.999999" and is returned.
        const bool shows_low = value != low && text == decimals_text(low, shown);
        const bool shows_high = value != high && text == decimals_text(high, shown);
        if (!shows_low && !shows_high)
            return text;
    }
    return shortest_decimal(value);
}
