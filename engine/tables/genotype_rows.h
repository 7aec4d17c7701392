// The rows of a genotype table, a pilot's replicates or its reference
// genotypes, read into the tally, wherever they come from: a file
// (pilot/pilot_files.h) or another program's table. The header row gives the
// layout (engine/tables/table_layout.h); every message names the table, the line and,
// for a value, the column.
#ifndef ORTAVIN_ENGINE_TABLES_GENOTYPE_ROWS_H
#define ORTAVIN_ENGINE_TABLES_GENOTYPE_ROWS_H

#include <functional>
#include <string>
#include <vector>

#include "engine/tables/replicate_tally.h"
#include "engine/tables/table_layout.h"
#include "engine/tables/table_rows.h"

// The rows of a table: calls visit with each, the header first, and gives
// false, with the message in error, when a row cannot be had or visit stops
// the reading.
using table_row_source = std::function<bool(const table_row_visitor &visit, std::string &error)>;

// What the reading of a replicates table found: its layout and header names.
struct genotype_rows_read {
    table_layout layout;
    std::vector<std::string> header;
};

// Reads the replicates into the tally, which tally_begin prepared. name is
// what the messages call the table. False with the message when the rows
// cannot be had, the header cannot be mapped, a name or value is not accepted
// or a replicate is listed twice (engine/tables/replicate_tally.h), a replicate shows a
// fourth allele (a third is read), or the table has no replicates.
bool read_replicate_rows(const std::string &name, const table_row_source &rows, const layout_request &request,
                         replicate_tally &tally, genotype_rows_read &read, std::string &error);

// How a replicates table was read, as the reports' lines tell it: its shape,
// delimiter and columns, and that rows number the replicates when no column does.
std::string replicates_description(const genotype_rows_read &read, char delimiter);

// Reads the reference genotypes into the tally, after the replicates. False as
// above, and when a genotype of a long table has no allele or a sample-locus
// is given twice. A wide table's locus without an allele gives no genotype.
bool read_reference_rows(const std::string &name, const table_row_source &rows, replicate_tally &tally,
                         std::string &error);

#endif
