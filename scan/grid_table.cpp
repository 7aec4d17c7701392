/*
 * Gives the CSV header's names in column order and passes grid coordinates through fixed5_value.
 */
#include "scan/grid_table.h"

#include "engine/number_text.h"

std::vector<std::string> grid_table_columns()
{
    return {"r1",        "r2", "het_expected_replicates", "hom_expected_replicates", "ns", "ms", "het_reliability",
            "hom_reliability"};
}

double grid_coordinate(double value)
{
    return fixed5_value(value);
}
