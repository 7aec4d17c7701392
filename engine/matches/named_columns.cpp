/*
 * Finds columns by header name and hands rows on with the places found, so columns may stand in
 * any order and extra ones are ignored. The first row a source yields is taken as the header and
 * resolved once; later rows go to the caller's visitor, which picks out fields by place and can
 * turn them into probabilities. Errors travel back through the row source as a false result and a
 * message.
 */
#include "engine/matches/named_columns.h"

#include <limits>

#include "engine/number_text.h"

bool find_named_columns(const std::string &path, const table_row &header, const std::vector<std::string> &names,
                        const std::string &writer, std::vector<std::size_t> &places, std::string &error)
{
    places.assign(names.size(), 0);
    for (std::size_t c = 0; c < names.size(); c++) {
        // Names must match exactly, and where a header repeats one, the first column is taken.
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

bool read_named_rows(const std::string &name, const table_row_source &rows, const std::vector<std::string> &names,
                     const std::string &writer, const named_row_visitor &each, std::string &error)
{
    // The visitor holds header and places by reference, so rows must finish calling it before
    // returning. If no row comes, the columns are never checked and the result is whatever rows
    // returns.
    bool header = true;
    std::vector<std::size_t> places;
    return rows(
        [&](const table_row &row, std::string &message) {
            if (!header)
                return each(row, places, message);
            header = false;
            return find_named_columns(name, row, names, writer, places, message);
        },
        error);
}

bool probability_in_field(const std::string &name, const table_row &row, const std::string &column,
                          const std::string &text, double &value, std::string &error)
{
    if (is_no_value(text)) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // The range test also refuses a NaN read from the text, since both comparisons are then false;
    // NaN in value therefore means only an absent value.
    if (decimal_from_text(text, value) && value >= 0 && value <= 1)
        return true;
    error = input_error(name, row.line, "column \"" + column + "\": \"" + text + "\" is not a probability.");
    return false;
}
