// The scan's rows as text, with the text of each value that recurs formed
// once: the report's rows, "%0.5lf\t%0.5lf\t%0.5lf\t%0.5lf\t%ld\t%ld\n" of R1,
// R2, the two expected numbers of replicates, ns and ms, and the lines of the
// CSV table (scan/grid_table.h).
#ifndef ORTAVIN_SCAN_GRID_ROW_TEXT_H
#define ORTAVIN_SCAN_GRID_ROW_TEXT_H

#include <cstdint>
#include <string>

#include "scan/scan_row.h"

// The texts one writer of rows keeps: those of the R2 of each column, and of
// the values met last along the row and in each column. Each thread that
// forms rows has its own.
struct row_texts;

// Texts for rows of column_count columns; nullptr when their memory cannot be had.
row_texts *start_row_texts(std::int32_t column_count);
void end_row_texts(row_texts *texts);

// Appends to text the report's rows of the row at r1: for each column c, in
// order, R1, r2[c] and what points[c] gives, the same bytes as printf forms.
void append_report_rows(row_texts &texts, double r1, const double *r2, const approach_plan *points, std::string &text);

// Appends to text the CSV lines of the same rows, the same bytes as
// files/csv_table.h forms from their fields.
void append_table_rows(row_texts &texts, double r1, const double *r2, const approach_plan *points, std::string &text);

#endif
