/*
 * Turns R columns into a stream of rows: the returned function hands the header and then each row
 * to visit, and stops with false as soon as visit does. One row object is refilled throughout, so
 * its fields change after each visit.
 */
#include "r_data_rows.h"

#include <cstdint>
#include <string>
#include <vector>

// The rows of a list of equally long character vectors, their names the header.
table_row_source data_frame_rows(const Rcpp::List &columns)
{
    return [columns](const table_row_visitor &visit, std::string &error) {
        const Rcpp::CharacterVector names = columns.names();
        std::vector<Rcpp::CharacterVector> fields;
        std::vector<std::string> header;
        for (R_xlen_t k = 0; k < columns.size(); k++) {
            fields.emplace_back(columns[k]);
            header.emplace_back(names[k]);
        }
        table_row row;
        row.line = 1;
        row.fields.assign(header.begin(), header.end());
        if (!visit(row, error))
            return false;
        // Counted on the first column alone, so the others must be at least as long for STRING_ELT
        // to stay in range.
        const R_xlen_t rows = fields.empty() ? 0 : fields[0].size();
        for (R_xlen_t i = 0; i < rows; i++) {
            row.line = std::int64_t(i) + 2;
            for (std::size_t k = 0; k < fields.size(); k++) {
                // An NA arrives as the text NA, which is what CHAR gives for NA_STRING.
                SEXP text = STRING_ELT(fields[k], i);
                row.fields[k] = std::string_view(CHAR(text), std::size_t(LENGTH(text)));
            }
            if (!visit(row, error))
                return false;
        }
        return true;
    };
}

Rcpp::CharacterVector unused_columns(const genotype_rows_read &read)
{
    Rcpp::CharacterVector unused;
    for (std::size_t column : read.layout.unused)
        unused.push_back(read.header[column]);
    return unused;
}
