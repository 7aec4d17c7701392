// The scan over the grid of R1 and R2: one row per grid point in scan order
// (R1 from its maximum down, and for each R1 every R2 from its maximum down),
// R1 and R2 as the scan's table gives them (the doubles nearest to their five
// printed decimals), with the expected replicates of the multiple-step method
// at the minimal approach, and that approach as ns and ms; NA in those four
// where no approach reaches 99 %.
//
// The rows are formed as the scan program forms them, by several threads at
// once, each R1 row by whichever thread takes it next with a row walker of its
// own (scan/grid_reuse.h), which gives every point the same bits whatever rows
// it walked before; each thread writes its rows straight into their places in
// the table. The calling thread forms rows too and, between them (and while it
// waits for the others), looks for an interrupt (Esc, Ctrl-C) without leaving
// the computation and shows the progress through the R function it is given,
// as function(done, rows), or none when that is NULL. At an interrupt, or an
// error of that function, the threads stop, every memory of the scan is given
// back, and then the interrupt or the error reaches R. A thread that lacks
// memory stops the others; the calling thread then forms the rows not yet
// formed alone, so that a scan that fits in memory on one thread is never cut
// short by the others.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <Rcpp.h>

#include "engine/computations.h"
#include "engine/number_text.h"
#include "engine/usable_cores.h"
#include "r_rejection.h"
#include "scan/grid_reuse.h"
#include "scan/grid_walk.h"

namespace {

// How often the calling thread looks for an interrupt while it waits.
const std::chrono::milliseconds WAIT_STEP(50);

void check_interrupt(void *)
{
    R_CheckUserInterrupt();
}

// True when an interrupt is pending; R_ToplevelExec keeps its jump inside.
bool interrupt_pending()
{
    return R_ToplevelExec(check_interrupt, nullptr) == FALSE;
}

// The table's columns, written by any thread at the places of its rows.
struct table_columns {
    double *r1, *r2, *het_expected, *hom_expected;
    int *ns, *ms;
};

// One scan shared by its threads.
struct scan_work {
    const scan_columns *columns;
    const std::vector<double> *r1;
    std::vector<double> printed_r2; // each column's R2 as the table gives it
    table_columns table;
    std::vector<std::atomic<bool>> row_done;
    std::atomic<std::int64_t> next_row{0};
    std::atomic<std::int64_t> rows_done{0};
    std::atomic<bool> stopping{false};
    std::atomic<bool> lacked_memory{false};
    std::mutex lock;
    std::condition_variable row_finished;

    scan_work(const scan_columns &c, const std::vector<double> &values, table_columns t)
        : columns(&c), r1(&values), printed_r2(std::size_t(c.count)), table(t), row_done(values.size())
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
    }
}

// A thread's own walker, computing with its thread's workspace, and the
// points of one row.
struct row_former {
    row_reuse *reuse = nullptr;
    std::vector<approach_plan> points;

    bool start(model_workspace &workspace, const scan_columns &columns)
    {
        try {
            points.resize(std::size_t(columns.count));
        } catch (const std::bad_alloc &) {
            return false;
        }
        reuse = start_row_reuse(workspace, columns);
        return reuse != nullptr;
    }
    ~row_former() { end_row_reuse(reuse); }
};

// Forms one row; false when the memory for it cannot be had.
bool form_row(scan_work &work, row_former &former, std::int64_t row)
{
    if (!scan_row_points(*former.reuse, (*work.r1)[std::size_t(row)], former.points.data()))
        return false;
    write_row(work, row, former.points);
    work.row_done[std::size_t(row)] = true;
    work.rows_done++;
    work.row_finished.notify_all();
    return true;
}

