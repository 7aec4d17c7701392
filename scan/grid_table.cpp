#include "scan/grid_table.h"

#include <cstdint>

std::vector<std::string> grid_table_columns()
{
    return {"r1", "r2", "het_expected_replicates", "hom_expected_replicates", "ns", "ms"};
}

csv_row grid_table_row(const scan_row &row)
{
    const approach &best = row.point.best;
    if (is_no_approach(best))
        return {row.r1, row.r2, csv_no_value{}, csv_no_value{}, csv_no_value{}, csv_no_value{}};
    return {row.r1, row.r2, row.point.sums.het_expected_replicates, row.point.sums.hom_expected_replicates,
            std::int64_t(best.n), std::int64_t(best.m)};
}
