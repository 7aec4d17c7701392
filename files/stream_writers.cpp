// The texts given are kept in pieces, each shared by the writers it was
// given to and put back among the free ones once the last of them has written
// it; at most most_waiting per writer wait, so the memory is that of a few
// texts however long the writing.
#include "files/stream_writers.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "files/background_writing.h"

namespace {

struct piece {
    std::string text;
    int readers = 0; // the writers that have yet to write it
};

struct one_writer {
    stream_writer writer;
    std::deque<piece *> waiting;
    std::int64_t written = 0; // the texts written so far
};

} // namespace

struct stream_writers {
    std::vector<one_writer> writers;
    std::vector<std::unique_ptr<piece>> pieces;
    std::vector<piece *> free_pieces;
    std::size_t most_waiting = 1;
    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable given, written;
    bool ending = false;
};

namespace {

// Whether writer may write its next text: it has one, and the writer it
// follows has written as many.
bool can_write(const stream_writers &all, const one_writer &writer)
{
    if (writer.waiting.empty())
        return false;
    return writer.writer.after < 0 || all.writers[std::size_t(writer.writer.after)].written > writer.written;
}

void write_stream(stream_writers &all, std::size_t index)
{
    one_writer &writer = all.writers[index];
    std::unique_lock<std::mutex> held(all.lock);
    for (;;) {
        all.given.wait(held, [&] { return can_write(all, writer) || (all.ending && writer.waiting.empty()); });
        if (writer.waiting.empty())
            return;
        piece *next = writer.waiting.front();
        held.unlock();
        writer.writer.write(next->text);
        held.lock();
        writer.waiting.pop_front();
        writer.written++;
        if (--next->readers == 0)
            all.free_pieces.push_back(next);
        all.written.notify_all();
        all.given.notify_all(); // a writer that follows this one may go on
    }
}

bool room_for(const stream_writers &all, const std::vector<int> &to)
{
    for (int index : to)
        if (all.writers[std::size_t(index)].waiting.size() >= all.most_waiting)
            return false;
    return true;
}

bool all_written(const stream_writers &all)
{
    for (const one_writer &writer : all.writers)
        if (!writer.waiting.empty())
            return false;
    return true;
}

} // namespace

stream_writers *start_stream_writers(const std::vector<stream_writer> &writers, std::size_t most_waiting)
{
    std::unique_ptr<stream_writers> all(new (std::nothrow) stream_writers);
    if (all == nullptr)
        return nullptr;
    all->most_waiting = std::max<std::size_t>(1, most_waiting);
    try {
        all->writers.resize(writers.size());
        for (std::size_t i = 0; i < writers.size(); i++)
            all->writers[i].writer = writers[i];
        // One piece more than can wait, for the next text to be formed in.
        for (std::size_t i = 0; i < writers.size() * all->most_waiting + 1; i++) {
            all->pieces.push_back(std::make_unique<piece>());
            all->free_pieces.push_back(all->pieces.back().get());
        }
        background_writing_held held(true);
        for (std::size_t i = 0; i < writers.size(); i++)
            all->threads.emplace_back(write_stream, std::ref(*all), i);
    } catch (const std::bad_alloc &) {
        end_stream_writers(all.release());
        return nullptr;
    } catch (const std::system_error &) {
        end_stream_writers(all.release());
        return nullptr;
    }
    return all.release();
}

void stream_writers_give(stream_writers &all, std::string &text, const std::vector<int> &to)
{
    if (to.empty())
        return;
    {
        std::unique_lock<std::mutex> held(all.lock);
        all.written.wait(held, [&] { return !all.free_pieces.empty() && room_for(all, to); });
        piece *next = all.free_pieces.back();
        all.free_pieces.pop_back();
        next->text.swap(text);
        text.clear();
        next->readers = int(to.size());
        for (int index : to)
            all.writers[std::size_t(index)].waiting.push_back(next);
    }
    all.given.notify_all();
}

void end_stream_writers(stream_writers *all)
{
    if (all == nullptr)
        return;
    {
        std::unique_lock<std::mutex> held(all->lock);
        all->written.wait(held, [&] { return all_written(*all) || all->threads.size() < all->writers.size(); });
        all->ending = true;
    }
    all->given.notify_all();
    for (std::thread &thread : all->threads)
        thread.join();
    delete all;
}
