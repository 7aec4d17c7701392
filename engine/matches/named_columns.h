// The columns of a table that another program of the project wrote, found by
// their names in its header row.
#ifndef ORTAVIN_ENGINE_MATCHES_NAMED_COLUMNS_H
#define ORTAVIN_ENGINE_MATCHES_NAMED_COLUMNS_H

#include <cstddef>
#include <string>
#include <vector>

#include "engine/tables/table_rows.h"

// The place of each of names in header, in places. False with
// "PATH: no column "NAME"; the table of WRITER has it." when one is missing.
bool find_named_columns(const std::string &path, const table_row &header, const std::vector<std::string> &names,
                        const std::string &writer, std::vector<std::size_t> &places, std::string &error);

// The field of row in column place, as a text.
std::string field_at(const table_row &row, std::size_t place);

// True when text is what the project's tables write for no value: NA, or nothing.
bool is_no_value(const std::string &text);

#endif
