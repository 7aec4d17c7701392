// Files on POSIX systems: flock for the lock, rename for the replacement.
#include "files/platform_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

bool takes_crlf_line_ends(int)
{
    return false;
}

int open_for_writing(const char *name)
{
    return open(name, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
}

file_lock_result lock_exclusively(int descriptor)
{
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return FILE_LOCKED;
    return errno == EWOULDBLOCK ? FILE_LOCKED_ELSEWHERE : FILE_LOCK_FAILED;
}

bool empty_regular_file(int descriptor)
{
    struct stat status = {};
    return !(fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && ftruncate(descriptor, 0) != 0);
}

int create_new_file(const char *name)
{
    return open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool write_through_to_disk(int descriptor)
{
    return fsync(descriptor) == 0;
}

bool replace_file(const char *from, const char *to)
{
    return std::rename(from, to) == 0;
}
