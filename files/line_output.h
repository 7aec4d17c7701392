// Output that reaches its file descriptor in whole lines, in large pieces rather
// than a system call per line, and that a stop by a signal does not cut.
#ifndef ORTAVIN_FILES_LINE_OUTPUT_H
#define ORTAVIN_FILES_LINE_OUTPUT_H

#include <csignal>
#include <cstddef>

enum {
    LINE_OUTPUT_CAPACITY = 65536, // bytes held before the whole lines among them are written
    LINE_OUTPUT_PIPE_PIECE = 4096, // the most one write to a pipe takes (PIPE_BUF, which a pipe
                                   // passes whole), where it can end at a line end
    LINE_OUTPUT_THREAD_PIECE = 1 << 20 // the most one write of a writing thread takes, where it
                                       // can end at a line end
};

// A finished line of an output kept in the background reaches its descriptor
// within this many milliseconds, even while the program computes for long.
const long LINE_OUTPUT_DELAY_MILLISECONDS = 50;

struct line_output {
    int descriptor = -1;           // -1 until started: text is dropped
    bool immediate = false;        // text goes out as it comes, partial lines too (a terminal)
    bool crlf_line_ends = false;   // each LF added goes out as CRLF (Windows)
    bool background = false;       // also written by the timer and the stop signals
    bool cut_to_whole_lines = false; // after a failed write, the file is cut back to its last line end
    line_output *ahead = nullptr;  // writes out its whole lines before this output writes
    void (*before_write)() = nullptr; // called before an immediate output writes (clears what is in the way)
    std::size_t piece = LINE_OUTPUT_CAPACITY; // the most one write takes where it can end at a line end
    std::size_t held_length = 0;   // text held, whole lines first
    // Read and written by signal handlers too.
    volatile std::sig_atomic_t lines_end = 0; // end of the last whole line held
    volatile std::sig_atomic_t written = 0;   // the held text before this has been written
    volatile std::sig_atomic_t failure = 0;   // errno of the first failed write; 0 while none
    std::sig_atomic_t background_writes_seen = 0;
    char held[LINE_OUTPUT_CAPACITY];
};

// Starts out on descriptor, holding text unless immediate, with the line ends
// of the platform (takes_crlf_line_ends). A pipe or a socket
// is written in pieces of at most LINE_OUTPUT_PIPE_PIECE bytes, so that a
// reader of it never gets part of a line; anything else in whole batches.
void line_output_start(line_output &out, int descriptor, bool immediate);

// From now on out is also written out, whole lines only, by a timer within
// LINE_OUTPUT_DELAY_MILLISECONDS of each line's end, and when SIGINT, SIGTERM,
// SIGHUP or SIGPIPE stops the program, before the signal ends it as it would
// have (a signal that was ignored at the start stays ignored). At most two
// outputs. The timer signals with SIGALRM, which the program then uses for
// nothing else; its handler restarts the system calls it interrupts.
void line_output_keep_in_background(line_output &out);

// From now on the stop signals call hook (which must be async-signal-safe)
// after writing out the background outputs, before the signal ends the program.
void line_output_before_stop(void (*hook)());

// Adds text. Held text goes out when the buffer is full, in pieces of whole
// lines of at most out.piece bytes each; an output that is not kept in
// the background also writes out its whole lines at the first text added after
// the timer has written the background outputs. Every write ends at a line end
// unless a line is longer than the buffer. After a failed write nothing more is
// written; an output with cut_to_whole_lines has its file cut back to the end
// of the last whole line the failed write had reached, or to where it began.
void line_output_add(line_output &out, const char *text, std::size_t length);

// Writes out the whole lines held (after those of the output ahead).
void line_output_write_lines(line_output &out);

// Writes out everything held, a last partial line included.
void line_output_write_all(line_output &out);

// Whether out can be written by a thread of its own (line_output_write_from_thread):
// a regular file, written without changing its line ends.
bool line_output_takes_thread_writes(const line_output &out);

// Writes text, whole lines, straight to out's descriptor, from a thread of
// its own while the program adds nothing to out and the text it held is
// written out (line_output_write_all). The text goes in pieces of at most
// LINE_OUTPUT_THREAD_PIECE bytes that end at line ends, and a stop waits for the piece under way before it ends the
// program, after which no piece starts: so out ends on a whole line however
// the program is stopped. A failure is kept as for the held text. At most
// two outputs are written so at once.
void line_output_write_from_thread(line_output &out, const char *text, std::size_t length);

// Drops the partial line held, if any, so that what is written out ends on a
// whole line (for a program that cannot finish the line it was making).
void line_output_drop_partial_line(line_output &out);

#endif
