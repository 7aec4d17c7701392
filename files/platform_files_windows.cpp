// Files on Windows: CRLF line ends, which the program writes itself on
// descriptors in binary mode; descriptors not inherited; LockFileEx over one byte
// far past the end for the lock; MoveFileEx for the replacement, since rename refuses a
// target that exists.
//
// Every name goes to the system through its wide functions, converted from
// UTF-8 (the program's code page), in the \\?\ form when it is longer than
// the old limit of 260 characters, so that a deep folder works as a short one.
// Files are opened sharing reading, writing and deletion with other programs,
// so that a side file can be removed while it is open (at Ctrl-C, say: the
// system removes it once its last handle is closed), and a file that another
// program holds without sharing it (a spreadsheet that has a table open) is
// found before anything is written, as "it is open in another program".
#include "files/platform_files.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>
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
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return OPEN_IN_ANOTHER_PROGRAM;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    default:
        return EIO;
    }
}

std::wstring wide_text(const std::string &text)
{
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &wide[0], length);
    return wide;
}

std::string narrow_text(const std::wstring &wide)
{
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(size_t(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), &text[0], length, nullptr, nullptr);
    return text;
}

// The name made absolute, as the system's functions take it; in the
// "\\?\" form (which passes the 260-character limit) when it is long.
std::wstring system_path(const char *name)
{
    std::wstring wide = wide_text(name);
    DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return wide;
    std::wstring full(length, L'\0');
    length = GetFullPathNameW(wide.c_str(), length, &full[0], nullptr);
    full.resize(length);
    if (full.size() < MAX_PATH - 12 || full.compare(0, 4, L"\\\\?\\") == 0)
        return full;
    if (full.compare(0, 2, L"\\\\") == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

const DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A descriptor on the file opened with access and disposition, letting
// other programs do what sharing says; -1 with errno set.
int open_shared(const char *name, DWORD access, DWORD disposition, DWORD sharing = SHARE_ALL)
{
    HANDLE file = CreateFileW(system_path(name).c_str(), access, sharing, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = errno_of_last_error();
        return -1;
    }
    int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY);
    if (descriptor < 0)
        CloseHandle(file);
    return descriptor;
}

// The process numbered id is still running.
bool process_runs(DWORD id)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED; // it runs, under another user
    DWORD code = 0;
    bool runs = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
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
    int descriptor = open_shared(name, GENERIC_WRITE, OPEN_ALWAYS);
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
    std::wstring path = system_path(name);
    HANDLE file = CreateFileW(path.c_str(), 0, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                              nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        bool device = GetFileType(file) == FILE_TYPE_CHAR;
        CloseHandle(file);
        if (device) { // NUL, CON
            target.kind = replacement_target::DEVICE;
            return true;
        }
    }
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return true;
        SetLastError(error);
        failure.error = errno_of_last_error();
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        failure.error = EISDIR;
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        failure.error = EACCES;
        return false;
    }
    target.kind = replacement_target::REGULAR;
    return true;
}

file_lock_result lock_existing_file(const char *path, int &descriptor)
{
    // With the access that replacing it will need, and shared with no one: a
    // program that has it open (which would make its replacement fail, however
    // it shares it) refuses it now, not after the run, and none opens it
    // until it is replaced.
    descriptor = open_shared(path, GENERIC_WRITE | DELETE, OPEN_EXISTING, 0);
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
    return open_shared(path, GENERIC_WRITE, OPEN_EXISTING);
}

void take_over_attributes(int, const replacement_target &)
{
}

void remove_stale_side_files(const std::string &prefix)
{
    std::wstring pattern = system_path(prefix.c_str());
    std::wstring::size_type slash = pattern.find_last_of(L"\\/");
    std::wstring folder = slash == std::wstring::npos ? L"" : pattern.substr(0, slash + 1);
    size_t start = pattern.size() - folder.size();
    WIN32_FIND_DATAW found = {};
    HANDLE listing = FindFirstFileW((pattern + L"*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE)
        return;
    do {
        const wchar_t *rest = found.cFileName + start;
        wchar_t *end = nullptr;
        unsigned long process = std::wcstoul(rest, &end, 10);
        if (end == rest || *end != L'-' || process == 0)
            continue;
        if (DWORD(process) != GetCurrentProcessId() && process_runs(DWORD(process)))
            continue;
        // A side file still open in a program that is gone is removed once
        // the system has closed it; one another program opened is left.
        DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(listing, &found));
    FindClose(listing);
}

// An existing file is known by its volume and its file index; a name not yet
// there by its full path in upper case, as the system compares names. A
// character device (NUL, CON) is one, which any number of outputs may share.
file_identity identify_file(const char *name)
{
    file_identity identity;
    std::wstring path = system_path(name);
    HANDLE file = CreateFileW(path.c_str(), 0, SHARE_ALL, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                              nullptr);
    BY_HANDLE_FILE_INFORMATION information = {};
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) == FILE_TYPE_CHAR) {
        identity.exists = true;
        identity.character_device = true;
    } else if (file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &information) &&
               GetFileType(file) == FILE_TYPE_DISK) {
        identity.exists = true;
        identity.device = information.dwVolumeSerialNumber;
        identity.number = (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
                          information.nFileIndexLow;
    }
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (identity.exists)
        return identity;
    if (!path.empty())
        CharUpperBuffW(&path[0], DWORD(path.size()));
    identity.path = narrow_text(path);
    return identity;
}

int create_new_file(const char *name)
{
    return open_shared(name, GENERIC_WRITE, CREATE_NEW);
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
    if (MoveFileExW(system_path(from).c_str(), system_path(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = errno_of_last_error();
    return false;
}
