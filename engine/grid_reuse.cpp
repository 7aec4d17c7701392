// What a grid point is formed from depends on far fewer values than the grid
// has points: the levels of P(E1) on R1 alone, and R1 stays fixed along a row;
// the levels of P(E2) on R2 alone, and every row walks the same R2 values; the
// heterozygote sums on (R1, ms, ns) and the homozygote sums on (R2, ms, ns),
// where the minimal approach (ms, ns) changes only now and then along a row
// and down a column. So each is formed once and kept for as long as it can
// recur:
// - the levels of P(E2), one set per column (R2 value) for the whole scan,
//   shared by every walker of rows;
// - the levels of P(E1), for the row under way;
// - the heterozygote sums, for the row under way, by (ms, ns);
// - the homozygote sums, per column, of the few (ms, ns) the walker met there
//   last, and of every (ms, ns) that any walker met there, up to
//   SHARED_PER_COLUMN of them (a column of the whole space meets some 21),
//   shared by all: each entry is written once, by the first walker that
//   forms its sums, and published by its state, so readers take no lock and
//   walkers of different columns never meet.
// Every kept value was formed by the very computation plan_at makes,
// so every point gets the same bits, whichever rows a walker takes and
// whichever walker formed a value. The memory is 768 bytes per column shared
// (some 3.8 MB at the finest step, 5001 columns), and per walker 52 bytes per
// column and 24 kB for the row, however many rows come.
#include "engine/grid_reuse.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/grid_walk.h"

namespace {

enum {
    MOST_NS = NO_APPROACH.n, // the largest ns of a minimal approach (none found)
    KEPT_PER_COLUMN = 2,     // homozygote sums kept per column by a walker
    SHARED_PER_COLUMN = 24,  // homozygote sums kept per column for all walkers
};

enum entry_state { ENTRY_EMPTY, ENTRY_BEING_WRITTEN, ENTRY_READY };

struct homozygote_entry {
    run_limits run; // ms = 0: empty
    genotype_sums sums;
};

template <int kept_count> struct kept_homozygote {
    homozygote_entry kept[kept_count];
    std::int32_t next_replaced;

    const genotype_sums *find(run_limits run) const
    {
        for (const homozygote_entry &entry : kept)
            if (entry.run.ms == run.ms && entry.run.ns == run.ns)
                return &entry.sums;
        return nullptr;
    }
    void keep(run_limits run, const genotype_sums &sums)
    {
        kept[next_replaced] = {run, sums};
        next_replaced = (next_replaced + 1) % kept_count;
    }
    void empty()
    {
        for (homozygote_entry &entry : kept)
            entry.run = {0, 0};
        next_replaced = 0;
    }
};
using walker_homozygote = kept_homozygote<KEPT_PER_COLUMN>;

struct heterozygote_entry {
    std::int64_t row; // the row the sums were formed in; -1: none
    genotype_sums sums;
};

// The sums of a column that every walker reads: entries taken in order, each
// written once and ready from then on.
struct shared_column {
    struct entry {
        std::atomic<std::int32_t> state;
        run_limits run;
        genotype_sums sums;
    } entries[SHARED_PER_COLUMN];

    const genotype_sums *find(run_limits run) const
    {
        for (const entry &e : entries) {
            const std::int32_t state = e.state.load(std::memory_order_acquire);
            if (state == ENTRY_EMPTY)
                return nullptr; // the entries after it are empty too
            if (state == ENTRY_READY && e.run.ms == run.ms && e.run.ns == run.ns)
                return &e.sums;
        }
        return nullptr;
    }
    // Keeps the sums in the first empty entry, when there is one.
    void keep(run_limits run, const genotype_sums &sums)
    {
        for (entry &e : entries) {
            std::int32_t empty = ENTRY_EMPTY;
            if (e.state.load(std::memory_order_relaxed) != ENTRY_EMPTY ||
                !e.state.compare_exchange_strong(empty, ENTRY_BEING_WRITTEN, std::memory_order_relaxed))
                continue;
            e.run = run;
            e.sums = sums;
            e.state.store(ENTRY_READY, std::memory_order_release);
            return;
        }
    }
    void empty()
    {
        for (entry &e : entries)
            e.state.store(ENTRY_EMPTY, std::memory_order_relaxed);
    }
};

} // namespace

struct shared_homozygote_sums {
    shared_column *columns;
};

struct row_reuse {
    model_workspace *workspace; // the walker's own
    const scan_columns *columns;
    walker_homozygote *homozygote; // one per column
    std::int64_t row;            // rows walked before the one under way
    double r1;
    approach_levels e1;
    heterozygote_entry heterozygote[MOST_NS + 1][MOST_NS + 1]; // by ms and ns
};

