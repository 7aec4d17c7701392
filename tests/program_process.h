// Starting a real program as a shell does: in a directory of the test's choice,
// each standard stream a pipe the test holds, a file, or closed.
//
// The suite can also run the programs built for Windows: the build then names
// their .exe files and the runner that starts them (wine, see program_start.h),
// and the texts they write, with CRLF line ends, are read after CRLF has become
// LF, to be compared with the same expected bytes.
#ifndef ORTAVIN_TESTS_PROGRAM_PROCESS_H
#define ORTAVIN_TESTS_PROGRAM_PROCESS_H

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct stream_target {
    enum kind_type { PIPE, FILE_AT, CLOSED } kind = PIPE;
    std::string path; // for FILE_AT
};

inline stream_target pipe_stream()
{
    return {stream_target::PIPE, ""};
}
inline stream_target file_stream(const std::string &path)
{
    return {stream_target::FILE_AT, path};
}
inline stream_target closed_stream()
{
    return {stream_target::CLOSED, ""};
}

struct started_program {
    pid_t child = -1;
    int input = -1;           // the writing end of its standard input, when a pipe
    int console = -1;         // the reading end of its standard output, when a pipe
    int errors = -1;          // the reading end of its standard error, when a pipe
    std::string console_text; // what has been read from the console pipe so far
};

// A new empty directory under the temporary directory.
std::string make_test_directory();

// Starts binary in directory. With sigpipe_ignored it starts with SIGPIPE
// ignored, as under a shell that ignores it; a limit other than 0 caps its
// address space at so many KiB; arguments follow its name on its command line.
started_program start_program(const std::string &binary, const std::string &directory, const stream_target &input,
                              const stream_target &console, const stream_target &errors,
                              bool sigpipe_ignored = false, long address_space_limit_kib = 0,
                              const std::vector<std::string> &arguments = {});

void send_input(started_program &program, const std::string &text);

// Closes the test's end of a pipe, if open.
void close_end(int &descriptor);

// Reads the console pipe until done(console_text) holds, the pipe ends or
// timeout passes; whether done holds.
bool read_console_until(started_program &program, const std::function<bool(const std::string &)> &done,
                        int timeout_milliseconds = 10000);

// Everything left in a pipe until its writer closes it (or timeout passes).
std::string read_to_end(int descriptor, int timeout_milliseconds = 10000);

// Waits for the program to end and closes the test's ends of its pipes; its
// wait status, or -1 when it had to be killed after timeout.
int wait_for_program(started_program &program, int timeout_milliseconds = 30000);

// True when the programs under test are the Windows build's.
bool testing_windows_programs();

// What --plot says of a PNG figure in a build that draws none: how to get
// figures on the platform of the programs under test (the Windows build with
// figures draws SVG alone).
std::string no_figures_message();

// A text the programs wrote, with line ends as the programs of this machine
// write them: CRLF becomes LF for the Windows programs, nothing changes otherwise.
std::string as_written_here(const std::string &text);

// The whole content of a file, byte for byte; empty when it does not exist.
std::string file_bytes(const std::string &path);

// The same as the programs of this machine would have written it (as_written_here).
std::string file_content(const std::string &path);

// The parts of text between separators, the last part kept only when not empty.
std::vector<std::string> split(const std::string &text, char separator);

#endif
