// The options that say how a replicates table is read, for every program that
// reads one: --missing, --bin, --keep-codes, --delimiter, --layout and --columns.
#ifndef ORTAVIN_PROGRAM_TABLE_OPTIONS_H
#define ORTAVIN_PROGRAM_TABLE_OPTIONS_H

#include <string>
#include <vector>

#include "engine/tables/table_layout.h"

namespace CLI {
class App;
}

// The options' texts as given, read once the command line is parsed.
struct table_option_texts {
    std::string missing;
    bool missing_given = false;
    std::string delimiter;
    std::string layout;
    std::string columns;
    double allele_bin = 1.0; // sizes within one bin this wide are one allele
    bool keep_codes = false; // named codes (OL) are alleles
};

// Adds the six options to app, their texts and values into texts.
void add_table_options(CLI::App &app, table_option_texts &texts);

// The request and the missing codes the texts give, a table that is not UTF-8
// read in the system's code page (files/system_code_page.h). False with the
// usage error's text in error when --columns cannot be read.
bool read_table_options(const table_option_texts &texts, table_request &request,
                        std::vector<std::string> &missing_codes, std::string &error);

#endif