// A worker: takes the next row not yet taken until none is left or the scan stops.
void work_rows(scan_work &work)
{
    {
        model_workspace workspace;
        row_former former;
        bool complete = former.start(workspace, *work.columns);
        const std::int64_t rows = std::int64_t(work.r1->size());
        while (complete && !work.stopping) {
            const std::int64_t row = work.next_row++;
            if (row >= rows)
                break;
            complete = form_row(work, former, row);
        }
        if (!complete) {
            work.lacked_memory = true;
            work.stopping = true;
        }
    }
    work.row_finished.notify_all();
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
    Rcpp::NumericVector r1(rows), r2(rows), het_expected(rows), hom_expected(rows);
    Rcpp::IntegerVector ns(rows), ms(rows);
    Rcpp::List made = Rcpp::List::create(Rcpp::Named("r1") = r1, Rcpp::Named("r2") = r2,
                                         Rcpp::Named("het_expected_replicates") = het_expected,
                                         Rcpp::Named("hom_expected_replicates") = hom_expected,
                                         Rcpp::Named("ns") = ns, Rcpp::Named("ms") = ms);
    std::optional<Rcpp::Function> show_progress;
    if (progress.isNotNull())
        show_progress = Rcpp::Function(progress.get());
    std::vector<double> r1_values;
    walk_grid_side(parameters, R1_SIDE, [&](double value) { r1_values.push_back(value); });
    model_workspace workspace; // the calling thread's
    held_columns held;
    const scan_columns &columns = held.columns;
    if (!form_scan_columns(workspace, parameters, held.columns))
        stop_for_lack_of_memory();
    scan_work work(columns, r1_values, {REAL(r1), REAL(r2), REAL(het_expected), REAL(hom_expected), INTEGER(ns),
                                        INTEGER(ms)});

    const std::int32_t thread_count = threads > 0 ? threads : default_threads();
    const std::int64_t row_count = std::int64_t(r1_values.size());
    std::vector<std::thread> workers;
    for (std::int32_t i = 1; i < thread_count && i < row_count; i++) {
        try {
            workers.emplace_back(work_rows, std::ref(work));
        } catch (const std::system_error &) {
            break; // the system has no more threads to give: the ones started do the work
        }
    }

    // The calling thread: rows of its own, and the interrupts and the progress
    // between them; then the waiting for the workers.
    bool interrupted = false;
    std::exception_ptr progress_failure;
    std::int64_t shown = -1;
    auto look_in = [&]() {
        if (interrupted || progress_failure)
            return;
        interrupted = interrupt_pending();
        const std::int64_t done = work.rows_done;
        if (interrupted || !show_progress || done == shown)
            return;
        shown = done;
        try {
            (*show_progress)(double(done * columns.count), double(rows));
        } catch (...) {
            progress_failure = std::current_exception();
        }
    };
    {
        row_former former;
        bool started = former.start(workspace, columns);
        while (started && !work.stopping && !interrupted && !progress_failure) {
            const std::int64_t row = work.next_row++;
            if (row >= row_count)
                break;
            if (!form_row(work, former, row)) {
                work.lacked_memory = true;
                work.stopping = true;
            }
            look_in();
        }
        if (!started) {
            work.lacked_memory = true;
            work.stopping = true;
        }
        if (interrupted || progress_failure)
            work.stopping = true;
        std::unique_lock<std::mutex> held(work.lock);
        while (work.rows_done < row_count && !work.stopping) {
            work.row_finished.wait_for(held, WAIT_STEP);
            held.unlock();
            look_in();
            if (interrupted || progress_failure)
                work.stopping = true;
            held.lock();
        }
    }
    for (std::thread &worker : workers)
        worker.join();

    // A worker that lacked memory left rows: the calling thread forms them alone.
    bool complete = work.rows_done == row_count;
    if (!complete && !interrupted && !progress_failure) {
        row_former former;
        complete = former.start(workspace, columns);
        for (std::int64_t row = 0; row < row_count && complete && !interrupted && !progress_failure; row++)
            if (!work.row_done[std::size_t(row)]) {
                complete = form_row(work, former, row);
                look_in();
            }
    }
    if (interrupted)
        throw Rcpp::internal::InterruptedException();
    if (progress_failure)
        std::rethrow_exception(progress_failure);
    if (!complete)
        stop_for_lack_of_memory();
    if (show_progress && shown != row_count)
        (*show_progress)(double(rows), double(rows));
    return made;
}
