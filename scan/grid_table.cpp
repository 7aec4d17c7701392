#include "scan/grid_table.h"

#include <cstdint>

#include "console/number_text.h"

std::vector<std::string> grid_table_columns()
{
    return {"r1", "r2", "het_expected_replicates", "hom_expected_replicates", "ns", "ms"};
}

csv_row grid_table_row(const scan_row &row)
{
    // The grid's coordinates as the report prints them, so that a filter on the
    // printed R1 and R2 finds the row; the results stay as computed.
    const double r1 = fixed5_value(row.r1);
    const double r2 = fixed5_value(row.r2);
    const approach &best = row.point.best;
    if (is_no_approach(best))
        return {r1, r2, csv_no_value{}, csv_no_value{}, csv_no_value{}, csv_no_value{}};
    return {r1, r2, row.point.sums.het_expected_replicates, row.point.sums.hom_expected_replicates,
            std::int64_t(best.n), std::int64_t(best.m)};
}
