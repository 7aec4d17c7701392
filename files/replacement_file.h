// A file that takes the place of its target only once it is complete, so that
// the target holds either all of the new content or what it held before.
#ifndef ORTAVIN_FILES_REPLACEMENT_FILE_H
#define ORTAVIN_FILES_REPLACEMENT_FILE_H

#include <cstddef>
#include <string>

struct replacement_file {
    std::string target;
    std::string partial;  // the file being written, beside the target
    int descriptor = -1;
    std::string held;     // bytes not yet written
    int error = 0;        // errno of the first write that failed; 0 while none has
    bool crlf_line_ends = false; // each LF written goes out as CRLF (Windows)
};

// Creates the partial file in the target's directory: a new file named after
// the target and this process ("grid.csv.partial-4711-0"), with the permissions
// any new file gets. False with the reason when it cannot be created.
bool replacement_file_begin(const std::string &target, replacement_file &file, std::string &reason);

// Adds bytes; they are written in large pieces, and a failure shows at the commit.
void replacement_file_write(replacement_file &file, const char *bytes, std::size_t length);

// Writes out what is held, forces the file to the disk and renames it onto the
// target. On any failure (a full disk, say) removes the partial file and returns
// false with the reason: the target stays as it was.
bool replacement_file_commit(replacement_file &file, std::string &reason);

// Closes and removes the partial file; the target stays as it was.
void replacement_file_abandon(replacement_file &file);

#endif
