// A program driven through a real pseudo-terminal, as a person at a terminal drives it.
#ifndef ORTAVIN_TESTS_TERMINAL_SESSION_H
#define ORTAVIN_TESTS_TERMINAL_SESSION_H

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct terminal_session {
    pid_t child = -1;
    int terminal = -1;      // the controlling side of the pseudo-terminal
    std::string screen;     // every byte the program has written so far
    std::string directory;  // its fresh working directory
};

// Starts binary on a new pseudo-terminal in a fresh empty directory, with
// arguments after its name on its command line.
terminal_session start_terminal_session(const std::string &binary, const std::vector<std::string> &arguments = {});

// Types keys at the terminal.
void type_keys(terminal_session &session, const std::string &keys);

// Types keys at a pause that has just been shown. The program drops type-ahead
// right after showing its pause, so the keys wait a moment, as a person's would.
void answer_pause(terminal_session &session, const std::string &keys);

// Collects output until text has appeared in the screen after position from,
// or until timeout; true when it appeared.
bool wait_for_text(terminal_session &session, const std::string &text, std::size_t from = 0,
                   int timeout_milliseconds = 10000);

// Collects output until done(screen) holds, or until timeout; true when it held.
bool wait_for_screen(terminal_session &session, const std::function<bool(const std::string &screen)> &done,
                     int timeout_milliseconds = 10000);

// Waits for the program to end; its exit status, or -1 when it had to be killed.
int finish_terminal_session(terminal_session &session, int timeout_milliseconds = 10000);

#endif
