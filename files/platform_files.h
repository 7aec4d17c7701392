// What the programs need from the operating system's files, in one place: the
// results file opened, locked and emptied, a table file replaced in one step,
// and what a name stands for before anything is written to it.
// platform_files_posix.cpp and platform_files_windows.cpp implement it; the
// build takes the one of its platform. On Windows every text has the CRLF line
// ends that its editors expect.
#ifndef ORTAVIN_FILES_PLATFORM_FILES_H
#define ORTAVIN_FILES_PLATFORM_FILES_H

#include <cstdint>
#include <string>

#include "files/file_failure.h"

// Prepares an open descriptor for text whose line ends the program writes
// itself: true when an LF must go out as CRLF (Windows, where the descriptor is
// then put in binary mode, so that a write is never cut where the C library's
// own translation would cut it), false on POSIX.
bool takes_crlf_line_ends(int descriptor);

// Makes a write past the file-size limit an ordinary failed write (EFBIG)
// rather than the end of the program by SIGXFSZ, where the platform has it.
void make_file_size_limit_a_write_failure();

// Opens name for writing, creating it when it does not exist but not emptying
// it, on a descriptor that no program started later inherits. A final symbolic
// link is followed only when it belongs to the user who runs the program; the
// open never waits (a named pipe without a reader), and what it opens must be
// a regular file that the user may write or a character device (/dev/null, a
// terminal). -1 with failure set when it cannot, before anything is written.
int open_for_writing(const char *name, file_failure &failure);

enum file_lock_result {
    FILE_LOCKED,           // held by this program until it ends
    FILE_LOCKED_ELSEWHERE, // another running program holds it
    FILE_LOCK_FAILED       // the file cannot be locked; errno says why
};

// Locks the open file exclusively, without waiting: flock on POSIX, LockFileEx
// over one byte far past the end on Windows (so that other programs still read
// the text, while every ortavin that takes the same lock is refused). A device
// (/dev/null, a terminal), which every program on the machine shares, is left
// unlocked.
file_lock_result lock_exclusively(int descriptor);

// Empties the open file when it is a regular file, leaving a device as it is;
// false with errno set when it cannot.
bool empty_regular_file(int descriptor);

// Cuts the open regular file back to length bytes; nothing for a device.
// Async-signal-safe.
void cut_regular_file(int descriptor, long long length);

// Where the descriptor's file offset stands; -1 when it has none (a pipe).
// Async-signal-safe.
long long file_offset(int descriptor);

// What a name to be replaced by a new file stands for.
struct replacement_target {
    enum kind_type { ABSENT, REGULAR, DEVICE } kind = ABSENT;
    std::string path;  // the name, or the file that the user's own link names
    unsigned mode = 0; // permission bits of a regular file
    long long owner = -1, group = -1;
};

// Looks at name as open_for_writing does, without opening or creating
// anything: its final links (the user's own only) followed, a regular file
// that the user may write, with no other hard link (replacing it would part
// them), or a character device, or nothing yet in a folder that exists
// (ENOENT when the folder is missing). False
// with failure set otherwise.
bool examine_replacement_target(const char *name, replacement_target &target, file_failure &failure);

// Opens the existing file at path and locks it, as lock_exclusively does, on
// descriptor; FILE_LOCKED with descriptor -1 when there is no file at path.
file_lock_result lock_existing_file(const char *path, int &descriptor);

// True when descriptor is open on the file that path names now.
bool names_open_file(const char *path, int descriptor);

// Opens the device at path for writing, in place, without waiting; -1 with errno set.
int open_device_for_writing(const char *path);

// Creates name, which must not exist yet, for writing, on a descriptor that no
// program started later inherits; -1 with errno set (EEXIST when it exists).
int create_new_file(const char *name);

// Gives the new file on descriptor the owner, group and permission bits of the
// file it is to replace, as far as the user may, never wider than the bits it
// was created with.
void take_over_attributes(int descriptor, const replacement_target &target);

// Writes the file's data through to its disk; false with errno set.
bool write_through_to_disk(int descriptor);

// Asks the system to start writing the file's data from offset on to its disk,
// without waiting for it, so that a later write_through_to_disk finds little
// left to do; nothing where the system has no such request.
void start_writing_to_disk(int descriptor, std::int64_t offset);

// Renames from, open on descriptor, onto to in one step, replacing to when it
// exists, and closes descriptor and target_lock (when not -1). On POSIX both
// locks hold through the rename, so that no other program finds either file
// unlocked meanwhile; Windows, which renames no open file, closes them first.
// False with errno set.
bool replace_file(int descriptor, int target_lock, const char *from, const char *to);

// Removes the side files named prefix followed by "PID-N" in the folder of
// prefix that a process which no longer runs has left (stopped by SIGKILL):
// only those of this user whose lock no one holds. Failures are ignored.
void remove_stale_side_files(const std::string &prefix);

// What a name stands for, to tell whether two names are one file: the device
// and the file number of an existing file, or else the folder, resolved, with
// the name in it.
struct file_identity {
    bool exists = false;
    bool character_device = false; // /dev/null, a terminal: which any number of outputs may share
    unsigned long long device = 0, number = 0;
    std::string path;
};

file_identity identify_file(const char *name);

#endif
