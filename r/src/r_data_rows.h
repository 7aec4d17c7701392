// A data frame's columns, as texts, handed to the engine's table readers row
// by row as a file's records would be: the header is line 1, so that row i of
// the data frame is line i + 1 in every message, as it would be in a CSV file
// that write.csv wrote of it.
#ifndef ORTAVIN_R_DATA_ROWS_H
#define ORTAVIN_R_DATA_ROWS_H

#include <Rcpp.h>

#include "engine/tables/genotype_rows.h"

// The rows of a list of equally long character vectors, their names the header.
table_row_source data_frame_rows(const Rcpp::List &columns);

// The columns of the data read for nothing.
Rcpp::CharacterVector unused_columns(const genotype_rows_read &read);

#endif
