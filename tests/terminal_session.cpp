/*
 * Runs a program on a pseudo-terminal and drives it by alternating typed keys with waits on the
 * text it has shown. The session starts with a fork into a fresh directory; from then on the
 * program's output is read through collect_output and gathered in screen, which the wait functions
 * test. Output is read only while a wait or the finish is running. finish_terminal_session comes
 * last, since it reaps the child and closes the terminal.
 */
#include "tests/terminal_session.h"

#include "tests/program_start.h"

#include <chrono>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

terminal_session start_terminal_session(const std::string &binary, const std::vector<std::string> &arguments)
{
    std::vector<std::string> words = {binary};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    // argv points into the strings of words, so words must not change from here on.
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    terminal_session session;
    std::string directory_template = (fs::temp_directory_path() / "ortavin-tty-XXXXXX").string();
    session.directory = mkdtemp(directory_template.data());
    struct winsize size = {};
    size.ws_row = 50;
    size.ws_col = 200;
    session.child = forkpty(&session.terminal, nullptr, nullptr, &size);
    if (session.child == 0)
        become_program(binary.c_str(), session.directory.c_str(), -1, -1, -1, argv.data());
    return session;
}

void type_keys(terminal_session &session, const std::string &keys)
{
    std::size_t written = 0;
    while (written < keys.size()) {
        // A terminal may take fewer bytes than offered, so the rest is offered again.
        ssize_t n = write(session.terminal, keys.data() + written, keys.size() - written);
        if (n <= 0)
            return;
        written += static_cast<std::size_t>(n);
    }
}

void answer_pause(terminal_session &session, const std::string &keys)
{
    usleep(200 * 1000);
    type_keys(session, keys);
}

// Reads what is there within milliseconds; false when the terminal has closed.
static bool collect_output(terminal_session &session, int milliseconds)
{
    struct pollfd ready = {session.terminal, POLLIN, 0};
    if (poll(&ready, 1, milliseconds) <= 0)
        return true;
    char buffer[4096];
    ssize_t n = read(session.terminal, buffer, sizeof buffer);
    // On Linux the read fails with EIO once the program's side is closed, which counts as the end
    // here.
    if (n <= 0)
        return false;
    session.screen.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool wait_for_screen(terminal_session &session, const std::function<bool(const std::string &screen)> &done,
                     int timeout_milliseconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_milliseconds);
    // done is tested before the clock, so a condition already met succeeds even with a timeout of
    // 0.
    while (!done(session.screen)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (!collect_output(session, 20))
            return done(session.screen);
    }
    return true;
}

bool wait_for_text(terminal_session &session, const std::string &text, std::size_t from,
                   int timeout_milliseconds)
{
    return wait_for_screen(
        session, [&](const std::string &screen) { return screen.find(text, from) != std::string::npos; },
        timeout_milliseconds);
}

int finish_terminal_session(terminal_session &session, int timeout_milliseconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_milliseconds);
    int wait_status = 0;
    while (waitpid(session.child, &wait_status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(session.child, SIGKILL);
            waitpid(session.child, &wait_status, 0);
            close(session.terminal);
            return -1;
        }
        // Reading goes on while waiting: a program whose output nobody drains could block on a
        // full terminal and not end.
        collect_output(session, 20);
    }
    // The last output can still be unread when the child is gone.
    struct pollfd ready = {session.terminal, POLLIN, 0};
    while (poll(&ready, 1, 0) > 0 && collect_output(session, 0)) {
    }
    close(session.terminal);
    std::error_code ignored;
    fs::remove_all(session.directory, ignored);
    // Death by a signal leaves no exit status and gives -1 as well.
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}
