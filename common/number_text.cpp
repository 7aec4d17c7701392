// std::to_chars in fixed notation gives the shortest exact decimal expansion
// rounded as printf rounds it in the C locale, which results are written in.
#include "common/number_text.h"

#include <charconv>

char *write_fixed5(char *text, double value)
{
    return std::to_chars(text, text + NUMBER_TEXT_ROOM, value, std::chars_format::fixed, 5).ptr;
}

char *write_long(char *text, long value)
{
    return std::to_chars(text, text + NUMBER_TEXT_ROOM, value).ptr;
}
