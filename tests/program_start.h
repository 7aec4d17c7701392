// The start of a program under test, in a child process just forked.
#ifndef ORTAVIN_TESTS_PROGRAM_START_H
#define ORTAVIN_TESTS_PROGRAM_START_H

#include <unistd.h>

// Moves into directory, puts the given descriptors (-1: keep the stream as it
// is) on standard input, output and error, and runs binary, with argv (its
// name first, nullptr last) when given, else without arguments. Never returns;
// the child ends with status 127 when any step fails.
[[noreturn]] inline void become_program(const char *binary, const char *directory, int input = -1, int output = -1,
                                        int errors = -1, char *const *argv = nullptr)
{
    if (chdir(directory) != 0)
        _exit(127);
    const int descriptors[] = {input, output, errors};
    for (int stream = 0; stream < 3; stream++)
        if (descriptors[stream] >= 0 && dup2(descriptors[stream], stream) < 0)
            _exit(127);
    if (argv != nullptr)
        execv(binary, argv);
    else
        execl(binary, binary, static_cast<char *>(nullptr));
    _exit(127);
}

#endif
