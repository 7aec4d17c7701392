// The R1 rows are cut into blocks of at most about BLOCK_POINTS grid points
// (at least one row each), finer towards the end (engine/row_block_starts.h),
// and formed by the pool of row workers (engine/row_workers.h). Each worker
// has a former of its own, made when it forms its first block: a workspace, a
// row walker (engine/grid_reuse.h), which gives every point the same bits
// whatever rows it walked before, and the texts. The pool bounds the workers
// and the blocks in its slots whatever the threads asked for, so the memory
// stays that of a few blocks and formers however long the scan. A scan of one
// block (up to BLOCK_POINTS grid points) is formed on the calling thread with
// one former.
//
// A worker that lacks memory for its former or a block stops the workers; the
// calling thread, once they have ended and the formers have given their memory
// back, forms the rest itself with one former, so that a scan that fits in
// memory on one thread is never cut short by its workers.
//
// The workers start with the background writing's signals held
// (files/background_writing.h): they write no output, and only the calling
// thread answers the timer and the stops.
#include "scan/row_blocks.h"

#include <algorithm>
#include <memory>
#include <new>

#include "engine/grid_reuse.h"
#include "engine/grid_walk.h"
#include "engine/row_block_starts.h"
#include "engine/row_workers.h"
#include "files/background_writing.h"
#include "model/model_workspace.h"
#include "scan/grid_row_text.h"

namespace {

const std::int64_t BLOCK_POINTS = 4096;

// What one worker forms its blocks with.
struct block_former {
    model_workspace workspace; // the stores of its computations
    row_reuse *reuse = nullptr;
    row_texts *texts = nullptr;
    approach_plan *points = nullptr; // one row's

    block_former() = default;
    block_former(const block_former &) = delete;
    block_former &operator=(const block_former &) = delete;
    ~block_former()
    {
        end_row_reuse(reuse);
        end_row_texts(texts);
        delete[] points;
    }
};

// A former for columns; nullptr when its memory cannot be had.
std::unique_ptr<block_former> start_former(const scan_columns &columns)
{
    std::unique_ptr<block_former> former(new (std::nothrow) block_former);
    if (former == nullptr)
        return nullptr;
    former->reuse = start_row_reuse(former->workspace, columns);
    former->texts = start_row_texts(columns.count);
    former->points = new (std::nothrow) approach_plan[std::size_t(columns.count)];
    if (former->reuse == nullptr || former->texts == nullptr || former->points == nullptr)
        return nullptr;
    return former;
}

// One scan's rows, its blocks, the formers of the workers and the blocks in
// the slots.
struct scan_blocks {
    const row_block_forming *forming;
    const scan_columns *columns;
    std::vector<double> r1;
    std::vector<std::int64_t> starts; // the first row of each block, then the rows
    std::vector<std::unique_ptr<block_former>> formers;
    std::vector<row_block> slots;
};

// Forms block into formed; false when memory lacks.
bool form_block(const scan_blocks &scan, block_former &former, std::int64_t block, row_block &formed)
{
    const scan_columns &columns = *scan.columns;
    const std::int64_t first = scan.starts[std::size_t(block)], last = scan.starts[std::size_t(block) + 1];
    formed.points = (last - first) * columns.count;
    formed.report.clear();
    formed.table.clear();
    formed.rows.clear();
    for (std::int64_t row = first; row < last; row++) {
        const double row_r1 = scan.r1[std::size_t(row)];
        if (!scan_row_points(*former.reuse, row_r1, former.points))
            return false;
        append_report_rows(*former.texts, row_r1, columns.r2, former.points, formed.report);
        if (scan.forming->table_lines)
            append_table_rows(*former.texts, row_r1, columns.r2, former.points, formed.table);
        if (scan.forming->row_values)
            for (std::int32_t c = 0; c < columns.count; c++)
                formed.rows.push_back({row_r1, columns.r2[c], former.points[c]});
    }
    return true;
}

} // namespace

bool form_row_blocks(model_workspace &workspace, const scan_parameters &p, const row_block_forming &forming,
                     const std::function<void(const row_block &block)> &take)
{
    scan_columns columns;
    if (!form_scan_columns(workspace, p, columns))
        return false;
    scan_blocks scan;
    scan.forming = &forming;
    scan.columns = &columns;
    walk_grid_side(p, R1_SIDE, [&](double value) { scan.r1.push_back(value); });
    const std::int32_t threads = std::max<std::int32_t>(1, forming.threads);
    scan.starts = row_block_starts(std::int64_t(scan.r1.size()), columns.count, BLOCK_POINTS, threads);

    row_work work;
    work.blocks = std::int64_t(scan.starts.size()) - 1;
    work.threads = threads;
    scan.formers.resize(std::size_t(row_work_workers(work)));
    scan.slots.resize(std::size_t(row_work_slots(work)));
    work.form = [&scan](std::int64_t block, row_work_place place) {
        std::unique_ptr<block_former> &former = scan.formers[std::size_t(place.worker)];
        if (former == nullptr)
            former = start_former(*scan.columns);
        return former != nullptr && form_block(scan, *former, block, scan.slots[std::size_t(place.slot)]);
    };
    work.take = [&scan, &take](std::int64_t, std::int32_t slot) { take(scan.slots[std::size_t(slot)]); };
    work.starting = [](const std::function<void()> &start) {
        background_writing_held held(true);
        start();
    };
    if (forming.between_blocks)
        work.interrupted = [&forming] {
            forming.between_blocks();
            return false;
        };
    work.workers_ended = [&scan] {
        for (std::unique_ptr<block_former> &former : scan.formers)
            former.reset();
        for (row_block &slot : scan.slots)
            slot = {};
    };
    const bool complete = run_row_work(work) == ROW_WORK_COMPLETE;
    scan.formers.clear();
    release_scan_columns(columns);
    return complete;
}
