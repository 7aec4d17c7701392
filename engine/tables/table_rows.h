// A delimited text table read record by record, as it streams from its file:
// each record is handed on with the line it starts on, so that every message
// about the input can name the file and the line, and nothing of the file is
// kept once its record has been handed on.
#ifndef ORTAVIN_ENGINE_TABLES_TABLE_ROWS_H
#define ORTAVIN_ENGINE_TABLES_TABLE_ROWS_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_encoding.h"

// One record: the line of the file it starts on (1 for the first) and its
// fields, each with the spaces, tabs and line breaks around it removed. The
// texts live until the next record is read.
struct table_row {
    std::int64_t line = 0;
    std::vector<std::string_view> fields;
};

// A record (a field, or a line) longer than this is refused: no genotype table
// has one, and a file that does is not one (a binary file, /dev/zero).
const std::size_t TABLE_RECORD_MAX_BYTES = 1 << 20;

// The delimiters a table may have; 0 asks for the one its header line shows.
const char TABLE_DELIMITERS[] = {',', '\t', ';'};

// "comma", "tab" or "semicolon".
const char *delimiter_name(char delimiter);

// The delimiter of a header line: of comma, tab and semicolon the one that
// stands most often outside double quotes; a comma when none does or two tie.
char detect_delimiter(std::string_view header_line);

// "FILE, line N: what", the form of every message about a record of a file.
std::string input_error(const std::string &path, std::int64_t line, const std::string &what);

// Called with each record, the header first; returns false, with the message
// in error, to stop the reading.
using table_row_visitor = std::function<bool(const table_row &row, std::string &error)>;

// Given the first record, how many records (that one among them) come before
// the header and are passed over: 0 for a plain table.
using table_preamble = std::function<std::int64_t(const table_row &first)>;

// Reads the table at path (RFC 4180 with the given delimiter, or the one its
// header line shows when delimiter is 0: fields in double quotes may hold
// delimiters, quotes doubled and line breaks). Lines end at "\n", "\r\n" or
// "\r"; blank lines are skipped; a UTF-8 byte-order mark is skipped. Every
// record must have as many fields as the header. A file that is not UTF-8 is
// read in fallback's code page (engine/tables/table_text.h), and then
// *read_in_code_page (when given) is set true. On success the delimiter used is in
// used_delimiter.
// False with the message in error when the file cannot be read, is in UTF-16
// or UTF-32, is neither UTF-8 nor in the code page, is empty, has a quote out
// of place, a record of the wrong number of fields or one longer than
// TABLE_RECORD_MAX_BYTES, or when visit stops the reading.
// Records of a preamble are neither visited nor held to the header's fields.
bool read_table_rows(const std::string &path, char delimiter, const table_row_visitor &visit, char &used_delimiter,
                     std::string &error, const table_preamble &preamble = {}, const code_page &fallback = {},
                     bool *read_in_code_page = nullptr);

#endif
