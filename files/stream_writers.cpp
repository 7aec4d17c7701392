#include "files/stream_writers.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "files/background_writing.h"

namespace {

struct one_writer {
    std::function<void(const std::string &text)> write;
    std::string text;
    bool given = false; // text is to be written
};

} // namespace

struct stream_writers {
    std::vector<one_writer> writers;
    std::vector<std::thread> threads;
    std::mutex lock;
    std::condition_variable given, written;
    bool ending = false;
};

namespace {

void write_stream(stream_writers &all, std::size_t index)
{
    one_writer &writer = all.writers[index];
    std::unique_lock<std::mutex> held(all.lock);
    for (;;) {
        all.given.wait(held, [&] { return writer.given || all.ending; });
        if (!writer.given)
            return;
        held.unlock();
        writer.write(writer.text);
        held.lock();
        writer.given = false;
        all.written.notify_all();
    }
}

bool all_written(const stream_writers &all)
{
    for (const one_writer &writer : all.writers)
        if (writer.given)
            return false;
    return true;
}

} // namespace

stream_writers *start_stream_writers(const std::vector<std::function<void(const std::string &text)>> &writes)
{
    std::unique_ptr<stream_writers> all(new (std::nothrow) stream_writers);
    if (all == nullptr)
        return nullptr;
    try {
        all->writers.resize(writes.size());
        for (std::size_t i = 0; i < writes.size(); i++)
            all->writers[i].write = writes[i];
        background_writing_held held(true);
        for (std::size_t i = 0; i < writes.size(); i++)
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

void stream_writers_give(stream_writers &all, const std::vector<std::string *> &texts)
{
    {
        std::unique_lock<std::mutex> held(all.lock);
        all.written.wait(held, [&] { return all_written(all); });
        for (std::size_t i = 0; i < texts.size() && i < all.writers.size(); i++)
            if (texts[i] != nullptr) {
                all.writers[i].text.swap(*texts[i]);
                all.writers[i].given = true;
            }
    }
    all.given.notify_all();
}

void stream_writers_wait(stream_writers &all)
{
    std::unique_lock<std::mutex> held(all.lock);
    all.written.wait(held, [&] { return all_written(all); });
}

void end_stream_writers(stream_writers *all)
{
    if (all == nullptr)
        return;
    {
        std::unique_lock<std::mutex> held(all->lock);
        all->written.wait(held, [&] { return all_written(*all); });
        all->ending = true;
    }
    all->given.notify_all();
    for (std::thread &thread : all->threads)
        thread.join();
    delete all;
}
