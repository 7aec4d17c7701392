// What a table's texts are told by, apart from the reading of any file: the
// names of the delimiters, the delimiter a header line shows, and the form of
// a message about a record, valid UTF-8 whatever the record held.
#include "engine/tables/table_rows.h"

#include "engine/valid_utf8.h"

const char *delimiter_name(char delimiter)
{
    switch (delimiter) {
    case '\t':
        return "tab";
    case ';':
        return "semicolon";
    default:
        return "comma";
    }
}

char detect_delimiter(std::string_view header_line)
{
    std::size_t counts[3] = {0, 0, 0};
    bool quoted = false;
    for (char c : header_line) {
        if (c == '"')
            quoted = !quoted;
        for (std::size_t d = 0; d < 3 && !quoted; d++)
            counts[d] += c == TABLE_DELIMITERS[d];
    }
    std::size_t most = 0;
    std::size_t best = 0;
    std::size_t with_most = 0;
    for (std::size_t d = 0; d < 3; d++) {
        if (counts[d] > most) {
            most = counts[d];
            best = d;
            with_most = 1;
        } else if (counts[d] == most && most > 0) {
            with_most++;
        }
    }
    return with_most == 1 ? TABLE_DELIMITERS[best] : ',';
}

std::string input_error(const std::string &path, std::int64_t line, const std::string &what)
{
    return path + ", line " + std::to_string(line) + ": " + valid_utf8(what);
}
