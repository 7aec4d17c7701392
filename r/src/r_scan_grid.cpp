// The scan over the grid of R1 and R2: one row per grid point in scan order
// (R1 from its maximum down, and for each R1 every R2 from its maximum down),
// R1 and R2 as the scan's table gives them (the doubles nearest to their five
// printed decimals), with the expected replicates of the multiple-step method
// at the minimal approach, that approach as ns and ms, and the method's own
// reliabilities with it (as the scan's CSV has them); NA in those six where no
// approach reaches 99 %.
//
// The rows are formed as the scan program forms them, by the pool of row
// workers (engine/row_workers.h), a block of R1 rows at a time by whichever
// worker takes it next with a row walker of its own (engine/grid_reuse.h), which
// gives every point the same bits whatever rows it walked before; each worker
// writes its rows straight into their places in the table. The calling thread
// meanwhile looks for an interrupt (Esc, Ctrl-C) without leaving the
// computation and shows the progress through the R function it is given, as
// function(done, rows), or none when that is NULL. At an interrupt, or an
// error of that function, the workers stop, every memory of the scan is given
// back, and then the interrupt or the error reaches R. A worker that lacks
// memory stops the others; the calling thread then forms the rows not yet
// formed alone, so that a scan that fits in memory on one thread is never cut
// short by the others.
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include <Rcpp.h>

#include "engine/computations.h"
#include "engine/grid_reuse.h"
#include "engine/grid_walk.h"
#include "engine/number_text.h"
#include "engine/row_block_starts.h"
#include "engine/row_workers.h"
#include "engine/usable_cores.h"
#include "r_rejection.h"

namespace {

// The grid points of a block, at most about (at least one row).
const std::int64_t BLOCK_POINTS = 4096;

void check_interrupt(void *)
{
    R_CheckUserInterrupt();
}

// True when an interrupt is pending; R_ToplevelExec keeps its jump inside.
bool interrupt_pending()
{
    return R_ToplevelExec(check_interrupt, nullptr) == FALSE;
}

// The table's columns, written by any worker at the places of its rows.
struct table_columns {
    double *r1, *r2, *het_expected, *hom_expected;
    int *ns, *ms;
    double *het_reliability, *hom_reliability;
};

// A worker's own walker, computing with its own workspace, and the points of
// one row.
struct row_former {
    model_workspace workspace;
    row_reuse *reuse = nullptr;
    std::vector<approach_plan> points;

