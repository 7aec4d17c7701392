// The scan figure keeps at most one cell per pixel of a panel: of a long axis
// the grid point at the centre of each picture cell, in scan order.
#include <gtest/gtest.h>

#include <cstdint>

#include "figures/scan_figure.h"

namespace {

TEST(ScanFigureCells, AtMostOnePerPixelEachTheGridPointAtItsCentre)
{
    // Each cell carries its grid row and column, to see which point it is.
    struct {
        std::int64_t rows, columns;     // of the grid
        std::int64_t kept_rows, kept_columns;
        std::int64_t first_row, last_row; // the grid rows the first and last rows of cells show
    } const cases[] = {
        {3, 4, 3, 4, 0, 2},           // a small grid: every point
        // A panel of the PNG printed 17 cm wide: 269 pixels across, 350 up.
        {1000, 3, 269, 3, 1, 998},    // thinned across
        {3, 1000, 3, 350, 0, 2},      // thinned up
        {10001, 600, 269, 350, 18, 9982},
    };
    for (const auto &c : cases) {
        scan_figure_data figure = start_scan_figure(1, 0, 1, 0.5, 0.1, c.rows, c.columns);
        for (std::int64_t row = 0; row < c.rows; row++)
            for (std::int64_t column = 0; column < c.columns; column++)
                add_scan_point(figure, 1 - 0.0001 * double(row), 1 - 0.0001 * double(column),
                               {true, float(row), float(column), 5});
        const std::string where = std::to_string(c.rows) + " by " + std::to_string(c.columns);
        ASSERT_EQ(std::int64_t(figure.r1_values.size()), c.kept_rows) << where;
        ASSERT_EQ(std::int64_t(figure.r2_values.size()), c.kept_columns) << where;
        ASSERT_EQ(std::int64_t(figure.cells.size()), c.kept_rows * c.kept_columns) << where;
        EXPECT_EQ(figure.cells.front().het_expected_replicates, float(c.first_row)) << where;
        EXPECT_EQ(figure.cells.back().het_expected_replicates, float(c.last_row)) << where;
        EXPECT_EQ(figure.r1_values.back(), 1 - 0.0001 * double(c.last_row)) << where;
        for (std::size_t row = 0; row < figure.r1_values.size(); row++)
            for (std::size_t column = 0; column < figure.r2_values.size(); column++) {
                // Every row of cells holds one grid row, every column one grid column.
                const std::size_t row_start = row * figure.r2_values.size();
                const scan_cell &cell = figure.cells[row_start + column];
                ASSERT_EQ(cell.het_expected_replicates, figure.cells[row_start].het_expected_replicates);
                ASSERT_EQ(cell.hom_expected_replicates, figure.cells[column].hom_expected_replicates);
            }
    }
}

} // namespace
