// A GenAlEx sheet as it is saved: a first line of whole numbers (the loci,
// the samples, the populations and each population's size), a title line (the
// title, then the populations' names), and then the header, a sample column, a
// population column and one pair of columns per locus, the locus named over the
// first of them. The header and its rows are a wide table.
#ifndef ORTAVIN_ENGINE_TABLES_GENALEX_SHEET_H
#define ORTAVIN_ENGINE_TABLES_GENALEX_SHEET_H

#include <cstdint>

#include "engine/tables/table_rows.h"

// 2 when the first record of a table is a GenAlEx sheet's count line (then the
// count and title lines come before the header), else 0; a table_preamble.
std::int64_t genalex_preamble(const table_row &first);

#endif
