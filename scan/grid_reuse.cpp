// What a grid point is formed from depends on far fewer values than the grid
// has points: the levels of P(E1) on R1 alone, and R1 stays fixed along a row;
// the levels of P(E2) on R2 alone, and every row walks the same R2 values; the
// heterozygote sums on (R1, ms, ns) and the homozygote sums on (R2, ms, ns),
// where the minimal approach (ms, ns) changes only now and then along a row
// and down a column. So each is formed once and kept for as long as it can
// recur:
// - the levels of P(E1), for the current row;
// - the levels of P(E2), one set per column (R2 value) for the whole scan;
// - the heterozygote sums, for the current row, by (ms, ns);
// - the homozygote sums, per column, of the few (ms, ns) met there last.
// Every kept value was formed by the very computation scan_grid_point makes,
// so every point gets the same bits. The memory is 128 bytes per column (some
// 640 kB at the finest step, 5001 columns) and 24 kB for the row, however many
// rows come.
#include "scan/grid_reuse.h"

#include <cstdint>
#include <cstdlib>

namespace {

enum {
    MOST_NS = 31,         // the largest ns of a minimal approach (none found)
    KEPT_PER_COLUMN = 2,  // homozygote sums kept per column
};

struct homozygote_entry {
    run_limits run; // ms = 0: empty
    genotype_sums sums;
};

struct scan_column {
    double r2;
    approach_levels e2;
    homozygote_entry kept[KEPT_PER_COLUMN];
    std::int32_t next_replaced;
};

struct heterozygote_entry {
    std::int64_t row; // the row the sums were formed in; -1: none
    genotype_sums sums;
};

// One scan: its columns, and the row under way.
struct grid_reuse {
    scan_column *columns;
    std::int32_t column_count;
    std::int64_t row;
    double r1;
    approach_levels e1;
    heterozygote_entry heterozygote[MOST_NS + 1][MOST_NS + 1]; // by ms and ns
};

bool start_columns(grid_reuse &reuse, const scan_parameters &p)
{
    std::int32_t count = 0;
    walk_grid_side(p, R2_SIDE, [&](double) { count++; });
    reuse.columns = static_cast<scan_column *>(std::malloc(sizeof(scan_column) * std::size_t(count)));
    if (reuse.columns == nullptr)
        return false;
    reuse.column_count = 0;
    walk_grid_side(p, R2_SIDE, [&](double r2) {
        scan_column &column = reuse.columns[reuse.column_count++];
        column.r2 = r2;
        e2_powers powers;
        prepare_e2_powers(r2, MINIMAL_APPROACH_MOST_N, powers);
        column.e2 = e2_levels(powers, SCAN_CONFIDENCE);
        for (homozygote_entry &entry : column.kept)
            entry.run = {0, 0};
        column.next_replaced = 0;
    });
    return true;
}

std::optional<genotype_sums> heterozygote_sums(grid_reuse &reuse, run_limits run)
{
    heterozygote_entry &entry = reuse.heterozygote[run.ms][run.ns];
    if (entry.row == reuse.row)
        return entry.sums;
    std::optional<genotype_sums> sums = scan_heterozygote_sums(run, reuse.r1);
    if (sums)
        entry = {reuse.row, *sums};
    return sums;
}

std::optional<genotype_sums> homozygote_sums(scan_column &column, run_limits run)
{
    for (const homozygote_entry &entry : column.kept)
        if (entry.run.ms == run.ms && entry.run.ns == run.ns)
            return entry.sums;
    std::optional<genotype_sums> sums = scan_homozygote_sums(run, column.r2);
    if (sums) {
        column.kept[column.next_replaced] = {run, *sums};
        column.next_replaced = (column.next_replaced + 1) % KEPT_PER_COLUMN;
    }
    return sums;
}

} // namespace

bool scan_grid_points(const scan_parameters &p,
                      const std::function<bool(double r1, double r2, const grid_point &point)> &visit)
{
    auto *reuse = static_cast<grid_reuse *>(std::malloc(sizeof(grid_reuse)));
    if (reuse == nullptr || !start_columns(*reuse, p)) {
        std::free(reuse);
        return false;
    }
    for (auto &by_ns : reuse->heterozygote)
        for (heterozygote_entry &entry : by_ns)
            entry.row = -1;
    reuse->row = -1;

    bool complete = true;
    walk_grid_side(p, R1_SIDE, [&](double r1) {
        if (!complete)
            return;
        reuse->row++;
        reuse->r1 = r1;
        e1_powers powers;
        prepare_e1_powers(r1, MINIMAL_APPROACH_MOST_N, powers);
        reuse->e1 = e1_levels(powers, SCAN_CONFIDENCE);
        for (std::int32_t c = 0; c < reuse->column_count && complete; c++) {
            scan_column &column = reuse->columns[c];
            approach best = minimal_approach_of(reuse->e1, column.e2);
            const run_limits run = {best.m, best.n};
            std::optional<genotype_sums> heterozygote = heterozygote_sums(*reuse, run);
            std::optional<genotype_sums> homozygote = heterozygote ? homozygote_sums(column, run) : std::nullopt;
            complete = heterozygote && homozygote &&
                       visit(r1, column.r2, {best, {heterozygote->expected_replicates, heterozygote->reliability,
                                                    homozygote->expected_replicates, homozygote->reliability}});
        }
    });
    std::free(reuse->columns);
    std::free(reuse);
    return complete;
}
