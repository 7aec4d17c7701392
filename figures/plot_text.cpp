/*
 * Doubles "#" byte by byte after valid_utf8, since no multibyte UTF-8 sequence contains that byte.
 */
#include "figures/plot_text.h"

#include "engine/valid_utf8.h"

std::string plot_text(std::string_view text)
{
    std::string drawn;
    for (char c : valid_utf8(text)) {
        drawn += c;
        if (c == '#')
            drawn += '#';
    }
    return drawn;
}
