// The figure writers of a program that loads the drawing module
// (figure_module.h) rather than linking PLplot, whose libraries would add to
// every start. Each figure is drawn in a child process of its own, which loads
// the module, draws and sends the bytes back through a pipe: PLplot, cairo,
// fontconfig and GLib do not survive a failed allocation (they end the process
// by a signal or by exit), and in the child such an end costs the program
// nothing but the figure. The module lies at ORTAVIN_FIGURE_MODULE from the
// folder of the program's own file, which is found as the dynamic linker finds
// $ORIGIN, through /proc/self/exe. (A run path would not do: a dlopen
// intercepted by a sanitizer runtime comes from that runtime and does not
// follow the program's run path.)
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <poll.h>
#include <sys/mman.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "figures/figure_file.h"
#include "figures/figure_module.h"

namespace {

// How the child ends: the bytes it sent are the figure, or the drawer's own
// message of what went wrong, or it ran out of memory.
enum child_status { DRAWN = 0, DRAWER_FAILED = 3, OUT_OF_MEMORY = 4, LIBRARY_EXIT = 5, OTHER_FAILURE = 6 };

// The address space a drawing may need: a drawing that fails where less than
// this is left failed for lack of memory, whatever the library said or did.
const std::size_t DRAWING_ADDRESS_SPACE = std::size_t(1) << 30;

// The most of the child's standard error that is kept, to say why it failed.
const std::size_t MOST_ERROR_TEXT = 4096;

// The module's path; empty, with why in reason, when the program's file is unknown.
std::string module_path(std::string &reason)
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        reason = "cannot find the program's own folder: " + error.message();
        return "";
    }
    return (program.parent_path() / ORTAVIN_FIGURE_MODULE).string();
}

// The module's writers; nullptr, and why in reason, when it cannot be loaded.
const figure_writers *load_writers(std::string &reason)
{
    std::string path = module_path(reason);
    if (path.empty())
        return nullptr;
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void *table = module == nullptr ? nullptr : dlsym(module, FIGURE_WRITERS_NAME);
    if (table == nullptr) {
        const char *why = dlerror();
        reason = why != nullptr ? why : path + " holds no figure writers";
    }
    return static_cast<const figure_writers *>(table);
}

// True when size bytes can be written to descriptor whole.
bool write_all(int descriptor, const char *data, std::size_t size)
{
    while (size > 0) {
        ssize_t written = write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// A library that calls exit in the child ends it here, before the program's
// own exit handlers (registered earlier, so run later) could act on the
// parent's files.
extern "C" void end_child_at_exit()
{
    _exit(LIBRARY_EXIT);
}

// The child's whole life: it answers no stop of the parent's, writes no file
// of the parent's nor its console, reads no input, and sends the figure's
// bytes (or the drawer's message) to descriptor out.
template <typename figure_type>
[[noreturn]] void draw_in_child(std::string (*figure_writers::*member)(const std::string &, const figure_type &,
                                                                        std::string &),
                                const std::string &path, const figure_type &figure, int out, int errors)
{
    for (int stop : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGALRM})
        std::signal(stop, SIG_DFL);
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL); // a program stopped while drawing takes its drawing with it
#endif
    std::set_new_handler(nullptr);
    if (std::atexit(end_child_at_exit) != 0)
        _exit(OUT_OF_MEMORY);
    // Whatever the libraries say goes to the program's message, not to its
    // console, and they read nothing the user types.
    dup2(errors, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing >= 0)
        dup2(nothing, STDIN_FILENO);
    try {
        std::string reason;
        const figure_writers *writers = load_writers(reason);
        if (writers == nullptr) {
            std::string problem = figure_failure(path, "the drawing cannot be loaded: " + reason);
            _exit(write_all(out, problem.data(), problem.size()) ? DRAWER_FAILED : OTHER_FAILURE);
        }
        std::string bytes;
        std::string problem = (writers->*member)(path, figure, bytes);
        const std::string &sent = problem.empty() ? bytes : problem;
        bool whole = write_all(out, sent.data(), sent.size());
        _exit(!whole ? OTHER_FAILURE : problem.empty() ? DRAWN : DRAWER_FAILED);
    } catch (const std::bad_alloc &) {
        _exit(OUT_OF_MEMORY);
    } catch (...) {
        _exit(OTHER_FAILURE);
    }
}

// True when the address space a drawing may need is not to be had.
bool address_space_short()
{
    void *probe = mmap(nullptr, DRAWING_ADDRESS_SPACE, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED)
        return true;
    munmap(probe, DRAWING_ADDRESS_SPACE);
    return false;
}

