// The progress line. The clock is read about fifty times a second, after as many
// rows as the rate so far says, so that a row costs a count and a comparison.
// Half a second into a run the rows done tell how long it will take; from then
// on, if that is more than a second, the line is drawn ("\r" and the text) and
// formed anew four times a second. Rows written to the same terminal would run
// into it: the console clears it before each write (line_output's before_write)
// and it is drawn again as the row is done. A stop signal clears it before the
// program ends, and so does the end of a run.
//
// The one state of a run is kept here, as the signal handlers must find it.
#include "console/progress_line.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <time.h>
#include <unistd.h>

#include "console/console_output.h"
#include "console/platform_console.h"

namespace {

const double FIRST_LOOK_SECONDS = 0.5;
const double LONG_RUN_SECONDS = 1.0;
const double UPDATE_SECONDS = 0.25;
const double CLOCK_READS_PER_SECOND = 50;
const std::int64_t NEVER = INT64_MAX;

struct progress_run {
    std::int64_t total, done;
    std::int64_t next_look; // the rows done at which the clock is read next
    double start, next_update;
    bool shown; // the run takes long: the line is on the screen but while cleared
    const char *unit;
    char text[128];
    std::size_t length;
    bool in_phase;  // a stage of unknown length: the phase's text and the time so far
    char phase[96];
};

progress_run run = {1, 0, NEVER, 0, 0, false, "rows", {}, 0, false, {}};

// Read and written by the signal handlers too: whether the line is on the
// screen, whether it has been drawn in the run under way, and what clears it
// ("\r", spaces over the line, "\r").
volatile std::sig_atomic_t on_screen = 0;
volatile std::sig_atomic_t drawn = 0;
char clearing[sizeof run.text + 2];
volatile std::sig_atomic_t clearing_length = 0;

double seconds_now()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Seconds as "m:ss" or "h:mm:ss".
void clock_text(long long seconds, char (&text)[32])
{
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
}

void form_text(double elapsed)
{
    char time[32];
    int written = 0;
    if (run.in_phase) {
        clock_text(std::llround(elapsed), time);
        written = std::snprintf(run.text, sizeof run.text, "\r%s, %s so far", run.phase, time);
    } else {
        clock_text(std::llround(elapsed * double(run.total - run.done) / double(run.done)), time);
        written = std::snprintf(run.text, sizeof run.text, "\r%lld of %lld %s (%lld%%), %s left",
                                (long long)run.done, (long long)run.total, run.unit,
                                (long long)(run.done * 100 / run.total), time);
    }
    run.length = written > 0 && std::size_t(written) < sizeof run.text ? std::size_t(written) : 0;
}

void draw()
{
    progress_line_clear();
    if (run.length == 0)
        return;
    std::size_t length = run.length;
    clearing[0] = '\r';
    std::memset(clearing + 1, ' ', length - 1);
    clearing[length] = '\r';
    clearing_length = std::sig_atomic_t(length + 1);
    std::atomic_signal_fence(std::memory_order_release); // the clearing in place before a handler can use it
    drawn = 1;
    on_screen = 1;
    while (write(STDERR_FILENO, run.text, length) < 0 && errno == EINTR) {
    }
}

void update(double now, double elapsed)
{
    if (now >= run.next_update) {
        form_text(elapsed);
        run.next_update = now + UPDATE_SECONDS;
        draw();
    } else if (on_screen == 0) {
        draw();
    }
}

void look()
{
    double now = seconds_now(), elapsed = now - run.start;
    double rate = double(run.done) / (elapsed > 1e-6 ? elapsed : 1e-6);
    std::int64_t rows = std::int64_t(rate / CLOCK_READS_PER_SECOND);
    run.next_look = run.done + (rows > 1 ? rows : 1);
    if (!run.shown) {
        if (elapsed < FIRST_LOOK_SECONDS || elapsed * double(run.total) / double(run.done) <= LONG_RUN_SECONDS)
            return;
        run.shown = true;
        run.next_update = now;
    }
    update(now, elapsed);
}

} // namespace

void progress_phase(const char *text)
{
    if (run.next_look == NEVER) // not at a terminal, or the run has ended
        return;
    std::snprintf(run.phase, sizeof run.phase, "%s", text);
    run.in_phase = true;
    const double now = seconds_now(), elapsed = now - run.start;
    if (!run.shown) {
        if (elapsed < FIRST_LOOK_SECONDS)
            return;
        run.shown = true;
        run.next_update = now;
    }
    update(now, elapsed);
}

void progress_start(std::int64_t total_rows, const char *unit)
{
    run = {total_rows > 0 ? total_rows : 1, 0, NEVER, 0, 0, false, unit, {}, 0, false, {}};
    on_screen = 0;
    drawn = 0;
    if (!stream_is_terminal(STDERR_FILENO))
        return;
    run.start = seconds_now();
    run.next_look = 1;
    line_output_before_stop(progress_line_clear_at_stop);
    if (console_output.immediate)
        console_output.before_write = progress_line_clear;
}

void progress_row_done()
{
    progress_rows_done(1);
}

void progress_rows_done(std::int64_t rows)
{
    if (run.in_phase) { // the count shown again at once
        run.in_phase = false;
        run.next_update = 0;
        run.next_look = run.done + 1;
    }
    run.done += rows;
    if (run.done >= run.next_look || (run.shown && on_screen == 0))
        look();
}

void progress_end()
{
    progress_line_clear();
    drawn = 0;
    run.next_look = NEVER;
    run.shown = false;
    console_output.before_write = nullptr;
}

void progress_line_clear()
{
    if (on_screen == 0)
        return;
    on_screen = 0;
    std::sig_atomic_t length = clearing_length;
    while (write(STDERR_FILENO, clearing, std::size_t(length)) < 0 && errno == EINTR) {
    }
}

void progress_line_clear_at_stop()
{
    // Even when the line was cleared already: that clearing may be what the
    // terminal dropped.
    if (drawn == 0)
        return;
    timespec moment = {0, 20 * 1000000L};
    while (nanosleep(&moment, &moment) < 0 && errno == EINTR) {
    }
    on_screen = 1;
    progress_line_clear();
}
