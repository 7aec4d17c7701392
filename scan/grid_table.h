// The scan's rows as a CSV table.
#ifndef ORTAVIN_SCAN_GRID_TABLE_H
#define ORTAVIN_SCAN_GRID_TABLE_H

#include <string>
#include <vector>

#include "files/csv_table.h"
#include "scan/grid_scan.h"

// r1,r2,het_expected_replicates,hom_expected_replicates,ns,ms
std::vector<std::string> grid_table_columns();

// One row; NA in ns, ms and both expected numbers where no approach reaches
// the level (the report's "31 31" rows).
csv_row grid_table_row(const scan_row &row);

#endif
