// Held text and who writes it out.
//
// An output holds [0, held_length); of it, [written, lines_end) are whole lines
// not yet written. The background writing (the write-out timer and the stops,
// background_writing.h) writes [written, lines_end) of the background outputs
// and moves written forward; it never moves text. The program's own writes of a
// background output, and the moving of its unwritten rest to the start of the
// buffer, run with the background writing held, so that it never sees them half
// done. Adding text needs no holding: it writes only beyond lines_end and moves
// lines_end forward afterwards.
#include "files/line_output.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "files/background_writing.h"
#include "files/platform_files.h"
#include "files/side_files.h"

// ThreadSanitizer does not follow fences and g++ warns of each; the one below
// orders the text for the signal handlers and the Windows timer thread, which
// no test under it runs.
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif

namespace {

const int MOST_BACKGROUND_OUTPUTS = 2;

line_output *background_outputs[MOST_BACKGROUND_OUTPUTS];
volatile std::sig_atomic_t background_count = 0;
volatile std::sig_atomic_t background_writes = 0; // times the timer has written them out
volatile std::sig_atomic_t timer_armed = 0;
void (*volatile stop_hook)() = nullptr;

// The outputs written by threads of their own, whether each thread is in a
// write, and whether a stop has begun.
const int MOST_THREAD_WRITTEN = 2;
std::atomic<line_output *> thread_written[MOST_THREAD_WRITTEN];
std::atomic<int> thread_writing[MOST_THREAD_WRITTEN];
std::atomic<int> stop_begun{0};

// The end of the piece of text[begin, end) that one write takes: at most piece
// bytes ending at a line end, or one whole line that is longer.
std::size_t piece_end(const char *text, std::size_t begin, std::size_t end, std::size_t piece)
{
    if (end - begin <= piece)
        return end;
    for (std::size_t at = begin + piece; at > begin; at--)
        if (text[at - 1] == '\n')
            return at;
    for (std::size_t at = begin + piece; at < end; at++)
        if (text[at] == '\n')
            return at + 1;
    return end;
}

// After a failed write of text, of which the first written bytes reached the
// file: the file cut back to the last line end among them, or to where they began.
// Async-signal-safe.
void cut_to_last_line_end(const line_output &out, const char *text, std::size_t written)
{
    std::size_t kept = written;
    while (kept > 0 && text[kept - 1] != '\n')
        kept--;
    long long offset = file_offset(out.descriptor);
    if (kept < written && offset >= (long long)(written - kept))
        cut_regular_file(out.descriptor, offset - (long long)(written - kept));
}

// Writes text[0, length) piece by piece, each of at most piece bytes where it
// can end at a line end; records errno at the first failure (a closed pipe
// may end the program there, stop_if_pipe_closed). Async-signal-safe.
void write_pieces(line_output &out, const char *text, std::size_t length, std::size_t piece)
{
    std::size_t begin = 0;
    while (begin < length && out.failure == 0) {
        std::size_t end = piece_end(text, begin, length, piece);
        while (begin < end) {
            ssize_t count = write(out.descriptor, text + begin, end - begin);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                int error = count < 0 ? errno : EIO;
                if (count < 0)
                    stop_if_pipe_closed();
                out.failure = error;
                if (out.cut_to_whole_lines)
                    cut_to_last_line_end(out, text, begin);
                return;
            }
            begin += std::size_t(count);
        }
    }
}

// Writes the whole lines not yet written. Async-signal-safe; the program calls
// it with the background writing held.
void write_held_lines(line_output &out)
{
    std::sig_atomic_t begin = out.written, end = out.lines_end;
    if (begin < end)
        write_pieces(out, out.held + begin, std::size_t(end - begin), out.piece);
    out.written = end;
}

// Moves the text after the written lines to the start of the buffer; after a
// failure drops it all. Called with the background writing held.
void drop_written_lines(line_output &out)
{
    std::size_t from = out.failure != 0 ? out.held_length : std::size_t(out.written);
    std::memmove(out.held, out.held + from, out.held_length - from);
    out.held_length -= from;
    out.lines_end = 0;
    out.written = 0;
}

void write_background_lines()
{
    for (std::sig_atomic_t i = 0; i < background_count; i++)
        write_held_lines(*background_outputs[i]);
}

void on_write_out_timer()
{
    timer_armed = 0;
    write_background_lines();
    background_writes = background_writes + 1;
}

// Waits until no writing thread is in a write; none starts another.
void wait_for_writing_threads()
{
    stop_begun.store(1);
    for (std::atomic<int> &writing : thread_writing)
        while (writing.load() != 0) {
        }
}

// At a stop: the pieces the writing threads are writing, the whole lines
// held, then what the program asked for, then the side files the program
// has not renamed yet are removed.
void on_stop()
{
    wait_for_writing_threads();
    write_background_lines();
    if (void (*hook)() = stop_hook)
        hook();
    remove_side_files();
}

void arm_write_out_timer()
{
    timer_armed = 1;
    if (!arm_background_timer(LINE_OUTPUT_DELAY_MILLISECONDS))
        timer_armed = 0;
}