    row_former() = default;
    row_former(const row_former &) = delete;
    row_former &operator=(const row_former &) = delete;
    ~row_former() { end_row_reuse(reuse); }
};

std::unique_ptr<row_former> start_former(const scan_columns &columns)
{
    std::unique_ptr<row_former> former(new (std::nothrow) row_former);
    if (former == nullptr)
        return nullptr;
    try {
        former->points.resize(std::size_t(columns.count));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    former->reuse = start_row_reuse(former->workspace, columns);
    if (former->reuse == nullptr)
        return nullptr;
    return former;
}

// One scan shared by the workers.
struct scan_work {
    const scan_columns *columns;
    const std::vector<double> *r1;
    std::vector<double> printed_r2; // each column's R2 as the table gives it
    table_columns table;
    std::vector<std::int64_t> starts; // the first row of each block, then the rows
    std::vector<std::unique_ptr<row_former>> formers;

    scan_work(const scan_columns &c, const std::vector<double> &values, table_columns t)
        : columns(&c), r1(&values), printed_r2(std::size_t(c.count)), table(t)
    {
        for (std::int32_t k = 0; k < c.count; k++)
            printed_r2[std::size_t(k)] = fixed5_value(c.r2[k]);
    }
};

// Writes the points of row into the table.
void write_row(scan_work &work, std::int64_t row, const std::vector<approach_plan> &points)
{
    const std::int32_t count = work.columns->count;
    const double r1 = fixed5_value((*work.r1)[std::size_t(row)]);
    for (std::int32_t c = 0; c < count; c++) {
        const std::size_t at = std::size_t(row) * std::size_t(count) + std::size_t(c);
        const approach_plan &point = points[std::size_t(c)];
        const bool reached = !is_no_approach(point.best);
        work.table.r1[at] = r1;
        work.table.r2[at] = work.printed_r2[std::size_t(c)];
        work.table.het_expected[at] = reached ? point.sums.het_expected_replicates : NA_REAL;
        work.table.hom_expected[at] = reached ? point.sums.hom_expected_replicates : NA_REAL;
        work.table.ns[at] = reached ? point.best.n : NA_INTEGER;
        work.table.ms[at] = reached ? point.best.m : NA_INTEGER;
        work.table.het_reliability[at] = reached ? point.sums.het_reliability : NA_REAL;
        work.table.hom_reliability[at] = reached ? point.sums.hom_reliability : NA_REAL;
    }
}

// Forms the rows of block with worker's former; false when the memory for
// them cannot be had.
bool form_block(scan_work &work, std::int64_t block, std::int32_t worker)
{
    std::unique_ptr<row_former> &former = work.formers[std::size_t(worker)];
    if (former == nullptr)
        former = start_former(*work.columns);
    if (former == nullptr)
        return false;
    for (std::int64_t row = work.starts[std::size_t(block)]; row < work.starts[std::size_t(block) + 1]; row++) {
        if (!scan_row_points(*former->reuse, (*work.r1)[std::size_t(row)], former->points.data()))
            return false;
        write_row(work, row, former->points);
    }
    return true;
}

// The columns of a scan, given back however the scan ends.
struct held_columns {
    scan_columns columns;
    held_columns() = default;
    held_columns(const held_columns &) = delete;
    held_columns &operator=(const held_columns &) = delete;
    ~held_columns() { release_scan_columns(columns); }
};

} // namespace

// [[Rcpp::export(.scan_grid)]]
Rcpp::List scan_grid_table(double r1_max, double r1_min, double r2_max, double r2_min, double step, int threads,
                           Rcpp::Nullable<Rcpp::Function> progress)
{
    const scan_parameters parameters = {r1_max, r1_min, r2_max, r2_min, step};
    stop_if_rejected(scan_parameter_rejection(parameters));
    // The table first: an allocation R cannot make is an R error, which would
    // jump past whatever the C++ code holds.
    const R_xlen_t rows = R_xlen_t(grid_point_count(parameters));
    Rcpp::NumericVector r1(rows), r2(rows), het_expected(rows), hom_expected(rows), het_reliability(rows),
        hom_reliability(rows);
    Rcpp::IntegerVector ns(rows), ms(rows);
    Rcpp::List made = Rcpp::List::create(Rcpp::Named("r1") = r1, Rcpp::Named("r2") = r2,
                                         Rcpp::Named("het_expected_replicates") = het_expected,
                                         Rcpp::Named("hom_expected_replicates") = hom_expected,
                                         Rcpp::Named("ns") = ns, Rcpp::Named("ms") = ms,
                                         Rcpp::Named("het_reliability") = het_reliability,
                                         Rcpp::Named("hom_reliability") = hom_reliability);
    std::optional<Rcpp::Function> show_progress;
    if (progress.isNotNull())
        show_progress = Rcpp::Function(progress.get());
    std::vector<double> r1_values;
    walk_grid_side(parameters, R1_SIDE, [&](double value) { r1_values.push_back(value); });
    model_workspace workspace; // the calling thread's, for the columns
    held_columns held;
    const scan_columns &columns = held.columns;
    if (!form_scan_columns(workspace, parameters, held.columns))
        stop_for_lack_of_memory();
    scan_work work(columns, r1_values,
                   {REAL(r1), REAL(r2), REAL(het_expected), REAL(hom_expected), INTEGER(ns), INTEGER(ms),
                    REAL(het_reliability), REAL(hom_reliability)});

    row_work blocks;
    blocks.threads = threads > 0 ? threads : default_threads();
    work.starts = row_block_starts(std::int64_t(r1_values.size()), columns.count, BLOCK_POINTS, blocks.threads);
    blocks.blocks = std::int64_t(work.starts.size()) - 1;
    work.formers.resize(std::size_t(row_work_workers(blocks)));
    blocks.form = [&work](std::int64_t block, row_work_place place) {
        return form_block(work, block, place.worker);
    };
    blocks.workers_ended = [&work] {
        for (std::unique_ptr<row_former> &former : work.formers)
            former.reset();
    };

    // The calling thread: the progress after each block, the interrupts
    // between them and while it waits.
    bool interrupted = false;
    std::exception_ptr progress_failure;
    std::int64_t shown = -1;
    blocks.progress = [&](std::int64_t blocks_taken) {
        const std::int64_t done = work.starts[std::size_t(blocks_taken)] * columns.count;
        if (!show_progress || progress_failure || done == shown)
            return;
        shown = done;
        try {
            (*show_progress)(double(done), double(rows));
        } catch (...) {
            progress_failure = std::current_exception();
        }
    };
    blocks.interrupted = [&]() {
        if (!interrupted && !progress_failure)
            interrupted = interrupt_pending();
        return interrupted || bool(progress_failure);
    };
    const row_work_end end = run_row_work(blocks);
    work.formers.clear();
    if (interrupted)
        throw Rcpp::internal::InterruptedException();
    if (progress_failure)
        std::rethrow_exception(progress_failure);
    if (end != ROW_WORK_COMPLETE)
        stop_for_lack_of_memory();
    if (show_progress && shown != std::int64_t(rows))
        (*show_progress)(double(rows), double(rows));
    return made;
}
