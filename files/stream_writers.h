// Threads that each write one stream (a file, the console), all at once: the
// same texts in the same order as one thread would write them, while the
// program goes on forming the next.
#ifndef ORTAVIN_FILES_STREAM_WRITERS_H
#define ORTAVIN_FILES_STREAM_WRITERS_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct stream_writers;

// One writer of the texts it is given.
struct stream_writer {
    std::function<void(const std::string &text)> write;
    // The writer whose k-th text this one's k-th follows: it writes that text
    // only once the other has written it (so that the console never shows a
    // line that the results file lacks); -1: none.
    int after = -1;
};

// One thread per writer, each started with the background writing held
// (background_writing.h), so that none of them answers the timer or the
// stops; every writer holds at most most_waiting texts given and not yet
// written. nullptr when the system gives no thread (or no memory for them).
stream_writers *start_stream_writers(const std::vector<stream_writer> &writers, std::size_t most_waiting);

// Gives text to each writer of to, as one text that they share, once each of
// them has room; text is left empty, with the memory of a text written
// before, so that the next is formed without asking for memory.
void stream_writers_give(stream_writers &writers, std::string &text, const std::vector<int> &to);

// Waits until every writer has written what it was given, then ends the threads.
void end_stream_writers(stream_writers *writers);

#endif
