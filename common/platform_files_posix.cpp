// Files on POSIX systems: flock for the lock, mkstemp for a unique name with the
// permissions of the umask, rename for the replacement.
#include "common/platform_files.h"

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

// A new file gets 0666 less the umask; mkstemp makes it 0600.
static mode_t new_file_permissions()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int create_unique_file(std::string &name_template)
{
    int descriptor = mkstemp(name_template.data());
    if (descriptor < 0)
        return -1;
    if (fchmod(descriptor, new_file_permissions()) != 0) {
        int error = errno;
        close(descriptor);
        unlink(name_template.c_str());
        errno = error;
        return -1;
    }
    return descriptor;
}

bool write_through_to_disk(int descriptor)
{
    return fsync(descriptor) == 0;
}

bool replace_file(const char *from, const char *to)
{
    return std::rename(from, to) == 0;
}
