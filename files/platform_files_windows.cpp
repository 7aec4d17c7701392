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

void make_file_size_limit_a_write_failure()
{
}

int open_for_writing(const char *name, file_failure &failure)
{
    int descriptor = _open(name, _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (descriptor < 0)
        failure.error = errno;
    return descriptor;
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

void cut_regular_file(int descriptor, long long length)
{
    struct _stat64 status = {};
    if (_fstat64(descriptor, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG && length >= 0 &&
        length < status.st_size && _chsize_s(descriptor, length) == 0)
        _lseeki64(descriptor, length, SEEK_SET);
}

long long file_offset(int descriptor)
{
    return _lseeki64(descriptor, 0, SEEK_CUR);
}

bool examine_replacement_target(const char *name, replacement_target &target, file_failure &failure)
{
    target = replacement_target{};
    target.path = name;
    struct _stat64 status = {};
    if (_stat64(name, &status) != 0) {
        if (errno == ENOENT)
            return true;
        failure.error = errno;
        return false;
    }
    switch (status.st_mode & _S_IFMT) {
    case _S_IFREG:
        if ((status.st_mode & _S_IWRITE) == 0) {
            failure.error = EACCES;
            return false;
        }
        target.kind = replacement_target::REGULAR;
        return true;
    case _S_IFCHR:
        target.kind = replacement_target::DEVICE;
        return true;
    case _S_IFDIR:
        failure.error = EISDIR;
        return false;
    default:
        failure.error = EINVAL;
        return false;
    }
}

file_lock_result lock_existing_file(const char *path, int &descriptor)
{
    descriptor = _open(path, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0)
        return errno == ENOENT ? FILE_LOCKED : FILE_LOCK_FAILED;
    file_lock_result lock = lock_exclusively(descriptor);
    if (lock != FILE_LOCKED) {
        _close(descriptor);
        descriptor = -1;
    }
    return lock;
}

// Windows gives no file number through _fstat64: the lock taken stays good.
bool names_open_file(const char *, int)
{
    return true;
}

int open_device_for_writing(const char *path)
{
    return _open(path, _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}

void take_over_attributes(int, const replacement_target &)
{
}

void remove_stale_side_files(const std::string &)
{
}

// The full path, in lower case (Windows names ignore case), stands for the file.
file_identity identify_file(const char *name)
{
    file_identity identity;
    char full[_MAX_PATH];
    identity.path = _fullpath(full, name, sizeof full) != nullptr ? full : name;
    for (char &c : identity.path)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return identity;
}

int create_new_file(const char *name)
{
    return _open(name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

bool write_through_to_disk(int descriptor)
{
    return _commit(descriptor) == 0;
}

void start_writing_to_disk(int, std::int64_t)
{
}

bool replace_file(int descriptor, int target_lock, const char *from, const char *to)
{
    _close(descriptor);
    if (target_lock >= 0)
        _close(target_lock);
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = errno_of_last_error();
    return false;
}
