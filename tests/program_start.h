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
// is) on standard input, output and error, and runs binary, with argv (its
// name first, nullptr last) when given, else without arguments; through the
// runner that the build names for programs of another platform (wine for the
// Windows build's), if any. Never returns; the child ends with status 127 when
// any step fails.
[[noreturn]] inline void become_program(const char *binary, const char *directory, int input = -1, int output = -1,
                                        int errors = -1, char *const *argv = nullptr)
{
    if (chdir(directory) != 0)
        _exit(127);
    const int descriptors[] = {input, output, errors};
    for (int stream = 0; stream < 3; stream++)
        if (descriptors[stream] >= 0 && dup2(descriptors[stream], stream) < 0)
            _exit(127);
    // A runner takes the program's path; the program itself takes its name.
    std::vector<char *> words;
    for (const char *const *word = RUNNER_WORDS; *word != nullptr; word++)
        words.push_back(const_cast<char *>(*word));
    const bool runner = !words.empty();
    words.push_back(runner || argv == nullptr ? const_cast<char *>(binary) : argv[0]);
    if (argv != nullptr)
        for (char *const *argument = argv + 1; *argument != nullptr; argument++)
            words.push_back(*argument);
    words.push_back(nullptr);
    execv(runner ? RUNNER_WORDS[0] : binary, words.data());
    _exit(127);
}

#endif
