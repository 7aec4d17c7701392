// The columns of a table that another program of the project wrote, found by
// their names in its header row.
#ifndef ORTAVIN_ENGINE_MATCHES_NAMED_COLUMNS_H
#define ORTAVIN_ENGINE_MATCHES_NAMED_COLUMNS_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/tables/genotype_rows.h"
#include "engine/tables/table_rows.h"

// The place of each of names in header, in places. False with
// "PATH: no column "NAME"; the table of WRITER has it." when one is missing.
bool find_named_columns(const std::string &path, const table_row &header, const std::vector<std::string> &names,
                        const std::string &writer, std::vector<std::size_t> &places, std::string &error);

// The field of row in column place, as a text.
std::string field_at(const table_row &row, std::size_t place);

// True when text is what the project's tables write for no value: NA, or nothing.
bool is_no_value(const std::string &text);

// Calls each with every row of rows after the header, and the places of
// names in it (found as find_named_columns finds them, name standing for the
// table in its messages). False with the message when the rows cannot be had,
// a column is missing or each stops the reading.
using named_row_visitor =
    std::function<bool(const table_row &row, const std::vector<std::size_t> &places, std::string &error)>;
bool read_named_rows(const std::string &name, const table_row_source &rows, const std::vector<std::string> &names,
                     const std::string &writer, const named_row_visitor &each, std::string &error);

// The probability in text, NaN for no value (is_no_value). False with
// "NAME, line N: column "COLUMN": "TEXT" is not a probability." when it is
// neither a number nor one from 0 to 1.
bool probability_in_field(const std::string &name, const table_row &row, const std::string &column,
                          const std::string &text, double &value, std::string &error);

#endif
