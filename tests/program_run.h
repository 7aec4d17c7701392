// Runs a real program the way a user would: in a fresh empty directory, with
// its console input from a pipe-like file, and collects everything it leaves.
//
// The texts of the Windows build's programs are collected after CRLF has
// become LF (program_process.h).
#ifndef ORTAVIN_TESTS_PROGRAM_RUN_H
#define ORTAVIN_TESTS_PROGRAM_RUN_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/program_process.h"

struct program_run {
    int status = -1;           // exit status; -1 when it did not end in time or was killed
    std::string console;       // standard output
    std::string errors;        // standard error
    bool results_exist = false;
    std::string results;       // the content of output.txt afterwards
    std::string results_bytes; // the same, byte for byte as written (CRLF line ends from Windows programs)
    std::map<std::string, std::string> files; // every file left in the directory, by name
};

// Where the console and the error stream go: by default to files that are
// collected; a test may close either or send the console elsewhere (a device).
struct program_streams {
    stream_target console = pipe_stream(); // a pipe here stands for the collected file
    stream_target errors = pipe_stream();
};

// prepare, when given, runs on the fresh working directory before the start.
// A limit other than 0 caps the program's address space at so many KiB;
// arguments follow the program's name on its command line.
program_run run_program(const std::string &binary, const std::string &input,
                        const std::function<void(const std::string &directory)> &prepare = {},
                        int timeout_seconds = 30, const program_streams &streams = {},
                        long address_space_limit_kib = 0,
                        const std::vector<std::string> &arguments = {});

// Files by name, to put in the fresh directory before a run.
using file_set = std::map<std::string, std::string>;

// binary with arguments (no console input, 60 s at most) in a fresh directory
// that holds files.
program_run run_with_files(const std::string &binary, const std::vector<std::string> &arguments,
                           const file_set &files);

// The same in directory, which is left as it is afterwards.
program_run run_program_in(const std::string &directory, const std::string &binary, const std::string &input,
                           int timeout_seconds = 30, const program_streams &streams = {},
                           long address_space_limit_kib = 0, const std::vector<std::string> &arguments = {});

// The name of the program binary is ("ortavin_scan" of ".../ortavin_scan" or
// ".../ortavin_scan.exe").
std::string program_name(const std::string &binary);

// What binary says on standard error of what went wrong: each line of lines
// after "PROGRAM: ".
std::string said_by(const std::string &binary, const std::string &lines);

// The least address space, in steps of 64 KiB up to 4 GiB, in which binary
// given input and arguments runs in a fresh directory and ends with status 0.
long least_address_space_kib(const std::string &binary, const std::string &input,
                             const std::vector<std::string> &arguments = {},
                             const std::function<void(const std::string &directory)> &prepare = {});

#endif
