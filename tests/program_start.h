// The start of a program under test, in a child process just forked.
#ifndef ORTAVIN_TESTS_PROGRAM_START_H
#define ORTAVIN_TESTS_PROGRAM_START_H

#include <unistd.h>
#include <vector>

// The words that start a program before its own path: none for this
// machine's programs; the build names a runner for another platform's (wine).
#ifndef ORTAVIN_TEST_RUNNER_WORDS
#define ORTAVIN_TEST_RUNNER_WORDS
#endif
static const char *const RUNNER_WORDS[] = {ORTAVIN_TEST_RUNNER_WORDS nullptr};

// Moves into directory, puts the given descriptors (-1: keep the stream as it
// is) on standard input, output and error, and runs binary without arguments,
// through the runner that the build names for programs of another platform
// (wine for the Windows build's), if any. Never returns; the child ends with
// status 127 when any step fails.
[[noreturn]] inline void become_program(const char *binary, const char *directory, int input = -1, int output = -1,
                                        int errors = -1)
{
    if (chdir(directory) != 0)
        _exit(127);
    const int descriptors[] = {input, output, errors};
    for (int stream = 0; stream < 3; stream++)
        if (descriptors[stream] >= 0 && dup2(descriptors[stream], stream) < 0)
            _exit(127);
    std::vector<char *> words;
    for (const char *const *word = RUNNER_WORDS; *word != nullptr; word++)
        words.push_back(const_cast<char *>(*word));
    words.push_back(const_cast<char *>(binary));
    words.push_back(nullptr);
    execv(words[0], words.data());
    _exit(127);
}

#endif
