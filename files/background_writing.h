// What writes held output out behind the program's back: a timer, and the stops
// that a program can answer before it ends. One implementation per platform:
// background_writing_posix.cpp (a timer signal; SIGINT, SIGTERM, SIGHUP and
// SIGPIPE) and background_writing_windows.cpp (a timer-queue thread; the
// console's Ctrl-C, Ctrl-Break and close events).
#ifndef ORTAVIN_FILES_BACKGROUND_WRITING_H
#define ORTAVIN_FILES_BACKGROUND_WRITING_H

// Starts both: on_timer runs each time the timer set by arm_background_timer
// runs out, and on_stop at a stop, after which the program ends as that stop
// would have ended it (a stop signal that was ignored at the start stays
// ignored). Both may run between any two instructions of the program, so they
// must be async-signal-safe, and they never run at the same time.
void start_background_writing(void (*on_timer)(), void (*on_stop)());

// The status a program ends with when its output pipe is closed, where that
// sends no signal (Windows): 128 + 13, what a POSIX shell shows for a stop by
// SIGPIPE.
const int CLOSED_PIPE_STATUS = 141;

// Called right after a write has failed. Where a closed pipe sends no signal
// (Windows), a write that found its pipe closed ends the program as SIGPIPE
// does elsewhere: on_stop runs (when started), and the program ends with
// CLOSED_PIPE_STATUS. Returns after any other failure, and always on POSIX,
// where SIGPIPE itself has done that before the write returned (or is ignored,
// and the write is to fail).
void stop_if_pipe_closed();

// Sets the timer to run out once, after milliseconds; false when there is none.
bool arm_background_timer(long milliseconds);

// Neither on_timer nor on_stop runs from the construction of a held object to
// its destruction, when needed; they run afterwards if they came meanwhile.
// A thread started while one is held never runs either of them: they run on
// the threads the program had before (on POSIX the new thread keeps the
// blocked signals; on Windows they have a thread of their own).
class background_writing_held {
public:
    explicit background_writing_held(bool needed);
    ~background_writing_held();
    background_writing_held(const background_writing_held &) = delete;
    background_writing_held &operator=(const background_writing_held &) = delete;

private:
    bool needed_;
};

#endif
