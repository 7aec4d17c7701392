// A worker takes the next block not yet taken when its slot is free (the
// block a slot count before it has been taken), forms it there and marks it
// ready; the calling thread waits for the blocks in order and frees each slot
// once it has taken the block. So at most slots blocks are formed or waiting
// at once, however many workers there are and however long the work: the
// memory is that of the slots. The one lock is taken twice per block, never
// while a block is formed or taken.
#include "engine/row_workers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct slot_state {
    std::int64_t block = -1; // the block it holds; -1: free
    bool ready = false;
    bool complete = false;
};

// One run's blocks and slots, shared by the workers and the calling thread.
struct block_queue {
    const row_work *work;
    std::mutex lock;
    std::condition_variable slot_freed, block_ready;
    std::vector<slot_state> slots;
    std::int64_t next_block = 0; // the first block no worker has taken
    std::int64_t taken = 0;      // the blocks taken by the calling thread
    bool stopping = false;       // no more blocks are taken by the workers
};

void work_blocks(block_queue &queue, std::int32_t worker)
{
    const std::int64_t slot_count = std::int64_t(queue.slots.size());
    for (;;) {
        std::int64_t block = 0;
        {
            std::unique_lock<std::mutex> held(queue.lock);
            queue.slot_freed.wait(held, [&] {
                return queue.stopping || queue.next_block >= queue.work->blocks ||
                       queue.next_block < queue.taken + slot_count;
            });
            if (queue.stopping || queue.next_block >= queue.work->blocks)
                return;
            block = queue.next_block++;
            queue.slots[std::size_t(block % slot_count)].block = block;
        }
        const std::int32_t slot = std::int32_t(block % slot_count);
        const bool complete = queue.work->form(block, {slot, worker});
        {
            std::lock_guard<std::mutex> held(queue.lock);
            slot_state &state = queue.slots[std::size_t(slot)];
            state.ready = true;
            state.complete = complete;
            if (!complete)
                queue.stopping = true;
        }
        queue.block_ready.notify_one();
        if (!complete) {
            queue.slot_freed.notify_all();
            return;
        }
    }
}

bool interrupted(const row_work &work)
{
    return work.interrupted && work.interrupted();
}

void took(const row_work &work, std::int64_t block, std::int32_t slot)
{
    if (work.take)
        work.take(block, slot);
    if (work.progress)
        work.progress(block + 1);
}

// Takes the blocks in order as the workers make them ready; gives back the
// first block not taken (the work's blocks when all were) and how the taking
// ended.
row_work_end take_blocks(block_queue &queue, std::int64_t &first_not_taken)
{
    const row_work &work = *queue.work;
    const std::int64_t slot_count = std::int64_t(queue.slots.size());
    const std::chrono::milliseconds wait_step(ROW_WORK_WAIT_MILLISECONDS);
    for (std::int64_t block = 0; block < work.blocks; block++) {
        first_not_taken = block;
        const std::int32_t slot = std::int32_t(block % slot_count);
        slot_state &state = queue.slots[std::size_t(slot)];
        {
            std::unique_lock<std::mutex> held(queue.lock);
            while (!(state.block == block && state.ready)) {
                if (!work.interrupted) {
                    queue.block_ready.wait(held);
                    continue;
                }
                if (queue.block_ready.wait_for(held, wait_step) == std::cv_status::timeout) {
                    held.unlock();
                    const bool stop = interrupted(work);
                    held.lock();
                    if (stop)
                        return ROW_WORK_INTERRUPTED;
                }
            }
            if (!state.complete)
                return ROW_WORK_LACKED_MEMORY;
        }
        took(work, block, slot);
        {
            std::lock_guard<std::mutex> held(queue.lock);
            state.block = -1;
            state.ready = false;
            queue.taken = block + 1;
        }
        queue.slot_freed.notify_one(); // one slot freed: one worker can take one more block
        if (interrupted(work))
            return ROW_WORK_INTERRUPTED;
    }
    first_not_taken = work.blocks;
    return ROW_WORK_COMPLETE;
}

// The blocks from first on, on the calling thread alone, in slot 0.
row_work_end form_and_take_blocks(const row_work &work, std::int64_t first)
{
    for (std::int64_t block = first; block < work.blocks; block++) {
        if (!work.form(block, {0, 0}))
            return ROW_WORK_LACKED_MEMORY;
        took(work, block, 0);
        if (interrupted(work))
            return ROW_WORK_INTERRUPTED;
    }
    return ROW_WORK_COMPLETE;
}

std::vector<std::thread> start_workers(block_queue &queue, std::int32_t count)
{
    std::vector<std::thread> workers;
    auto start = [&] {
        for (std::int32_t i = 0; i < count; i++) {
            try {
                workers.emplace_back(work_blocks, std::ref(queue), i);
            } catch (const std::system_error &) {
                break; // the system has no more threads to give: the ones started do the work
            }
        }
    };
    if (queue.work->starting)
        queue.work->starting(start);
    else
        start();
    return workers;
}

} // namespace

std::int32_t row_work_workers(const row_work &work)
{
    return std::int32_t(std::clamp<std::int64_t>(std::min<std::int64_t>(work.threads, work.blocks), 1,
                                                 ROW_WORK_MOST_WORKERS));
}

std::int32_t row_work_slots(const row_work &work)
{
    const std::int32_t asked = work.slots > 0 ? work.slots : ROW_WORK_SLOTS_PER_WORKER * row_work_workers(work);
    return std::clamp<std::int32_t>(asked, 1, ROW_WORK_MOST_SLOTS);
}

row_work_end run_row_work(const row_work &work)
{
    // One block, or one thread asked for: the calling thread alone (the
    // page's WebAssembly module has no other).
    const std::int32_t worker_count = row_work_workers(work), slot_count = row_work_slots(work);
    if (worker_count <= 1 || slot_count <= 1)
        return form_and_take_blocks(work, 0);
    block_queue queue;
    queue.work = &work;
    queue.slots.resize(std::size_t(slot_count));
    std::vector<std::thread> workers = start_workers(queue, worker_count);
    std::int64_t first_not_taken = 0;
    row_work_end end = workers.empty() ? ROW_WORK_LACKED_MEMORY : take_blocks(queue, first_not_taken);
    {
        std::lock_guard<std::mutex> held(queue.lock);
        queue.stopping = true;
    }
    queue.slot_freed.notify_all();
    for (std::thread &worker : workers)
        worker.join();
    if (end == ROW_WORK_LACKED_MEMORY) {
        if (work.workers_ended)
            work.workers_ended();
        end = form_and_take_blocks(work, first_not_taken);
    }
    return end;
}
