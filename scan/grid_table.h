// The scan's rows as a CSV table.
#ifndef ORTAVIN_SCAN_GRID_TABLE_H
#define ORTAVIN_SCAN_GRID_TABLE_H

#include <string>
#include <vector>

#include "files/csv_table.h"
#include "scan/scan_row.h"

// r1,r2,het_expected_replicates,hom_expected_replicates,ns,ms,het_reliability,hom_reliability
std::vector<std::string> grid_table_columns();

// Each row of the table: R1 and R2 as grid_coordinate gives them, then the two
// expected numbers, ns and ms as computed, then the multiple-step method's
// reliabilities with that (ms, ns) for a heterozygote and a homozygote; all six
// NA where no approach reaches the level (the report's "31 31" rows). The 99 %
// the approach is chosen by is that of P(E1) and P(E2), the threshold
// approach's; the multiple-step reliabilities can fall below it (the homozygote's
// does wherever ns < 2 ms - 1). scan/grid_row_text.h forms the lines.

// A grid coordinate as the report prints it, so that a filter on the printed
// R1 and R2 finds the row: the double that its five decimals read back to.
double grid_coordinate(double value);

#endif