// Reads both of the child's pipes to their ends: the figure's bytes (or the
// drawer's message) into bytes, the start of its standard error into errors.
void read_child(int out, int error_out, std::string &bytes, std::string &errors)
{
    pollfd pipes[2] = {{out, POLLIN, 0}, {error_out, POLLIN, 0}};
    char chunk[65536];
    while (pipes[0].fd >= 0 || pipes[1].fd >= 0) {
        if (poll(pipes, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (pollfd &each : pipes) {
            if (each.fd < 0 || each.revents == 0)
                continue;
            ssize_t got = read(each.fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                each.fd = -1;
                continue;
            }
            if (&each == &pipes[0])
                bytes.append(chunk, std::size_t(got));
            else if (errors.size() < MOST_ERROR_TEXT)
                errors.append(chunk, std::min(std::size_t(got), MOST_ERROR_TEXT - errors.size()));
        }
    }
}

// The last line the child said on its standard error, if any.
std::string last_line(const std::string &text)
{
    std::size_t end = text.find_last_not_of(" \r\n");
    if (end == std::string::npos)
        return "";
    std::size_t newline = text.find_last_of('\n', end);
    std::size_t start = newline == std::string::npos ? 0 : newline + 1;
    return text.substr(start, end + 1 - start);
}

// What a child that did not draw the figure ended with, in words.
std::string child_end(int status, const std::string &errors)
{
    std::string how;
    if (WIFSIGNALED(status))
        how = std::string("the drawing ended by signal ") + std::to_string(WTERMSIG(status)) + " (" +
              strsignal(WTERMSIG(status)) + ")";
    else if (WIFEXITED(status) && WEXITSTATUS(status) == LIBRARY_EXIT)
        how = "the drawing library ended the drawing";
    else
        how = "the drawing failed";
    std::string said = last_line(errors);
    return said.empty() ? how : how + ": " + said;
}

// Draws with the module's drawer that member picks, in a child process, or
// says why it cannot: "Cannot allocate memory while drawing PATH" when memory
// ran short, wherever in the drawing it did.
template <typename figure_type>
std::string render_with_module(std::string (*figure_writers::*member)(const std::string &, const figure_type &,
                                                                       std::string &),
                               const std::string &path, const figure_type &figure, std::string &bytes)
{
    std::string out_of_memory = "Cannot allocate memory while drawing " + path;
    int out[2], errors[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return errno == ENOMEM ? out_of_memory : figure_failure(path, std::strerror(errno));
    if (pipe2(errors, O_CLOEXEC) != 0) {
        int error = errno;
        close(out[0]);
        close(out[1]);
        return error == ENOMEM ? out_of_memory : figure_failure(path, std::strerror(error));
    }
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        close(errors[0]);
        draw_in_child(member, path, figure, out[1], errors[1]);
    }
    int fork_error = errno;
    close(out[1]);
    close(errors[1]);
    std::string sent, error_text;
    if (child > 0)
        read_child(out[0], errors[0], sent, error_text);
    close(out[0]);
    close(errors[0]);
    if (child < 0)
        return fork_error == ENOMEM ? out_of_memory
                                    : figure_failure(path, std::string("cannot start the drawing: ") +
                                                               std::strerror(fork_error));
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == DRAWN) {
        bytes.swap(sent);
        return "";
    }
    if ((WIFEXITED(status) && WEXITSTATUS(status) == OUT_OF_MEMORY) || address_space_short())
        return out_of_memory;
    if (WIFEXITED(status) && WEXITSTATUS(status) == DRAWER_FAILED)
        return sent;
    return figure_failure(path, child_end(status, error_text));
}

} // namespace

std::string render_scan_figure(const std::string &path, const scan_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::scan, path, figure, bytes);
}

std::string render_threshold_figure(const std::string &path, const threshold_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::threshold, path, figure, bytes);
}

std::string render_approach_figure(const std::string &path, const approach_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::approach, path, figure, bytes);
}

std::string render_pilot_figure(const std::string &path, const pilot_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::pilot, path, figure, bytes);
}

std::string render_multiple_step_figure(const std::string &path, const multiple_step_figure_data &figure,
                                        std::string &bytes)
{
    return render_with_module(&figure_writers::multiple_step, path, figure, bytes);
}

std::string render_plan_figure(const std::string &path, const plan_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::plan, path, figure, bytes);
}

std::string render_call_figure(const std::string &path, const call_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::call, path, figure, bytes);
}

std::string render_match_figure(const std::string &path, const match_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::match, path, figure, bytes);
}
