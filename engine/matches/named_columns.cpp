#include "engine/matches/named_columns.h"

bool find_named_columns(const std::string &path, const table_row &header, const std::vector<std::string> &names,
                        const std::string &writer, std::vector<std::size_t> &places, std::string &error)
{
    places.assign(names.size(), 0);
    for (std::size_t c = 0; c < names.size(); c++) {
        std::size_t f = 0;
        while (f < header.fields.size() && header.fields[f] != names[c])
            f++;
        if (f == header.fields.size()) {
            error = path;
            error += ": no column \"" + names[c];
            error += "\"; the table of " + writer;
            error += " has it.";
            return false;
        }
        places[c] = f;
    }
    return true;
}

std::string field_at(const table_row &row, std::size_t place)
{
    return std::string(row.fields[place]);
}

bool is_no_value(const std::string &text)
{
    return text.empty() || text == "NA";
}