namespace {

std::optional<genotype_sums> heterozygote_sums(row_reuse &reuse, run_limits run)
{
    heterozygote_entry &entry = reuse.heterozygote[run.ms][run.ns];
    if (entry.row == reuse.row)
        return entry.sums;
    std::optional<genotype_sums> sums = planned_half_sums(*reuse.workspace, HETEROZYGOTE_HALF, run, reuse.r1);
    if (sums)
        entry = {reuse.row, *sums};
    return sums;
}

// The sums of column c: the walker's own, or else those another walker
// formed, or else formed here and shared.
std::optional<genotype_sums> homozygote_sums(row_reuse &reuse, std::int32_t c, run_limits run)
{
    walker_homozygote &own = reuse.homozygote[c];
    if (const genotype_sums *kept = own.find(run))
        return *kept;
    shared_column &shared = reuse.columns->homozygote->columns[c];
    if (const genotype_sums *kept = shared.find(run)) {
        own.keep(run, *kept);
        return *kept;
    }
    std::optional<genotype_sums> sums = planned_half_sums(*reuse.workspace, HOMOZYGOTE_HALF, run, reuse.columns->r2[c]);
    if (sums) {
        own.keep(run, *sums);
        if (shared.find(run) == nullptr)
            shared.keep(run, *sums);
    }
    return sums;
}

} // namespace

bool form_scan_columns(model_workspace &workspace, const scan_parameters &p, scan_columns &columns)
{
    const std::int64_t count = grid_side_values(p, R2_SIDE);
    columns.r2 = static_cast<double *>(std::malloc(sizeof(double) * std::size_t(count)));
    columns.e2 = static_cast<approach_levels *>(std::malloc(sizeof(approach_levels) * std::size_t(count)));
    columns.homozygote = new (std::nothrow) shared_homozygote_sums;
    if (columns.homozygote != nullptr)
        columns.homozygote->columns = new (std::nothrow) shared_column[std::size_t(count)];
    if (columns.r2 == nullptr || columns.e2 == nullptr || columns.homozygote == nullptr ||
        columns.homozygote->columns == nullptr) {
        release_scan_columns(columns);
        return false;
    }
    columns.count = 0;
    walk_grid_side(p, R2_SIDE, [&](double r2) {
        binomial_powers powers;
        prepare_binomial_powers(r2, MINIMAL_APPROACH_MOST_N, powers);
        columns.r2[columns.count] = r2;
        columns.e2[columns.count] = e2_levels(workspace, powers, PLAN_CONFIDENCE);
        columns.homozygote->columns[columns.count].empty();
        columns.count++;
    });
    return true;
}

void release_scan_columns(scan_columns &columns)
{
    std::free(columns.r2);
    std::free(columns.e2);
    if (columns.homozygote != nullptr)
        delete[] columns.homozygote->columns;
    delete columns.homozygote;
    columns = {};
}

row_reuse *start_row_reuse(model_workspace &workspace, const scan_columns &columns)
{
    auto *reuse = static_cast<row_reuse *>(std::malloc(sizeof(row_reuse)));
    auto *homozygote =
        static_cast<walker_homozygote *>(std::malloc(sizeof(walker_homozygote) * std::size_t(columns.count)));
    if (reuse == nullptr || homozygote == nullptr) {
        std::free(reuse);
        std::free(homozygote);
        return nullptr;
    }
    reuse->workspace = &workspace;
    reuse->columns = &columns;
    reuse->homozygote = homozygote;
    reuse->row = -1;
    for (auto &by_ns : reuse->heterozygote)
        for (heterozygote_entry &entry : by_ns)
            entry.row = -1;
    for (std::int32_t c = 0; c < columns.count; c++)
        homozygote[c].empty();
    return reuse;
}

void end_row_reuse(row_reuse *reuse)
{
    if (reuse == nullptr)
        return;
    std::free(reuse->homozygote);
    std::free(reuse);
}

bool scan_row_points(row_reuse &reuse, double r1, approach_plan *points)
{
    const scan_columns &columns = *reuse.columns;
    reuse.row++;
    reuse.r1 = r1;
    e1_powers powers;
    prepare_e1_powers(r1, MINIMAL_APPROACH_MOST_N, powers);
    reuse.e1 = e1_levels(*reuse.workspace, powers, PLAN_CONFIDENCE);
    for (std::int32_t c = 0; c < columns.count; c++) {
        approach best = minimal_approach_of(reuse.e1, columns.e2[c]);
        const run_limits run = {best.m, best.n};
        std::optional<genotype_sums> heterozygote = heterozygote_sums(reuse, run);
        if (!heterozygote)
            return false;
        std::optional<genotype_sums> homozygote = homozygote_sums(reuse, c, run);
        if (!homozygote)
            return false;
        points[c] = {best, {heterozygote->expected_replicates, heterozygote->reliability,
                            homozygote->expected_replicates, homozygote->reliability}};
    }
    return true;
}

bool scan_grid_points(model_workspace &workspace, const scan_parameters &p,
                      const std::function<bool(double r1, double r2, const approach_plan &point)> &visit)
{
    scan_columns columns;
    if (!form_scan_columns(workspace, p, columns))
        return false;
    row_reuse *reuse = start_row_reuse(workspace, columns);
    auto *points = static_cast<approach_plan *>(std::malloc(sizeof(approach_plan) * std::size_t(columns.count)));
    bool complete = reuse != nullptr && points != nullptr;
    walk_grid_side(p, R1_SIDE, [&](double r1) {
        if (!complete)
            return;
        complete = scan_row_points(*reuse, r1, points);
        for (std::int32_t c = 0; c < columns.count && complete; c++)
            complete = visit(r1, columns.r2[c], points[c]);
    });
    std::free(points);
    end_row_reuse(reuse);
    release_scan_columns(columns);
    return complete;
}
