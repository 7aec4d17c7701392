// Reading a CSV file with a header row into records that remember their line,
// so that every message about the input can name the file and the line.
#ifndef ORTAVIN_PILOT_CSV_RECORDS_H
#define ORTAVIN_PILOT_CSV_RECORDS_H

#include <cstdint>
#include <string>
#include <vector>

struct csv_record {
    std::int64_t line; // the line of the file the record starts on, 1 for the first
    std::vector<std::string> fields;
};

// "FILE, line N: what", the form of every message about a record of a file.
std::string input_error(const std::string &path, std::int64_t line, const std::string &what);

// Reads every record of the file (RFC 4180: comma-separated, fields in double
// quotes may hold commas, quotes doubled and line breaks), each field with the
// spaces, tabs and line breaks around it removed. Lines end at "\n", "\r\n" or "\r". Blank lines are skipped; a byte-order mark
// before the first record is dropped. The first record is the header, and every
// record must have as many fields as the header.
// On failure returns false with the message in error: the file cannot be read,
// it is empty, a quote is not closed or a record has the wrong number of fields.
bool read_csv_records(const std::string &path, std::vector<csv_record> &records, std::string &error);

// Looks up each of names in the header: columns[i] is the field index of
// names[i]. Columns the header has beyond these are allowed and not used.
// False with the message in error when a name is missing, or when a header
// name appears twice.
bool find_csv_columns(const std::string &path, const csv_record &header, const std::vector<std::string> &names,
                      std::vector<std::size_t> &columns, std::string &error);

#endif
