/*
 * Turns the requests and results of the reports into CSV rows. Each pair of functions, one for the
 * column names and one for the rows, has to list its fields in the same order, because nothing
 * here ties a value to its name. The request's values are repeated in every row, so that a row can
 * be read on its own.
 */
#include "calculator/report_tables.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/interval_methods.h"

// Gives counts such as m, n and x one integer type, apart from the double fields beside them.
static csv_field whole(std::int64_t value)
{
    return std::int64_t(value);
}

std::vector<std::string> threshold_table_columns()
{
    return {"confidence", "m", "n", "r1_threshold", "r2_threshold"};
}

std::vector<csv_row> threshold_table_rows(const threshold_table_request &request,
                                          const std::vector<threshold_table_row> &rows)
{
    std::vector<csv_row> table;
    table.reserve(rows.size());
    for (const threshold_table_row &row : rows)
        table.push_back({request.confidence, whole(row.m), whole(row.n), row.r1_threshold, row.r2_threshold});
    return table;
}

std::vector<std::string> approach_listing_columns()
{
    return {"r1", "r2", "confidence", "m", "n", "p_e1", "p_e2"};
}

std::vector<csv_row> approach_listing_rows(const approach_listing_request &request,
                                           const std::vector<approach_listing_row> &rows)
{
    std::vector<csv_row> table;
    table.reserve(rows.size());
    for (const approach_listing_row &row : rows)
        table.push_back({request.r1, request.r2, request.confidence, whole(row.m), whole(row.n), row.p_e1, row.p_e2});
    return table;
}

std::vector<std::string> lower_limits_columns()
{
    return {"x", "n", "confidence", "method", "lower_limit"};
}

std::vector<csv_row> lower_limits_rows(const lower_limits_request &request, const lower_limits &limits)
{
    std::vector<csv_row> table;
    // The list that write_lower_limits also walks, so the rows follow the order of the report's
    // lines.
    for (const interval_method_entry &method : INTERVAL_METHODS) {
        double limit = limit_by_method(limits, method.method);
        // -1 is the closed formulas' mark of a confidence level outside (0, 1), not a limit.
        csv_field value = std::isnan(limit) ? csv_field(csv_no_value{}) : csv_field(limit);
        table.push_back({whole(request.x), whole(request.n), request.confidence, std::string(method.id), value});
    }
    return table;
}

std::vector<std::string> multiple_step_columns()
{
    return {"r1", "r2", "ms", "ns", "hom_expected_replicates", "hom_reliability", "het_expected_replicates",
            "het_reliability"};
}

std::vector<csv_row> multiple_step_rows(const replicate_run &run, const enumeration_sums &sums)
{
    // The outer braces are the table and the inner ones its single row; the homozygote's pair
    // comes before the heterozygote's, as in the column names.
    return {{run.r1, run.r2, whole(run.ms), whole(run.ns), sums.hom_expected_replicates,
             sums.hom_reliability, sums.het_expected_replicates, sums.het_reliability}};
}
