/*
 * Forks and executes a program with its standard streams on pipes, files or closed, then talks to
 * it and reaps it under time limits. start_program hands back the process id and the test's pipe
 * ends; send_input and the readers work on those, and wait_for_program comes last. It closes the
 * pipes without draining them, so output wanted from a pipe must be read first. Texts read from
 * pipes pass through as_written_here, so one set of expected bytes serves both platforms.
 */
#include "tests/program_process.h"

#include "tests/program_start.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

std::string make_test_directory()
{
    std::string name_template = (fs::temp_directory_path() / "ortavin-test-XXXXXX").string();
    return mkdtemp(name_template.data());
}

// In the child: connects descriptor to target, given the child's end of its pipe.
static void connect_stream(int descriptor, const stream_target &target, int pipe_end, int flags)
{
    if (target.kind == stream_target::CLOSED) {
        close(descriptor);
    } else if (target.kind == stream_target::PIPE) {
        // dup2 does not pass on close-on-exec, so the stream survives into the program while the
        // original pipe ends close.
        dup2(pipe_end, descriptor);
    } else {
        // A relative path counts from the test's own directory, as become_program changes
        // directory only afterwards.
        int opened = open(target.path.c_str(), flags, 0644);
        dup2(opened, descriptor);
        close(opened);
    }
}

started_program start_program(const std::string &binary, const std::string &directory, const stream_target &input,
                              const stream_target &console, const stream_target &errors, bool sigpipe_ignored,
                              long address_space_limit_kib, const std::vector<std::string> &arguments)
{
    std::vector<char *> argv = {const_cast<char *>(binary.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    // The test's ends are closed on exec, so that no other program started
    // meanwhile holds a pipe open.
    int input_pipe[2] = {-1, -1}, console_pipe[2] = {-1, -1}, errors_pipe[2] = {-1, -1};
    if (input.kind == stream_target::PIPE && pipe2(input_pipe, O_CLOEXEC) != 0)
        return {};
    if (console.kind == stream_target::PIPE && pipe2(console_pipe, O_CLOEXEC) != 0)
        return {};
    if (errors.kind == stream_target::PIPE && pipe2(errors_pipe, O_CLOEXEC) != 0)
        return {};

    started_program program;
    program.child = fork();
    if (program.child == 0) {
        // An ignored signal stays ignored across exec, and send_input makes the test ignore
        // SIGPIPE, so the child sets it either way.
        std::signal(SIGPIPE, sigpipe_ignored ? SIG_IGN : SIG_DFL);
        if (address_space_limit_kib > 0) {
            // The limit outlives exec and is in bytes: 2048 KiB becomes 2097152. A runner starts
            // under the same cap.
            const rlimit limit = {rlim_t(address_space_limit_kib) * 1024, rlim_t(address_space_limit_kib) * 1024};
            setrlimit(RLIMIT_AS, &limit);
        }
        connect_stream(0, input, input_pipe[0], O_RDONLY);
        connect_stream(1, console, console_pipe[1], O_WRONLY | O_CREAT | O_TRUNC);
        connect_stream(2, errors, errors_pipe[1], O_WRONLY | O_CREAT | O_TRUNC);
        // The three -1 keep the streams just connected. The call never returns, so the child does
        // not go on into the test's code.
        become_program(binary.c_str(), directory.c_str(), -1, -1, -1, argv.data());
    }
    // If the test kept the writing ends of console and errors, its reads would never reach the end
    // of the pipe.
    for (int child_end : {input_pipe[0], console_pipe[1], errors_pipe[1]})
        if (child_end >= 0)
            close(child_end);
    program.input = input_pipe[1];
    program.console = console_pipe[0];
    program.errors = errors_pipe[0];
    return program;
}

void send_input(started_program &program, const std::string &text)
{
    // A program that has ended must not end the test; started programs get
    // their own SIGPIPE back.
    std::signal(SIGPIPE, SIG_IGN);
    std::size_t sent = 0;
    // A write may take only part of the text; once one fails, as when the program has ended, the
    // rest is dropped silently.
    while (sent < text.size()) {
        ssize_t count = write(program.input, text.data() + sent, text.size() - sent);
        if (count <= 0)
            return;
        sent += std::size_t(count);
    }
}

void close_end(int &descriptor)
{
    if (descriptor >= 0)
        close(descriptor);
    // With -1 here, wait_for_program can close an input the test has already closed without
    // hitting a reused descriptor number.
    descriptor = -1;
}

// Appends what the pipe holds within milliseconds to text; false once the pipe has ended.
static bool read_available(int descriptor, std::string &text, int milliseconds)
{
    pollfd ready = {descriptor, POLLIN, 0};
    // Silence and a failed poll both count as still open, and the callers' deadlines end the
    // retries. A pipe whose writer has gone also wakes poll, and read then gives 0.
    if (poll(&ready, 1, milliseconds) <= 0)
        return true;
    char buffer[65536];
    ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count <= 0)
        return false;
    // A CRLF of a Windows program may come in two reads: the end of the text
    // before is read again with the new part.
    std::size_t from = text.size();
    text.append(buffer, std::size_t(count));
    if (testing_windows_programs()) {
        if (from > 0 && text[from - 1] == '\r')
            from--;
        // With "a\r" held and "\nb" arriving, from drops from 2 to 1, "\r\nb" becomes "\nb" and
        // the text is "a\nb".
        text = text.substr(0, from) + as_written_here(text.substr(from));
    }
    return true;
}

bool read_console_until(started_program &program, const std::function<bool(const std::string &)> &done,
                        int timeout_milliseconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_milliseconds);
    // done sees all the text since the start, not just the new part, so a prompt already answered
    // still matches. It is asked before the first read.
    while (!done(program.console_text)) {
        if (std::chrono::steady_clock::now() > deadline || !read_available(program.console, program.console_text, 20))
            return done(program.console_text);
    }
    return true;
}

