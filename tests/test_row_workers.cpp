// The pool of row workers and the threads that write the outputs: blocks
// taken in order, at most the slots in flight, a worker that lacks memory
// leaving the rest to the calling thread, an interrupt, and the scan's rows
// formed on many threads the same bytes as on one. A program of its own with
// the library's threads, so that the ThreadSanitizer build runs it too.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/row_block_starts.h"
#include "engine/row_workers.h"
#include "files/stream_writers.h"
#include "model/model_workspace.h"
#include "scan/row_blocks.h"

namespace {

// Drives run_row_work with small callbacks in place of real rows, then checks how rows are cut
// into blocks, the scan built on blocks, and the stream writers. In the pool tests, form leaves a
// value for a block in the slot it is given, take reads it back from that slot, and the returned
// code tells how the run ended. The callbacks share locals of the test: those touched by several
// threads at once are atomic, while the slots rely on the pool to order form before take.
TEST(RowWorkers, BlocksTakenInOrderWithAtMostTheSlotsInFlight)
{
    // Whatever the threads, the blocks a worker forms each leave their value
    // in their slot, and the calling thread takes every block once, in order;
    // a worker that fails one (block 300 when told to) stops the workers and
    // the calling thread forms that one and the rest. The blocks formed and
    // not yet taken never exceed the slots.
    struct {
        std::int32_t threads, slots;
        std::int64_t failing; // -1: none
    } const cases[] = {{1, 0, -1}, {2, 0, -1}, {7, 3, -1}, {64, 0, -1}, {7, 0, 300}, {2, 1, -1}};
    for (const auto &c : cases) {
        const std::int64_t blocks = 1000;
        // Sized for the largest slot count, so every slot index fits. The start value -1 can never
        // equal block * 3, so taking a slot that was not filled fails the check.
        std::vector<std::int64_t> slot_values(std::size_t(ROW_WORK_MOST_SLOTS), -1);
        std::vector<std::int64_t> taken;
        std::atomic<std::int64_t> in_flight{0}, most_in_flight{0};
        std::atomic<bool> failed{false};
        row_work work;
        work.blocks = blocks;
        work.threads = c.threads;
        work.slots = c.slots;
        bool ended = false;
        work.form = [&](std::int64_t block, row_work_place place) {
            EXPECT_LT(place.worker, row_work_workers(work));
            EXPECT_LT(place.slot, row_work_slots(work));
            const std::int32_t slot = place.slot;
            // Only the first attempt at the failing block is refused: exchange returns false once
            // and true from then on, so the second attempt succeeds. Leaving before the count goes
            // up keeps in_flight balanced.
            if (block == c.failing && !failed.exchange(true))
                return false;
            slot_values[std::size_t(slot)] = block * 3;
            const std::int64_t now = ++in_flight;
            std::int64_t most = most_in_flight;
            // Raises the maximum without a lock. A failed exchange reloads most, so with now = 5
            // and another thread having just stored 6, the loop ends and keeps the 6.
            while (now > most && !most_in_flight.compare_exchange_weak(most, now)) {
            }
            return true;
        };
        work.take = [&](std::int64_t block, std::int32_t slot) {
            EXPECT_EQ(slot_values[std::size_t(slot)], block * 3);
            taken.push_back(block);
            // Counted down inside take, while the slot is still held, so its next use cannot push
            // the count past the number of slots.
            in_flight--;
        };
        work.workers_ended = [&] { ended = true; };
        ASSERT_EQ(run_row_work(work), ROW_WORK_COMPLETE) << c.threads;
        ASSERT_EQ(taken.size(), std::size_t(blocks)) << c.threads;
        for (std::int64_t b = 0; b < blocks; b++)
            ASSERT_EQ(taken[std::size_t(b)], b) << c.threads;
        EXPECT_LE(most_in_flight.load(), row_work_slots(work)) << c.threads;
        // Among the cases only the one with 7 threads and failing block 300 expects the callback;
        // a run without a failure must not call it.
        EXPECT_EQ(ended, c.failing >= 0 && c.threads > 1) << c.threads;
    }
}

TEST(RowWorkers, TheWorkersAndTheSlotsAreBoundedWhateverTheThreads)
{
    row_work work;
    work.blocks = 100000;
    for (std::int32_t threads : {1, 2, 7, 64, 256, 1024}) {
        work.threads = threads;
        EXPECT_EQ(row_work_workers(work), std::min<std::int32_t>(threads, ROW_WORK_MOST_WORKERS));
        EXPECT_LE(row_work_slots(work), std::int32_t(ROW_WORK_MOST_SLOTS));
    }
    // With fewer blocks than threads the block count is the limit: 3 blocks on 64 threads give 3
    // workers.
    work.blocks = 3;
    work.threads = 64;
    EXPECT_EQ(row_work_workers(work), 3);
}

TEST(RowWorkers, AnInterruptStopsTheWorkAfterTheBlocksTaken)
{
    for (std::int32_t threads : {1, 7}) {
        std::int64_t taken = 0;
        row_work work;
        work.blocks = 500;
        work.threads = threads;
        work.form = [](std::int64_t, row_work_place) { return true; };
        work.progress = [&](std::int64_t blocks_taken) { taken = blocks_taken; };
        // Exactly 20 is expected, so progress has to be reported after each block and this
        // question asked before the next one is taken. Reports in steps of 16 would stop at 32.
        work.interrupted = [&] { return taken >= 20; };
        EXPECT_EQ(run_row_work(work), ROW_WORK_INTERRUPTED) << threads;
        EXPECT_EQ(taken, 20) << threads;
    }
}

TEST(RowWorkers, LackOfMemoryOnTheCallingThreadEndsTheWork)
{
    for (std::int32_t threads : {1, 7}) {
        row_work work;
        work.blocks = 50;
        work.threads = threads;
        // Block 10 is refused at every attempt, so the calling thread cannot make up for a worker
        // that failed on it.
        work.form = [](std::int64_t block, row_work_place) { return block != 10; };
        EXPECT_EQ(run_row_work(work), ROW_WORK_LACKED_MEMORY) << threads;
    }
}

TEST(RowWorkers, BlocksCoverEveryRowOnceAndEndFiner)
{
    struct {
        std::int64_t rows, row_points, block_points;
        std::int32_t threads;
    } const cases[] = {{1001, 501, 4096, 8}, {10001, 5001, 4096, 15}, {1, 5001, 4096, 64}, {51, 101, 16384, 1},
                       {0, 10, 4096, 2}};
    for (const auto &c : cases) {
        const std::vector<std::int64_t> starts = row_block_starts(c.rows, c.row_points, c.block_points, c.threads);
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts.front(), 0);
        EXPECT_EQ(starts.back(), c.rows);
        // A row with more points than a block may hold still gets a block of its own: 4096 / 501
        // allows 8 rows, while 4096 / 5001 gives 0 and is raised to 1.
        const std::int64_t most = std::max<std::int64_t>(1, c.block_points / c.row_points);
        for (std::size_t b = 1; b < starts.size(); b++) {
            const std::int64_t size = starts[b] - starts[b - 1];
            // Sizes of at least 1 between a first start of 0 and a last start equal to rows mean
            // no gap and no overlap. For 0 rows they leave a single start.
            EXPECT_GE(size, 1);
            EXPECT_LE(size, most);
            if (b >= 2) {
                EXPECT_LE(size, starts[b - 1] - starts[b - 2]) << "the blocks do not grow";
            }
        }
        // Without rows there is only one start, and size() - 2 would wrap around.
        if (c.rows > 0) {
            EXPECT_EQ(starts[starts.size() - 1] - starts[starts.size() - 2], 1) << "the last block is one row";
        }
    }
}

