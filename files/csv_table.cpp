// CSV fields and rows. Numbers use std::to_chars without a precision, which
// gives the shortest decimal that reads back to the same double and ignores the
// locale; where the standard library's std::to_chars takes no doubles (the
// WebAssembly build's), shortest_decimal gives the same text.
#include "files/csv_table.h"

#include <charconv>
#include <cmath>

#include "files/shortest_decimal.h"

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
    if (!needs_quotes(text))
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string number_text(std::int64_t value)
{
    char digits[32];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

std::string number_text(double value)
{
#ifdef __cpp_lib_to_chars
    char digits[64];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
#else
    return shortest_decimal(value);
#endif
}

struct field_text {
    std::string operator()(csv_no_value) const { return "NA"; }
    std::string operator()(const std::string &text) const { return quoted_text(text); }
    std::string operator()(double value) const { return std::isnan(value) ? "NA" : number_text(value); }
    std::string operator()(std::int64_t value) const { return number_text(value); }
};

} // namespace

std::string csv_field_text(const csv_field &field)
{
    return std::visit(field_text{}, field);
}

bool csv_table_begin(const std::string &target, const std::vector<std::string> &header, csv_table_file &table,
                     std::string &error)
{
    if (!replacement_file_begin(target, table.file, error))
        return false;
    csv_row names(header.begin(), header.end());
    csv_table_write_row(table, names);
    return true;
}

void csv_table_write_row(csv_table_file &table, const csv_row &row)
{
    std::string line;
    for (std::size_t i = 0; i < row.size(); i++) {
        if (i > 0)
            line += ',';
        line += csv_field_text(row[i]);
    }
    line += '\n';
    replacement_file_write(table.file, line.data(), line.size());
}

bool csv_table_commit(csv_table_file &table, std::string &error)
{
    return replacement_file_commit(table.file, error);
}

void csv_table_abandon(csv_table_file &table)
{
    replacement_file_abandon(table.file);
}

bool write_csv_table(const std::string &target, const std::vector<std::string> &header,
                     const std::vector<csv_row> &rows, std::string &error)
{
    csv_table_file table;
    if (!csv_table_begin(target, header, table, error))
        return false;
    for (const csv_row &row : rows)
        csv_table_write_row(table, row);
    return csv_table_commit(table, error);
}
