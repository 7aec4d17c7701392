// A table written as a CSV file that a statistics package reads as it stands:
// comma-separated, one header row, '.' decimals, rows ended by "\n", and a file
// that is either the whole table or not there at all.
#ifndef ORTAVIN_FILES_CSV_TABLE_H
#define ORTAVIN_FILES_CSV_TABLE_H

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/replacement_file.h"

// A field without a value, written as NA.
struct csv_no_value {
};

// One field: no value, a text, a real number or a whole number.
using csv_field = std::variant<csv_no_value, std::string, double, std::int64_t>;
using csv_row = std::vector<csv_field>;

// The text of one field:
//   no value, and a real number that is not a number: NA
//   a real number: the shortest decimal that reads back to the same double
//     ("0.1", "1e-07", "3"), whatever the locale
//   a whole number: its decimal digits
//   a text: as it is, or in double quotes with each quote doubled when it holds
//     a comma, a quote, a line break or begins or ends with a space or a tab,
//     which a reader would otherwise split or trim
std::string csv_field_text(const csv_field &field);

enum {
    // The longest text of a number: the shortest decimal of a double takes at
    // most 24 bytes ("-2.2250738585072014e-308"), a whole number 20.
    CSV_NUMBER_ROOM = 32
};

// Writes the text of a real or a whole number as a field shows it at text,
// which has room for CSV_NUMBER_ROOM bytes; returns the end.
char *write_csv_number(char *text, double value);
char *write_csv_number(char *text, std::int64_t value);


// A table being written: rows go to a replacement file beside the target
// (files/replacement_file.h), which takes the target's place only once the
// table is complete.
struct csv_table_file {
    replacement_file file;
    std::string line; // the row being written, its memory kept from row to row:
                      // only a text in quotes takes memory of its own
};

// Creates the partial file beside target and writes the header row. Nothing
// when begun; otherwise "Cannot write TARGET: REASON", with nothing left.
std::optional<failure> csv_table_begin(const std::string &target, const std::vector<std::string> &header,
                                       csv_table_file &table);

// Writes one row; a failure shows at csv_table_commit.
void csv_table_write_row(csv_table_file &table, const csv_row &row);

// Writes whole lines formed already, each as csv_table_write_row writes its
// row; a failure shows at csv_table_commit.
void csv_table_write_text(csv_table_file &table, const std::string &lines);

// Writes the table out to the disk and renames it onto the target. Nothing
// when done; on any failure (a full disk, say) removes the partial file and
// gives back "Cannot write TARGET: REASON": the target stays as it was.
std::optional<failure> csv_table_commit(csv_table_file &table);

// Removes the partial file; the target stays as it was.
void csv_table_abandon(csv_table_file &table);

// The whole table at once: csv_table_begin, every row, csv_table_commit.
std::optional<failure> write_csv_table(const std::string &target, const std::vector<std::string> &header,
                                       const std::vector<csv_row> &rows);

#endif
