#include "scan/grid_table.h"

#include <cstdint>

std::vector<std::string> grid_table_columns()
{
    return {"r1", "r2", "het_expected_replicates", "hom_expected_replicates", "ns", "ms"};
}

csv_row grid_table_row(const scan_row &row)
{
    if (row.best.m == NO_APPROACH.m && row.best.n == NO_APPROACH.n)
        return {row.r1, row.r2, csv_no_value{}, csv_no_value{}, csv_no_value{}, csv_no_value{}};
    return {row.r1, row.r2, row.het_expected_replicates, row.hom_expected_replicates, std::int64_t(row.best.n),
            std::int64_t(row.best.m)};
}
