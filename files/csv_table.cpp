// CSV fields and rows. Numbers use std::to_chars without a precision, which
// gives the shortest decimal that reads back to the same double and ignores the
// locale, straight into the line being formed; where the standard library's
// std::to_chars takes no doubles (the WebAssembly build's), shortest_decimal
// gives the same text.
#include "files/csv_table.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/shortest_decimal.h"

namespace {

bool needs_quotes(const std::string &text)
{
    if (text.find_first_of(",\"\r\n") != std::string::npos)
        return true;
    if (text.empty())
        return false;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return blank(text.front()) || blank(text.back());
}

std::string quoted_text(const std::string &text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// Appends the text of a number, formed in place.
template <typename number> void append_number(std::string &text, number value)
{
    char digits[CSV_NUMBER_ROOM];
    text.append(digits, write_csv_number(digits, value));
}

// Appends the text of one field; no field allocates but a quoted text.
struct field_appending {
    std::string &text;
    void operator()(csv_no_value) const { text += "NA"; }
    void operator()(const std::string &field) const
    {
        if (needs_quotes(field))
            text += quoted_text(field);
        else
            text += field;
    }
    void operator()(double value) const { append_number(text, value); }
    void operator()(std::int64_t value) const { append_number(text, value); }
};

// Appends the line of count fields to text: their texts separated by commas,
// and "\n".
void append_csv_line(std::string &text, const csv_field *fields, std::size_t count)
{
    for (std::size_t i = 0; i < count; i++) {
        if (i > 0)
            text += ',';
        std::visit(field_appending{text}, fields[i]);
    }
    text += '\n';
}

} // namespace

char *write_csv_number(char *text, double value)
{
    if (std::isnan(value)) {
        text[0] = 'N';
        text[1] = 'A';
        return text + 2;
    }
#ifdef __cpp_lib_to_chars
    return std::to_chars(text, text + CSV_NUMBER_ROOM, value).ptr;
#else
    const std::string digits = shortest_decimal(value); // at most 24 bytes
    std::memcpy(text, digits.data(), digits.size());
    return text + digits.size();
#endif
}

char *write_csv_number(char *text, std::int64_t value)
{
    return std::to_chars(text, text + CSV_NUMBER_ROOM, value).ptr;
}

std::string csv_field_text(const csv_field &field)
{
    std::string text;
    std::visit(field_appending{text}, field);
    return text;
}

std::optional<failure> csv_table_begin(const std::string &target, const std::vector<std::string> &header,
                                       csv_table_file &table)
{
    if (std::optional<failure> refused = replacement_file_begin(target, table.file))
        return refused;
    csv_row names(header.begin(), header.end());
    csv_table_write_row(table, names);
    return std::nullopt;
}

void csv_table_write_row(csv_table_file &table, const csv_row &row)
{
    table.line.clear();
    append_csv_line(table.line, row.data(), row.size());
    csv_table_write_text(table, table.line);
}

void csv_table_write_text(csv_table_file &table, const std::string &lines)
{
    replacement_file_write(table.file, lines.data(), lines.size());
}

std::optional<failure> csv_table_commit(csv_table_file &table)
{
    return replacement_file_commit(table.file);
}

void csv_table_abandon(csv_table_file &table)
{
    replacement_file_abandon(table.file);
}

std::optional<failure> write_csv_table(const std::string &target, const std::vector<std::string> &header,
                                       const std::vector<csv_row> &rows)
{
    csv_table_file table;
    if (std::optional<failure> refused = csv_table_begin(target, header, table))
        return refused;
    for (const csv_row &row : rows)
        csv_table_write_row(table, row);
    return csv_table_commit(table);
}