// Returns only what is read here: text already in console_text is not repeated, and a timeout
// gives the part read so far.
std::string read_to_end(int descriptor, int timeout_milliseconds)
{
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_milliseconds);
    while (std::chrono::steady_clock::now() < deadline && read_available(descriptor, text, 20)) {
    }
    return text;
}

// Input stays open during the wait, so a program that reads to the end of a pipe needs close_end
// on it first. The result is a raw wait status, to be taken apart with WIFEXITED and WEXITSTATUS.
int wait_for_program(started_program &program, int timeout_milliseconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_milliseconds);
    int wait_status = 0;
    bool ended = true;
    while (waitpid(program.child, &wait_status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(program.child, SIGKILL);
            // SIGKILL cannot be caught, so this blocking wait reaps the child and leaves no
            // zombie.
            waitpid(program.child, &wait_status, 0);
            ended = false;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    close_end(program.input);
    close_end(program.console);
    close_end(program.errors);
    return ended ? wait_status : -1;
}

std::string file_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    // "a,,b" gives three parts with an empty one in the middle, "a,b," gives two, and an empty
    // text none.
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

std::string file_content(const std::string &path)
{
    return as_written_here(file_bytes(path));
}

bool testing_windows_programs()
{
    return ORTAVIN_TEST_WINDOWS_PROGRAMS != 0;
}

std::string no_figures_message()
{
#ifdef ORTAVIN_HAS_FIGURES
    if (testing_windows_programs())
        return "This Windows build draws figures as SVG only: name the file NAME.svg, or open ortavin.html (the "
               "web page, beside the programs) to save a PNG.";
#endif
    if (testing_windows_programs())
        return "This Windows build draws no figures: open ortavin.html (the web page) to draw them, or save the "
               "rows with --csv FILE and plot them in R or Excel.";
    return "This build has no figures: install libplplot-dev and plplot-driver-cairo, then rebuild.";
}

std::string as_written_here(const std::string &text)
{
    if (!testing_windows_programs())
        return text;
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i++) {
        // Only a CR right before LF goes: "a\r\r\n" becomes "a\r\n". A CR at the very end stays,
        // which read_available relies on to join a split pair.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            converted += text[i];
    }
    return converted;
}