TEST(RowWorkers, TheScanRowsOnManyThreadsAreThoseOfOne)
{
    const scan_parameters grid = {1, 0, 1, 0.5, 0.01};
    auto rows_of = [&](std::int32_t threads) {
        model_workspace workspace;
        row_block_forming forming;
        forming.threads = threads;
        forming.table_lines = true;
        forming.row_values = true;
        std::string report, table;
        std::vector<double> values;
        // Pieces are appended as they are handed over, so a block out of order changes the result
        // even if its rows are right.
        EXPECT_TRUE(form_row_blocks(workspace, grid, forming, [&](const row_block &block) {
            report += block.report;
            table += block.table;
            for (const scan_row &row : block.rows)
                values.insert(values.end(), {row.r1, row.r2, row.point.sums.het_expected_replicates,
                                             row.point.sums.hom_expected_replicates, double(row.point.best.n)});
        }));
        return std::make_tuple(report, table, values);
    };
    const auto one = rows_of(1);
    // Keeps the comparisons below from passing on empty or very short reports.
    EXPECT_GT(std::get<0>(one).size(), 100000u);
    for (std::int32_t threads : {2, 7, 64}) {
        const auto many = rows_of(threads);
        EXPECT_TRUE(std::get<0>(many) == std::get<0>(one)) << threads;
        EXPECT_TRUE(std::get<1>(many) == std::get<1>(one)) << threads;
        // The values are compared exactly, with no tolerance for a different order of arithmetic.
        EXPECT_TRUE(std::get<2>(many) == std::get<2>(one)) << threads;
    }
}

TEST(StreamWriters, EachStreamGetsItsTextsInOrder)
{
    // Three streams, the second never ahead of the first, which it follows;
    // a few texts waiting at most.
    for (std::size_t most_waiting : {1, 4}) {
        std::vector<std::string> written(3);
        // Atomic because the first stream's callback adds to it while the second's reads it.
        std::atomic<std::int64_t> first_bytes{0};
        bool ahead = false;
        stream_writers *writers = start_stream_writers(
            {{[&](const std::string &text) {
                  written[0] += text;
                  // Counted only after the text is appended, so the second stream is measured
                  // against bytes the first has already received.
                  first_bytes += std::int64_t(text.size());
              },
              -1},
             {[&](const std::string &text) {
                  written[1] += text;
                  ahead = ahead || std::int64_t(written[1].size()) > first_bytes;
              },
              0},
             {[&](const std::string &text) { written[2] += text; }, -1}},
            most_waiting);
        ASSERT_NE(writers, nullptr);
        std::string expected, report, table;
        for (int piece = 0; piece < 300; piece++) {
            report = std::to_string(piece) + "\n";
            table = "t" + report;
            expected += report;
            // Giving a text leaves the string empty, so expected and table must be built from
            // report before this call.
            stream_writers_give(*writers, report, {0, 1});
            EXPECT_TRUE(report.empty());
            stream_writers_give(*writers, table, {2});
        }
        // The checks below read strings that the callbacks fill, so the writers must be ended
        // first.
        end_stream_writers(writers);
        EXPECT_EQ(written[0], expected) << most_waiting;
        EXPECT_EQ(written[1], expected) << most_waiting;
        // Each of the 300 pieces carries one extra "t": 1090 bytes of numbers and line ends become
        // 1390.
        EXPECT_EQ(written[2].size(), expected.size() + 300) << most_waiting;
        EXPECT_FALSE(ahead) << most_waiting;
    }
}

} // namespace
