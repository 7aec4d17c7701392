// Threads that each write one stream (a file, the console), all at once: the
// same texts in the same order as one thread would write them, while the
// program goes on forming the next.
#ifndef ORTAVIN_FILES_STREAM_WRITERS_H
#define ORTAVIN_FILES_STREAM_WRITERS_H

#include <functional>
#include <string>
#include <vector>

struct stream_writers;

// One thread per write function, each started with the background writing
// held (background_writing.h), so that none of them answers the timer or the
// stops; nullptr when the system gives no thread (or no memory for them).
stream_writers *start_stream_writers(const std::vector<std::function<void(const std::string &text)>> &writes);

// Waits until every writer has written the text it was given before; then,
// in order, swaps texts[i] with writer i's text, unless texts[i] is nullptr,
// and lets each writer that was given one write it. texts[i] then holds what
// writer i wrote before, its memory free for the next text: giving two
// writers the same pointer gives the second what the first wrote the time
// before.
void stream_writers_give(stream_writers &writers, const std::vector<std::string *> &texts);

// Waits until every writer has written what it was given.
void stream_writers_wait(stream_writers &writers);

// Waits, then ends the threads.
void end_stream_writers(stream_writers *writers);

#endif