// A pipe, or a socket where the system has them.
bool is_pipe_or_socket(unsigned mode)
{
#ifdef S_ISSOCK
    if (S_ISSOCK(mode))
        return true;
#endif
    return S_ISFIFO(mode);
}

} // namespace

void line_output_start(line_output &out, int descriptor, bool immediate)
{
    out.descriptor = descriptor;
    out.immediate = immediate;
    out.crlf_line_ends = takes_crlf_line_ends(descriptor);
    struct stat status = {};
    bool pipe = fstat(descriptor, &status) == 0 && is_pipe_or_socket(status.st_mode);
    out.piece = pipe ? LINE_OUTPUT_PIPE_PIECE : LINE_OUTPUT_CAPACITY;
}

void line_output_keep_in_background(line_output &out)
{
    if (background_count == MOST_BACKGROUND_OUTPUTS)
        return;
    if (background_count == 0)
        start_background_writing(on_write_out_timer, on_stop);
    out.background = true;
    background_outputs[background_count] = &out;
    background_count = background_count + 1;
}

void line_output_before_stop(void (*hook)())
{
    stop_hook = hook;
}

namespace {

// The text as it is, in the held buffer or straight out.
void add_text(line_output &out, const char *text, std::size_t length)
{
    if (out.descriptor < 0 || out.failure != 0 || length == 0)
        return;
    if (out.immediate) {
        if (out.before_write != nullptr)
            out.before_write();
        write_pieces(out, text, length, out.piece);
        return;
    }
    if (!out.background && out.background_writes_seen != background_writes) {
        out.background_writes_seen = background_writes;
        line_output_write_lines(out);
    }
    if (length > LINE_OUTPUT_CAPACITY - out.held_length)
        line_output_write_lines(out);
    if (length > LINE_OUTPUT_CAPACITY - out.held_length)
        line_output_write_all(out); // the line held is longer than the buffer
    if (length > LINE_OUTPUT_CAPACITY) {
        background_writing_held held(out.background);
        write_pieces(out, text, length, out.piece);
        return;
    }

    std::size_t start = out.held_length;
    std::memcpy(out.held + start, text, length);
    out.held_length += length;
    for (std::size_t at = length; at > 0; at--)
        if (text[at - 1] == '\n') {
            // The text is in place before the background writing can see it as
            // whole lines, whether that is a signal handler or another thread.
            std::atomic_thread_fence(std::memory_order_release);
            out.lines_end = std::sig_atomic_t(start + at);
            break;
        }
    if (out.background && timer_armed == 0 && out.lines_end > out.written)
        arm_write_out_timer();
}

// Writes out the whole lines held, after those of the output ahead, and with
// partial_line_too the start of the next line as well.
static void write_out(line_output &out, bool partial_line_too)
{
    if (out.ahead != nullptr)
        write_out(*out.ahead, false);
    if (out.descriptor < 0)
        return;
    background_writing_held held(out.background);
    write_held_lines(out);
    drop_written_lines(out);
    if (!partial_line_too)
        return;
    write_pieces(out, out.held, out.held_length, out.piece);
    out.held_length = 0;
}

} // namespace

void line_output_add(line_output &out, const char *text, std::size_t length)
{
    if (!out.crlf_line_ends) {
        add_text(out, text, length);
        return;
    }
    std::size_t start = 0;
    for (std::size_t at = 0; at < length; at++)
        if (text[at] == '\n') {
            add_text(out, text + start, at - start);
            add_text(out, "\r\n", 2);
            start = at + 1;
        }
    add_text(out, text + start, length - start);
}

void line_output_write_lines(line_output &out)
{
    write_out(out, false);
}

void line_output_write_all(line_output &out)
{
    write_out(out, true);
}

bool line_output_takes_thread_writes(const line_output &out)
{
    struct stat status = {};
    return out.descriptor >= 0 && !out.immediate && !out.crlf_line_ends && fstat(out.descriptor, &status) == 0 &&
           S_ISREG(status.st_mode);
}

void line_output_write_from_thread(line_output &out, const char *text, std::size_t length)
{
    // Its place among those the stops wait for.
    int place = 0;
    for (; place < MOST_THREAD_WRITTEN; place++) {
        line_output *none = nullptr;
        if (thread_written[place].load() == &out || thread_written[place].compare_exchange_strong(none, &out))
            break;
    }
    if (place == MOST_THREAD_WRITTEN) {
        write_pieces(out, text, length, LINE_OUTPUT_THREAD_PIECE); // a third output, which the stops do not wait for
        return;
    }
    std::atomic<int> &writing = thread_writing[place];
    std::size_t begin = 0;
    while (begin < length && out.failure == 0) {
        const std::size_t end = piece_end(text, begin, length, LINE_OUTPUT_THREAD_PIECE);
        writing.store(1);
        if (stop_begun.load() != 0) {
            // The program is being stopped: it ends once the pieces under way are written.
            writing.store(0);
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        write_pieces(out, text + begin, end - begin, LINE_OUTPUT_THREAD_PIECE);
        writing.store(0);
        begin = end;
    }
}

void line_output_drop_partial_line(line_output &out)
{
    background_writing_held held(out.background);
    out.held_length = std::size_t(out.lines_end);
}
