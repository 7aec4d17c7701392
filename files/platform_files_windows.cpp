// Files on Windows: CRLF line ends, which the program writes itself on
// descriptors in binary mode; descriptors not inherited; LockFileEx over one byte
// far past the end for the lock; MoveFileEx for the replacement, since rename refuses a
// target that exists.
#include "files/platform_files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// The lock's byte lies at 2^62, which no results file reaches.
const DWORD LOCK_OFFSET_HIGH = 0x40000000;

// errno for the last Windows error of a file operation.
int errno_of_last_error()
{
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

} // namespace

bool takes_crlf_line_ends(int descriptor)
{
    _setmode(descriptor, _O_BINARY);
    return true;
}

int open_for_writing(const char *name)
{
    return _open(name, _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

file_lock_result lock_exclusively(int descriptor)
{
    HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (file == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return FILE_LOCK_FAILED;
    }
    if (GetFileType(file) != FILE_TYPE_DISK)
        return FILE_LOCKED;
    // One byte far past any end the file reaches: a second ortavin is refused
    // by it, while the text itself stays unlocked, so that an editor, a
    // spreadsheet reads the results while the program runs.
    OVERLAPPED far_past_the_end = {};
    far_past_the_end.OffsetHigh = LOCK_OFFSET_HIGH;
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &far_past_the_end))
        return FILE_LOCKED;
    if (GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING)
        return FILE_LOCKED_ELSEWHERE;
    errno = errno_of_last_error();
    return FILE_LOCK_FAILED;
}

bool empty_regular_file(int descriptor)
{
    struct _stat64 status = {};
    if (_fstat64(descriptor, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)
        return true;
    errno = _chsize_s(descriptor, 0);
    return errno == 0;
}

int create_new_file(const char *name)
{
    return _open(name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

bool write_through_to_disk(int descriptor)
{
    return _commit(descriptor) == 0;
}

bool replace_file(const char *from, const char *to)
{
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = errno_of_last_error();
    return false;
}
