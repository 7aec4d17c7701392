// CSV fields and the replace-on-completion file the table is written to.
//
// Numbers use std::to_chars without a precision, which gives the shortest
// decimal that reads back to the same double and ignores the locale. A table is
// written to a temporary file in the target's own directory, so that the final
// rename stays within one file system and replaces the target in one step: a run
// that fails or is stopped leaves the old target, or none, never half a table.
#include "common/csv_table.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unistd.h>

#include "common/platform_files.h"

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

template <typename number> std::string number_text(number value)
{
    char digits[64];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

struct field_text {
    std::string operator()(csv_no_value) const { return "NA"; }
    std::string operator()(const std::string &text) const { return quoted_text(text); }
    std::string operator()(double value) const { return std::isnan(value) ? "NA" : number_text(value); }
    std::string operator()(std::int64_t value) const { return number_text(value); }
};

void write_line(csv_table_file &table, const std::string &line)
{
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), table.stream) != line.size() && table.write_error == 0)
        table.write_error = errno != 0 ? errno : EIO;
}

std::string reason(int error_number)
{
    return std::strerror(error_number);
}

} // namespace

std::string csv_field_text(const csv_field &field)
{
    return std::visit(field_text{}, field);
}

bool csv_table_begin(const std::string &target, const std::vector<std::string> &header, csv_table_file &table,
                     std::string &error)
{
    table = csv_table_file{};
    table.target = target;
    table.temporary = target + ".XXXXXX";
    int descriptor = create_unique_file(table.temporary);
    if (descriptor < 0) {
        error = reason(errno);
        return false;
    }
    if ((table.stream = fdopen(descriptor, "w")) == nullptr) {
        error = reason(errno);
        close(descriptor);
        unlink(table.temporary.c_str());
        return false;
    }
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
    write_line(table, line);
}

bool csv_table_commit(csv_table_file &table, std::string &error)
{
    int failure = table.write_error;
    errno = 0;
    if (failure == 0 && (std::fflush(table.stream) != 0 || std::ferror(table.stream) != 0))
        failure = errno != 0 ? errno : EIO;
    if (failure == 0 && !write_through_to_disk(fileno(table.stream)))
        failure = errno;
    if (std::fclose(table.stream) != 0 && failure == 0)
        failure = errno;
    table.stream = nullptr;
    if (failure == 0 && !replace_file(table.temporary.c_str(), table.target.c_str()))
        failure = errno;
    if (failure != 0) {
        unlink(table.temporary.c_str());
        error = reason(failure);
        return false;
    }
    return true;
}

void csv_table_abandon(csv_table_file &table)
{
    if (table.stream != nullptr)
        std::fclose(table.stream);
    table.stream = nullptr;
    unlink(table.temporary.c_str());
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
