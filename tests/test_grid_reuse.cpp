// The scan's grid points with each distinct quantity formed once against every
// point formed afresh: the same approach and the same bits at every point.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/grid_reuse.h"
#include "engine/grid_walk.h"
#include "model/approach_plan.h"
#include "model/model_workspace.h"
#include "tests/double_bits.h"

namespace {

struct scanned_point {
    double r1, r2;
    approach_plan point;
};

TEST(GridReuse, EveryPointAsWhenFormedAfresh)
{
    // Rows in which the approach changes along the row and down the columns,
    // so that sums are reused within a row, down a column and formed anew; the
    // corner of the space where nothing reaches 99%, R1 and R2 of 1 and a last
    // R1 a rounding error below 0; and one point.
    const scan_parameters grids[] = {
        {0.97, 0.62, 0.99, 0.71, 0.01},
        {0.3, 0, 1, 0.5, 0.05},
        {1, 0.9, 1, 0.9, 0.025},
        {0.75, 0.75, 0.9, 0.9, 0.1},
    };
    for (const scan_parameters &grid : grids) {
        // Each with its own stores, so that neither gets what the other kept.
        model_workspace afresh_workspace, reused_workspace;
        std::vector<scanned_point> afresh, reused;
        walk_scan_grid(grid, [&](double r1, double r2) {
            afresh.push_back({r1, r2, plan_at(afresh_workspace, r1, r2).value()});
        });
        ASSERT_TRUE(scan_grid_points(reused_workspace, grid, [&](double r1, double r2, const approach_plan &point) {
            reused.push_back({r1, r2, point});
            return true;
        }));
        ASSERT_EQ(reused.size(), afresh.size());
        for (std::size_t i = 0; i < afresh.size(); i++) {
            const scanned_point &one = afresh[i], &other = reused[i];
            std::string where = "R1 " + std::to_string(one.r1) + " R2 " + std::to_string(one.r2);
            ASSERT_EQ(bits_of(other.r1), bits_of(one.r1)) << where;
            ASSERT_EQ(bits_of(other.r2), bits_of(one.r2)) << where;
            ASSERT_EQ(other.point.best.m, one.point.best.m) << where;
            ASSERT_EQ(other.point.best.n, one.point.best.n) << where;
            const enumeration_sums &a = one.point.sums, &b = other.point.sums;
            ASSERT_EQ(bits_of(b.het_expected_replicates), bits_of(a.het_expected_replicates)) << where;
            ASSERT_EQ(bits_of(b.het_reliability), bits_of(a.het_reliability)) << where;
            ASSERT_EQ(bits_of(b.hom_expected_replicates), bits_of(a.hom_expected_replicates)) << where;
            ASSERT_EQ(bits_of(b.hom_reliability), bits_of(a.hom_reliability)) << where;
        }
    }
}

} // namespace
