// Opening the results file so that two programs in one folder cannot both write
// it: the second finds the lock taken before it has changed anything.
#include "files/results_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "files/platform_files.h"

line_output results_output;

static const char *opened_name = "output.txt";

bool results_file_open(const char *name)
{
    opened_name = name;
    file_failure failure;
    int descriptor = open_for_writing(name, failure);
    if (descriptor < 0) {
        std::fprintf(stderr, "Cannot open %s for writing: %s\n", name, file_failure_text(failure).c_str());
        return false;
    }
    file_lock_result lock = lock_exclusively(descriptor);
    if (lock != FILE_LOCKED) {
        if (lock == FILE_LOCKED_ELSEWHERE)
            std::fprintf(stderr, "%s is in use by another running program; nothing was changed.\n", name);
        else
            std::fprintf(stderr, "Cannot lock %s: %s\n", name, std::strerror(errno));
        close(descriptor);
        return false;
    }
    if (!empty_regular_file(descriptor)) {
        std::fprintf(stderr, "Cannot empty %s: %s\n", name, std::strerror(errno));
        close(descriptor);
        return false;
    }
    line_output_start(results_output, descriptor, false);
    results_output.cut_to_whole_lines = true;
    line_output_keep_in_background(results_output);
    return true;
}

const char *results_file_name()
{
    return opened_name;
}

bool results_file_failed()
{
    line_output_write_all(results_output);
    return results_output.failure != 0;
}

int results_file_failure()
{
    return results_output.failure;
}

void results_file_close()
{
    line_output_write_all(results_output);
    if (results_output.descriptor >= 0)
        close(results_output.descriptor);
    results_output.descriptor = -1;
}
