// Held text and who writes it out.
//
// An output holds [0, held_length); of it, [written, lines_end) are whole lines
// not yet written. The signal handlers (the write-out timer and the stop
// signals) write [written, lines_end) of the background outputs and move
// written forward; they never move text. The program's own writes of a
// background output, and the moving of its unwritten rest to the start of the
// buffer, run with those signals blocked, so that no handler sees them half
// done. Adding text needs no blocking: it writes only beyond lines_end and moves
// lines_end forward afterwards.
#include "common/line_output.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

const int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
const int TIMER_SIGNAL = SIGALRM;
const int MOST_BACKGROUND_OUTPUTS = 2;

line_output *background_outputs[MOST_BACKGROUND_OUTPUTS];
volatile std::sig_atomic_t background_count = 0;
volatile std::sig_atomic_t background_writes = 0; // times the timer has written them out
volatile std::sig_atomic_t timer_armed = 0;
sigset_t writing_signals; // the timer's signal and the stop signals
timer_t write_out_timer;
bool timer_exists = false;

// Blocks the writing signals for its lifetime, when needed.
class writing_signals_blocked {
public:
    explicit writing_signals_blocked(bool needed) : needed_(needed)
    {
        if (needed_)
            pthread_sigmask(SIG_BLOCK, &writing_signals, &previous_);
    }
    ~writing_signals_blocked()
    {
        if (needed_)
            pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    writing_signals_blocked(const writing_signals_blocked &) = delete;
    writing_signals_blocked &operator=(const writing_signals_blocked &) = delete;

private:
    bool needed_;
    sigset_t previous_{};
};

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

// Writes text[0, length) piece by piece; records errno at the first failure.
// Async-signal-safe.
void write_pieces(line_output &out, const char *text, std::size_t length)
{
    std::size_t begin = 0;
    while (begin < length && out.failure == 0) {
        std::size_t end = piece_end(text, begin, length, out.piece);
        while (begin < end) {
            ssize_t count = write(out.descriptor, text + begin, end - begin);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                out.failure = count < 0 ? errno : EIO;
                return;
            }
            begin += std::size_t(count);
        }
    }
}

// Writes the whole lines not yet written. Async-signal-safe; the program calls
// it with the writing signals blocked.
void write_held_lines(line_output &out)
{
    std::sig_atomic_t begin = out.written, end = out.lines_end;
    if (begin < end)
        write_pieces(out, out.held + begin, std::size_t(end - begin));
    out.written = end;
}

// Moves the text after the written lines to the start of the buffer; after a
// failure drops it all. Called with the writing signals blocked.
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

extern "C" void on_write_out_timer(int)
{
    int saved_errno = errno;
    timer_armed = 0;
    write_background_lines();
    background_writes = background_writes + 1;
    errno = saved_errno;
}

// The whole lines first, then the end the signal would have brought: the
// signal is raised again with its default action and arrives as this returns.
extern "C" void on_stop_signal(int signal_number)
{
    write_background_lines();
    struct sigaction default_action = {};
    default_action.sa_handler = SIG_DFL;
    sigaction(signal_number, &default_action, nullptr);
    raise(signal_number);
}

void arm_write_out_timer()
{
    if (!timer_exists)
        return;
    timer_armed = 1;
    itimerspec once = {};
    once.it_value.tv_nsec = LINE_OUTPUT_DELAY_MILLISECONDS * 1000000L;
    timer_settime(write_out_timer, 0, &once, nullptr);
}

void start_background_writing()
{
    sigemptyset(&writing_signals);
    sigaddset(&writing_signals, TIMER_SIGNAL);
    for (int stop : STOP_SIGNALS)
        sigaddset(&writing_signals, stop);

    struct sigaction action = {};
    action.sa_mask = writing_signals;
    action.sa_flags = SA_RESTART;
    action.sa_handler = on_write_out_timer;
    sigaction(TIMER_SIGNAL, &action, nullptr);
    sigevent event = {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = TIMER_SIGNAL;
    timer_exists = timer_create(CLOCK_MONOTONIC, &event, &write_out_timer) == 0;

    action.sa_handler = on_stop_signal;
    for (int stop : STOP_SIGNALS) {
        struct sigaction current = {};
        sigaction(stop, nullptr, &current);
        if (current.sa_handler != SIG_IGN)
            sigaction(stop, &action, nullptr);
    }
}

} // namespace

void line_output_start(line_output &out, int descriptor, bool immediate)
{
    out.descriptor = descriptor;
    out.immediate = immediate;
    struct stat status = {};
    bool pipe = fstat(descriptor, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
    out.piece = pipe ? LINE_OUTPUT_PIPE_PIECE : LINE_OUTPUT_CAPACITY;
}

void line_output_keep_in_background(line_output &out)
{
    if (background_count == MOST_BACKGROUND_OUTPUTS)
        return;
    if (background_count == 0)
        start_background_writing();
    out.background = true;
    background_outputs[background_count] = &out;
    background_count = background_count + 1;
}

void line_output_add(line_output &out, const char *text, std::size_t length)
{
    if (out.descriptor < 0 || out.failure != 0)
        return;
    if (out.immediate) {
        write_pieces(out, text, length);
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
        writing_signals_blocked blocked(out.background);
        write_pieces(out, text, length);
        return;
    }

    std::size_t start = out.held_length;
    std::memcpy(out.held + start, text, length);
    out.held_length += length;
    for (std::size_t at = length; at > 0; at--)
        if (text[at - 1] == '\n') {
            // The text is in place before a handler can see it as whole lines.
            std::atomic_signal_fence(std::memory_order_release);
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
    writing_signals_blocked blocked(out.background);
    write_held_lines(out);
    drop_written_lines(out);
    if (!partial_line_too)
        return;
    write_pieces(out, out.held, out.held_length);
    out.held_length = 0;
}

void line_output_write_lines(line_output &out)
{
    write_out(out, false);
}

void line_output_write_all(line_output &out)
{
    write_out(out, true);
}
