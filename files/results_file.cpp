// Opening the results file so that two programs in one folder cannot both write
// it: the second finds the lock taken before it has changed anything.
#include "files/results_file.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "files/platform_files.h"

// Keeps one output for the whole program, opened, checked and closed through the functions below.
// Opening hands it a descriptor only once the file is locked and emptied, and text gathered in it
// is written out before failure is judged or the descriptor closed.
line_output results_output;

static const char *opened_name = "output.txt";

std::optional<failure> results_file_open(const char *name)
{
    // Only the pointer is kept, so the caller's string must outlive every later use of the name.
    opened_name = name;
    file_failure refused;
    int descriptor = open_for_writing(name, refused);
    if (descriptor < 0)
        return cannot("open", name, file_failure_text(refused), "for writing");
    file_lock_result lock = lock_exclusively(descriptor);
    if (lock != FILE_LOCKED) {
        // The reason is formed before close, which may change errno.
        failure what = lock == FILE_LOCKED_ELSEWHERE
                           ? refusal(std::string(name) + " is in use by another running program; nothing was changed.")
                           : cannot("lock", name, error_text(errno));
        close(descriptor);
        return what;
    }
    if (!empty_regular_file(descriptor)) {
        failure what = cannot("empty", name, error_text(errno));
        close(descriptor);
        return what;
    }
    line_output_start(results_output, descriptor, false);
    results_output.cut_to_whole_lines = true;
    line_output_keep_in_background(results_output);
    return std::nullopt;
}

const char *results_file_name()
{
    return opened_name;
}

bool results_file_failed()
{
    // Held text goes out first, so that a failure in writing it counts too.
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
    // With -1 here, a second call cannot close a descriptor number since reused.
    results_output.descriptor = -1;
}
