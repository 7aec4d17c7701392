// A file that takes the place of its target only once it is complete, so that
// the target holds either all of the new content or what it held before.
#ifndef ORTAVIN_FILES_REPLACEMENT_FILE_H
#define ORTAVIN_FILES_REPLACEMENT_FILE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/failure.h"

struct replacement_file {
    std::string target;      // the name given
    std::string destination; // what the new file replaces: target, or the file the user's own links lead to
    std::string partial;     // the file being written, beside the destination
    int descriptor = -1;
    int target_lock = -1;    // the existing destination, locked until it is replaced
    bool in_place = false;   // a device (/dev/null, a terminal), written as it is
    std::string held;        // bytes not yet written
    int error = 0;           // errno of the first write that failed; 0 while none has
    std::int64_t written = 0;          // bytes written to the file so far
    std::int64_t writeback_from = 0;   // where the disk has not yet been asked to write from
    bool crlf_line_ends = false; // each LF written goes out as CRLF (Windows text); a writer of
                                 // bytes that are not text (a figure) sets it false after the begin
};

// Looks at the target as the results file is looked at (platform_files.h:
// examine_replacement_target) and refuses it unless it is a file the user may
// write with no other hard link, a character device, or a new name in a folder
// that exists. An existing file is locked against every other program until
// it is replaced, and refused when another running program holds it. Then
// removes the side files of this target that dead processes left, and creates
// the partial file beside the destination: named after it and this process
// ("grid.csv.partial-4711-0"), locked, on the list of side files that every
// end of the program removes (side_files.h), with the permission bits of the
// file it replaces. A device gets the bytes directly. Nothing when done;
// otherwise, with nothing made, "Cannot write TARGET: REASON".
std::optional<failure> replacement_file_begin(const std::string &target, replacement_file &file);

// Adds bytes; they are written in large pieces, and a failure shows at the commit.
void replacement_file_write(replacement_file &file, const char *bytes, std::size_t length);

// Writes out what is held, forces the file to the disk and renames it onto the
// destination, unless another running program has locked a file there
// meanwhile. Nothing when done; on any failure (a full disk, say) removes the
// partial file and gives back "Cannot write TARGET: REASON": the target stays
// as it was.
std::optional<failure> replacement_file_commit(replacement_file &file);

// Closes and removes the partial file; the target stays as it was.
void replacement_file_abandon(replacement_file &file);

#endif
