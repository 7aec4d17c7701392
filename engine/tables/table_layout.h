// Which columns of a genotype table hold what, found from its header row.
//
// A long table has one row per replicate of a sample at a locus (a row per
// sample and locus in a reference file): a sample, a locus, two alleles and,
// in a replicates file, perhaps a replicate. A wide table has one row per
// replicate of a sample (per sample in a reference file) and two columns per
// locus. Column names are matched regardless of case, spaces, dots and
// underscores ("Sample Name" is "samplename"), with the usual aliases:
//   sample:    Sample, Sample Name, Sample ID, ID, Individual
//   locus:     Locus, Marker
//   alleles:   Allele 1 and Allele 2, or A1 and A2; Allele 3, A3 and further
//              ones may stand beside them, and must then be missing
//   replicate: Replicate, Rep, PCR
// The two columns of a locus in a wide table are named L1a/L1b, L1.1/L1.2,
// L1_1/L1_2 or L1_A/L1_B, or L1 followed by a column without a name, by a
// column of the same name or by L1.1 (what R's read.csv makes of that); the
// locus is L1. A table with a locus column is long, one without is wide.
#ifndef ORTAVIN_ENGINE_TABLES_TABLE_LAYOUT_H
#define ORTAVIN_ENGINE_TABLES_TABLE_LAYOUT_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tables/table_rows.h"
#include "engine/text_encoding.h"

enum class table_shape { detect, long_table, wide_table };

enum class column_role { sample, locus, replicate, allele1, allele2 };

// A column named by hand: the role and the name as the header has it.
struct column_choice {
    column_role role;
    std::string name;
};

// What a caller asks of the layout.
struct layout_request {
    table_shape shape = table_shape::detect;
    std::vector<column_choice> columns; // by hand, before any alias
    bool replicates = true;             // a replicates file (else a reference file, whose replicate column is not used)
};

// How a replicates file is to be read: its delimiter (0: the one its header
// shows), the layout asked for, and the code page a file that is not UTF-8 is
// read in (none: such a file is refused).
struct table_request {
    char delimiter = 0;
    layout_request layout;
    code_page fallback;
};

// The two columns of one locus in a wide table.
struct locus_columns {
    std::string locus;
    std::size_t first;
    std::size_t second;
};

const std::size_t NO_COLUMN = std::size_t(-1);

struct table_layout {
    table_shape shape = table_shape::long_table;
    std::size_t sample = NO_COLUMN;
    std::size_t replicate = NO_COLUMN; // NO_COLUMN: each further row is the next replicate
    std::size_t locus = NO_COLUMN;     // a long table's
    std::size_t allele1 = NO_COLUMN;
    std::size_t allele2 = NO_COLUMN;
    std::vector<std::size_t> further_alleles;
    std::vector<locus_columns> loci; // a wide table's
    std::vector<std::size_t> unused; // columns of the header that nothing is read from
};

// The column of the header named name as it stands, or else regardless of
// case, spaces, dots and underscores; NO_COLUMN when there is none.
std::size_t named_column(const table_row &header, std::string_view name);

// "sample", "locus", ...: the names --columns takes.
const char *column_role_name(column_role role);

// Reads "ROLE=NAME,ROLE=NAME"; false with the reason when a role is unknown,
// given twice or without a name.
bool parse_column_choices(const std::string &text, std::vector<column_choice> &choices, std::string &reason);

// The layout of a table from its header row. False with a message naming the
// file and the line when a column cannot be found (naming the columns the
// header has and the names looked for), when a column is named twice, or a
// wide table has no pair of locus columns.
bool find_table_layout(const std::string &path, const table_row &header, const layout_request &request,
                       table_layout &layout, std::string &error);

// One line telling how the table was read: its shape, delimiter and columns.
std::string layout_description(const table_row &header, const table_layout &layout, char delimiter);

#endif
