// The R1 rows are cut into blocks of about BLOCK_POINTS grid points (at least
// one row each). A worker takes the next block not yet taken, forms its grid
// points with a row walker of its own (scan/grid_reuse.h), which gives every
// point the same bits whatever rows it walked before, and their texts, and
// leaves the block in its slot. The calling thread takes the blocks in
// order, waiting for the next when it is not ready. At most SLOTS_PER_WORKER
// blocks per worker are formed or waiting at once, so the memory stays that
// of a few blocks however long the scan. There are no more workers than
// blocks, and a scan of one block (up to BLOCK_POINTS grid points, the whole
// space at step 0.01 among them) is formed on the calling thread, with the
// memory of no thread more.
//
// A worker that lacks memory for its stores or a block stops the workers; the
// calling thread, once they have ended and given their memory back, forms the
// rest itself, so that a scan that fits in memory on one thread is never cut
// short by its workers.
//
// The workers start with the background writing's signals held
// (files/background_writing.h): only the calling thread writes output, and
// only it answers the timer and the stops.
#include "scan/row_blocks.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "files/background_writing.h"
#include "model/model_workspace.h"
#include "scan/grid_reuse.h"
#include "scan/grid_row_text.h"
#include "scan/grid_walk.h"

namespace {

const std::int64_t BLOCK_POINTS = 16384;
const std::int32_t SLOTS_PER_WORKER = 3;

struct block_slot {
    std::int64_t block = -1; // the block it holds; -1: free
    bool ready = false;
    bool complete = false;
    row_block formed;
};

// One scan's blocks and their slots, shared by the workers and the taker.
struct block_queue {
    model_workspace *caller_workspace; // the calling thread's
    const row_block_forming *forming;
    const scan_columns *columns;
    const std::vector<double> *r1;
    std::int64_t rows_per_block, block_count;

