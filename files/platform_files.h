// What the programs need from the operating system's files, in one place: the
// results file opened, locked and emptied, and a table file replaced in one
// step. platform_files_posix.cpp and platform_files_windows.cpp implement it;
// the build takes the one of its platform. On Windows every text has the CRLF
// line ends that its editors expect.
#ifndef ORTAVIN_FILES_PLATFORM_FILES_H
#define ORTAVIN_FILES_PLATFORM_FILES_H

#include <string>

// Prepares an open descriptor for text whose line ends the program writes
// itself: true when an LF must go out as CRLF (Windows, where the descriptor is
// then put in binary mode, so that a write is never cut where the C library's
// own translation would cut it), false on POSIX.
bool takes_crlf_line_ends(int descriptor);

// Opens name for writing, creating it when it does not exist but not emptying
// it, on a descriptor that no program started later inherits; -1 with errno set
// when it cannot.
int open_for_writing(const char *name);

enum file_lock_result {
    FILE_LOCKED,           // held by this program until it ends
    FILE_LOCKED_ELSEWHERE, // another running program holds it
    FILE_LOCK_FAILED       // the file cannot be locked; errno says why
};

// Locks the open file exclusively, without waiting: flock on POSIX, LockFileEx
// over one byte far past the end on Windows (so that other programs still read
// the text, while every ortavin that takes the same lock is refused). A device (which is not shared the way a file
// is) is left unlocked on Windows.
file_lock_result lock_exclusively(int descriptor);

// Empties the open file when it is a regular file, leaving a device as it is;
// false with errno set when it cannot.
bool empty_regular_file(int descriptor);

// Creates name, which must not exist yet, for writing, on a descriptor that no
// program started later inherits; -1 with errno set (EEXIST when it exists).
int create_new_file(const char *name);

// Writes the file's data through to its disk; false with errno set.
bool write_through_to_disk(int descriptor);

// Renames from to to in one step, replacing to when it exists; false with errno set.
bool replace_file(const char *from, const char *to);

#endif
