// The side files of a program: files it has made beside their targets and not
// yet renamed onto them. A stop by a signal and every end of the program remove
// those that are left, so that none outlives the program that made it.
//
// The list lives for the whole process, as the signal handlers that read it do.
#ifndef ORTAVIN_FILES_SIDE_FILES_H
#define ORTAVIN_FILES_SIDE_FILES_H

// Adds path to the files to remove; false when it cannot be kept (a path
// longer than the list holds, or more side files at once than it has room for).
bool side_file_add(const char *path);

// Takes path off the list: it has been renamed or removed.
void side_file_forget(const char *path);

// Removes every side file on the list. Async-signal-safe.
void remove_side_files();

#endif