    std::mutex lock;
    std::condition_variable slot_freed, block_ready;
    std::vector<block_slot> slots;
    std::int64_t next_block = 0; // the first block no worker has taken
    std::int64_t taken = 0;      // the blocks handed on so far
    bool stopping = false;       // a block failed: no more are taken
};

// One worker's own: its row walker, its texts and the points of one row.
struct worker_state {
    row_reuse *reuse;
    row_texts *texts;
    std::vector<approach_plan> points;
};

bool start_worker_state(model_workspace &workspace, const scan_columns &columns, worker_state &state)
{
    state.reuse = start_row_reuse(workspace, columns);
    state.texts = start_row_texts(columns.count);
    state.points.resize(std::size_t(columns.count));
    return state.reuse != nullptr && state.texts != nullptr;
}

void end_worker_state(worker_state &state)
{
    end_row_reuse(state.reuse);
    end_row_texts(state.texts);
}

// Forms block into formed; false when memory lacks.
bool form_block(block_queue &queue, worker_state &state, std::int64_t block, row_block &formed)
{
    const scan_columns &columns = *queue.columns;
    const std::vector<double> &r1 = *queue.r1;
    const std::int64_t first = block * queue.rows_per_block;
    const std::int64_t last = std::min(first + queue.rows_per_block, std::int64_t(r1.size()));
    formed.points = (last - first) * columns.count;
    formed.report.clear();
    formed.table.clear();
    formed.rows.clear();
    for (std::int64_t row = first; row < last; row++) {
        if (!scan_row_points(*state.reuse, r1[std::size_t(row)], state.points.data()))
            return false;
        const double row_r1 = r1[std::size_t(row)];
        append_report_rows(*state.texts, row_r1, columns.r2, state.points.data(), formed.report);
        if (queue.forming->table_lines)
            append_table_rows(*state.texts, row_r1, columns.r2, state.points.data(), formed.table);
        if (queue.forming->row_values)
            for (std::int32_t c = 0; c < columns.count; c++)
                formed.rows.push_back({row_r1, columns.r2[c], state.points[std::size_t(c)]});
    }
    return true;
}

void work(block_queue &queue)
{
    model_workspace workspace; // the stores of this thread's computations
    worker_state state;
    const bool started = start_worker_state(workspace, *queue.columns, state);
    const std::int64_t slot_count = std::int64_t(queue.slots.size());
    for (;;) {
        std::int64_t block = 0;
        {
            std::unique_lock<std::mutex> held(queue.lock);
            queue.slot_freed.wait(held, [&] {
                return queue.stopping || queue.next_block >= queue.block_count ||
                       queue.next_block < queue.taken + slot_count;
            });
            if (queue.stopping || queue.next_block >= queue.block_count)
                break;
            block = queue.next_block++;
            queue.slots[std::size_t(block % slot_count)].block = block;
        }
        block_slot &slot = queue.slots[std::size_t(block % slot_count)];
        bool complete = started && form_block(queue, state, block, slot.formed);
        {
            std::lock_guard<std::mutex> held(queue.lock);
            slot.ready = true;
            slot.complete = complete;
            if (!complete)
                queue.stopping = true;
        }
        queue.block_ready.notify_all();
        if (!complete)
            break;
    }
    end_worker_state(state);
} // the workspace gives its stores back as the worker ends

// Starts up to count workers on queue; gives back those that started.
std::vector<std::thread> start_workers(block_queue &queue, std::int32_t count)
{
    std::vector<std::thread> workers;
    background_writing_held held(true);
    for (std::int32_t i = 0; i < count; i++) {
        try {
            workers.emplace_back(work, std::ref(queue));
        } catch (const std::system_error &) {
            break; // the system has no more threads to give: the ones started do the work
        }
    }
    return workers;
}

// Hands on the blocks in order as the workers make them ready, up to the
// first that a worker could not form for lack of memory; gives back how many
// it handed on.
std::int64_t take_blocks(block_queue &queue, const std::function<void(const row_block &block)> &take)
{
    const std::int64_t slot_count = std::int64_t(queue.slots.size());
    for (std::int64_t block = 0; block < queue.block_count; block++) {
        block_slot &slot = queue.slots[std::size_t(block % slot_count)];
        {
            std::unique_lock<std::mutex> held(queue.lock);
            queue.block_ready.wait(held, [&] { return slot.block == block && slot.ready; });
            if (!slot.complete)
                return block;
        }
        take(slot.formed);
        {
            std::lock_guard<std::mutex> held(queue.lock);
            slot.block = -1;
            slot.ready = false;
            queue.taken = block + 1;
        }
        // One slot freed: one worker can take one more block.
        queue.slot_freed.notify_one();
    }
    return queue.block_count;
}

// The blocks from first on, on the calling thread alone, block after block: a
// scan of one block, one thread asked for, where no worker could be started,
// and what the workers left when one of them lacked memory (they have ended
// and given theirs back). False when the memory for a block cannot be had.
bool form_and_take_blocks(block_queue &queue, std::int64_t first,
                          const std::function<void(const row_block &block)> &take)
{
    worker_state state;
    bool complete = start_worker_state(*queue.caller_workspace, *queue.columns, state);
    row_block formed;
    for (std::int64_t block = first; block < queue.block_count && complete; block++) {
        complete = form_block(queue, state, block, formed);
        if (complete)
            take(formed);
    }
    end_worker_state(state);
    return complete;
}

} // namespace

bool form_row_blocks(model_workspace &workspace, const scan_parameters &p, const row_block_forming &forming,
                     const std::function<void(const row_block &block)> &take)
{
    scan_columns columns;
    if (!form_scan_columns(workspace, p, columns))
        return false;
    std::vector<double> r1;
    walk_grid_side(p, R1_SIDE, [&](double value) { r1.push_back(value); });

    block_queue queue;
    queue.caller_workspace = &workspace;
    queue.forming = &forming;
    queue.columns = &columns;
    queue.r1 = &r1;
    queue.rows_per_block = std::max<std::int64_t>(1, BLOCK_POINTS / std::max<std::int32_t>(1, columns.count));
    queue.block_count = (std::int64_t(r1.size()) + queue.rows_per_block - 1) / queue.rows_per_block;
    // No more workers than blocks: a scan of one block has one worker.
    const std::int32_t threads =
        std::int32_t(std::max<std::int64_t>(1, std::min<std::int64_t>(forming.threads, queue.block_count)));
    queue.slots.resize(std::size_t(SLOTS_PER_WORKER) * std::size_t(threads));

    // One thread asked for: the calling thread alone (the page's WebAssembly
    // module has no other).
    std::vector<std::thread> workers;
    if (queue.block_count > 1 && threads > 1)
        workers = start_workers(queue, threads);
    const std::int64_t handed_on = workers.empty() ? 0 : take_blocks(queue, take);
    {
        std::lock_guard<std::mutex> held(queue.lock);
        queue.stopping = true;
    }
    queue.slot_freed.notify_all();
    for (std::thread &worker : workers)
        worker.join();
    const bool complete = handed_on == queue.block_count || form_and_take_blocks(queue, handed_on, take);
    release_scan_columns(columns);
    return complete;
}
