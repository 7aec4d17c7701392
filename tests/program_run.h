// Runs a real program the way a user would: in a fresh empty directory, with
// its console input from a pipe-like file, and collects everything it leaves.
#ifndef ORTAVIN_TESTS_PROGRAM_RUN_H
#define ORTAVIN_TESTS_PROGRAM_RUN_H

#include <functional>
#include <map>
#include <string>
#include <vector>

struct program_run {
    int status = -1;           // exit status; -1 when it did not end in time or was killed
    std::string console;       // standard output
    std::string errors;        // standard error
    bool results_exist = false;
    std::string results;       // the content of output.txt afterwards
    std::map<std::string, std::string> files; // every regular file left in the working directory, by name
};

// prepare, when given, runs on the fresh working directory before the start.
program_run run_program(const std::string &binary, const std::string &input,
                        const std::function<void(const std::string &directory)> &prepare = {},
                        int timeout_seconds = 30);

// The same, with these command-line arguments after the program's name.
program_run run_program_with_arguments(const std::string &binary, const std::vector<std::string> &arguments,
                                       const std::string &input,
                                       const std::function<void(const std::string &directory)> &prepare = {},
                                       int timeout_seconds = 30);

#endif
