// The one pool of row workers: worker threads that form the blocks of a long
// computation (the rows of a scan), a bounded number at a time, while the
// calling thread takes each block in order, follows the progress and asks
// whether to stop. Used by the scan program, R's scan_grid and the page.
#ifndef ORTAVIN_ENGINE_ROW_WORKERS_H
#define ORTAVIN_ENGINE_ROW_WORKERS_H

#include <cstdint>
#include <functional>

// Where a block is formed: the slot it is left in, and the worker, numbered
// from 0, that forms it.
struct row_work_place {
    std::int32_t slot;
    std::int32_t worker;
};

// One run of the pool. Every function may be empty but form.
struct row_work {
    std::int64_t blocks = 0; // the blocks to form, numbered from 0
    // The workers that form them, numbered from 0: at most
    // ROW_WORK_MOST_WORKERS and at most one per block; 1: the calling thread alone.
    std::int32_t threads = 1;
    // The blocks formed or waiting to be taken at once, at most
    // ROW_WORK_MOST_SLOTS: each block is left in a slot, block % slots,
    // until it is taken. 0: ROW_WORK_SLOTS_PER_WORKER per worker.
    std::int32_t slots = 0;
    // Forms block into the place's slot on its worker; false when its memory
    // cannot be had. Each worker forms one block at a time and each
    // slot holds one, so whatever the caller keeps per worker or per slot is
    // never used by two threads at once. Where the calling thread forms the
    // blocks itself it is worker 0 and forms them all in slot 0.
    std::function<bool(std::int64_t block, row_work_place place)> form;
    // Takes block from slot, on the calling thread, in block order; the slot
    // is free again once this returns.
    std::function<void(std::int64_t block, std::int32_t slot)> take;
    // How many blocks have been taken, on the calling thread, after each.
    std::function<void(std::int64_t blocks_taken)> progress;
    // Asked on the calling thread after each block and about every
    // ROW_WORK_WAIT_MILLISECONDS while it waits: true stops the work.
    std::function<bool()> interrupted;
    // Starts the workers: calls start, on the calling thread, with whatever
    // the workers must begin with set (signals held, say).
    std::function<void(const std::function<void()> &start)> starting;
    // Called on the calling thread once the workers have ended, when they
    // have left blocks to the calling thread: whatever was kept per slot can
    // be given back before the calling thread forms the rest, in slot 0.
    std::function<void()> workers_ended;
};

const long ROW_WORK_WAIT_MILLISECONDS = 50;

enum {
    // Beyond these the memory would grow with the threads (each worker keeps
    // its stores, some 2 MB, each slot its block) while the time no longer
    // falls: more threads asked for form the blocks with this many workers.
    ROW_WORK_MOST_WORKERS = 16,
    ROW_WORK_SLOTS_PER_WORKER = 2,
    ROW_WORK_MOST_SLOTS = ROW_WORK_SLOTS_PER_WORKER * ROW_WORK_MOST_WORKERS,
};

// The workers and the slots run_row_work uses for work.
std::int32_t row_work_workers(const row_work &work);
std::int32_t row_work_slots(const row_work &work);

enum row_work_end {
    ROW_WORK_COMPLETE,     // every block formed and taken
    ROW_WORK_LACKED_MEMORY, // the calling thread could not form a block either
    ROW_WORK_INTERRUPTED,  // interrupted gave true; the blocks before were taken
};

// Forms and takes every block of work. A worker that cannot form a block
// stops the others; once they have ended (workers_ended) the calling thread
// forms the rest itself, so that work that fits in memory on one thread is never cut short
// by its workers. Where the system gives no thread, the threads started do
// the work, or the calling thread alone. The blocks are taken in order
// whatever the number of threads; once this returns no worker runs.
row_work_end run_row_work(const row_work &work);

#endif
