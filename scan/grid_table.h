// The scan's rows as a CSV table.
#ifndef ORTAVIN_SCAN_GRID_TABLE_H
#define ORTAVIN_SCAN_GRID_TABLE_H

#include <string>
#include <vector>

#include "files/csv_table.h"
#include "scan/grid_scan.h"

// r1,r2,het_expected_replicates,hom_expected_replicates,ns,ms
std::vector<std::string> grid_table_columns();

// Appends the CSV line of row to text, without taking memory of its own; NA
// in ns, ms and both expected numbers where no approach reaches the level (the
// report's "31 31" rows).
void append_grid_table_line(const scan_row &row, std::string &text);

#endif
