#include "engine/tables/genalex_sheet.h"

#include <algorithm>

namespace {

bool whole_number(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::int64_t genalex_preamble(const table_row &first)
{
    // Three counts at least; a spreadsheet saves the rest of the line's fields empty.
    if (first.fields.size() < 3)
        return 0;
    for (std::size_t f = 0; f < first.fields.size(); f++)
        if (!whole_number(first.fields[f]) && (f < 3 || !first.fields[f].empty()))
            return 0;
    return 2;
}
