// The scan's rows as text, with the texts of recurring values kept, against
// every field formed afresh: printf for the report, the CSV fields for the
// table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/grid_reuse.h"
#include "engine/grid_walk.h"
#include "files/csv_table.h"
#include "model/model_workspace.h"
#include "scan/grid_row_text.h"
#include "scan/grid_table.h"

namespace {

// One report row by plain printf, the reference for append_report_rows: R1, R2, the two expected
// replicate counts, then n before m. The reliabilities are left out here and appear only in the
// table's row.
std::string report_row_afresh(double r1, double r2, const approach_plan &point)
{
    char row[256];
    // The casts to long make the arguments match %ld whatever integer type n and m have.
    std::snprintf(row, sizeof row, "%0.5lf\t%0.5lf\t%0.5lf\t%0.5lf\t%ld\t%ld\n", r1, r2,
                  point.sums.het_expected_replicates, point.sums.hom_expected_replicates, long(point.best.n),
                  long(point.best.m));
    return row;
}

// One table row with no text kept from an earlier one: eight fields, of which a point without an
// approach fills only the two coordinates and leaves the other six as csv_no_value.
std::string table_row_afresh(double r1, double r2, const approach_plan &point)
{
    std::vector<csv_field> fields = {grid_coordinate(r1), grid_coordinate(r2)};
    if (is_no_approach(point.best))
        fields.insert(fields.end(), 6, csv_no_value{});
    else
        fields.insert(fields.end(), {point.sums.het_expected_replicates, point.sums.hom_expected_replicates,
                                     std::int64_t(point.best.n), std::int64_t(point.best.m),
                                     point.sums.het_reliability, point.sums.hom_reliability});
    // A comma goes in only once the line holds text, so this relies on the first field, R1's, not
    // being empty.
    std::string line;
    for (const csv_field &field : fields)
        line += (line.empty() ? "" : ",") + csv_field_text(field);
    return line + "\n";
}

TEST(GridRowText, KeptTextsAreThoseFormedAfresh)
{
    // The approach changing along the rows and down the columns, rows without
    // an approach, and an R1 of 0.
    const scan_parameters grids[] = {{0.97, 0.62, 0.99, 0.71, 0.01}, {0.3, 0, 1, 0.5, 0.05}};
    std::string tables;
    for (const scan_parameters &grid : grids) {
        model_workspace workspace;
        scan_columns columns;
        ASSERT_TRUE(form_scan_columns(workspace, grid, columns));
        row_reuse *reuse = start_row_reuse(workspace, columns);
        row_texts *texts = start_row_texts(columns.count);
        ASSERT_NE(reuse, nullptr);
        ASSERT_NE(texts, nullptr);
        // One row's points, overwritten at each R1, so both texts must be appended before the walk
        // moves on.
        std::vector<approach_plan> points(std::size_t(columns.count));
        std::string report, table, report_afresh, table_afresh;
        walk_grid_side(grid, R1_SIDE, [&](double r1) {
            // A failed ASSERT in here leaves only the lambda, so the walk still goes on to the
            // next R1.
            ASSERT_TRUE(scan_row_points(*reuse, r1, points.data()));
            append_report_rows(*texts, r1, columns.r2, points.data(), report);
            append_table_rows(*texts, r1, columns.r2, points.data(), table);
            for (std::int32_t c = 0; c < columns.count; c++) {
                report_afresh += report_row_afresh(r1, columns.r2[c], points[std::size_t(c)]);
                table_afresh += table_row_afresh(r1, columns.r2[c], points[std::size_t(c)]);
            }
        });
        EXPECT_EQ(report, report_afresh);
        EXPECT_EQ(table, table_afresh);
        tables += table;
        end_row_texts(texts);
        end_row_reuse(reuse);
        release_scan_columns(columns);
    }
    // Six NA fields ending a line show that at least one grid reached the branch without an
    // approach; otherwise the comparisons above could pass without testing it.
    EXPECT_NE(tables.find("NA,NA,NA,NA,NA,NA\n"), std::string::npos);
}

} // namespace
