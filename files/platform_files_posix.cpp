// Files on POSIX systems: flock for the lock, rename for the replacement.
//
// A name is looked at before it is opened: its final symbolic links are
// followed one by one, each only when it belongs to the user who runs the
// program (in a folder that others may write, another user's link would
// otherwise make the program empty whatever file of the user it points to),
// and the file they lead to is opened with O_NOFOLLOW, so that a link put in
// its place meanwhile is refused rather than followed. Opens never wait: a
// named pipe without a reader fails at once instead of holding the program.
#include "files/platform_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char FOREIGN_LINK[] = "it is a symbolic link of another user";
const char NAMED_PIPE[] = "it is a named pipe, not a file";
const char SOCKET[] = "it is a socket, not a file";
const char BLOCK_DEVICE[] = "it is a block device, not a file";
const char HARD_LINKS[] = "it has other hard links, which a new file in its place would part from it";

// The most links followed from one name, as the kernel allows.
const int MOST_LINKS = 40;

// The folder part of path, with its final slash ("" for a bare name).
std::string folder_of(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// False, with failure set, when status is neither a regular file nor a
// character device.
bool is_file_or_device(const struct stat &status, file_failure &failure)
{
    if (S_ISREG(status.st_mode) || S_ISCHR(status.st_mode))
        return true;
    if (S_ISDIR(status.st_mode))
        failure.error = EISDIR;
    else if (S_ISFIFO(status.st_mode))
        failure.reason = NAMED_PIPE;
    else if (S_ISSOCK(status.st_mode))
        failure.reason = SOCKET;
    else if (S_ISBLK(status.st_mode))
        failure.reason = BLOCK_DEVICE;
    else
        failure.error = EINVAL;
    return false;
}

// Follows the final links of name; each must belong to the user unless
// any_owner. False with failure set when one of another user stands in the way.
bool follow_links(const std::string &name, bool any_owner, std::string &path, file_failure &failure)
{
    path = name;
    for (int followed = 0; followed <= MOST_LINKS; followed++) {
        struct stat link = {};
        if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return true;
        if (!any_owner && link.st_uid != geteuid()) {
            failure.reason = FOREIGN_LINK;
            return false;
        }
        char text[4096];
        ssize_t length = readlink(path.c_str(), text, sizeof text);
        if (length < 0 || std::size_t(length) >= sizeof text) {
            failure.error = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        std::string target(text, std::size_t(length));
        std::string next = target[0] == '/' ? target : folder_of(path).append(target);
        struct stat named = {}, beyond = {};
        if (lstat(next.c_str(), &beyond) != 0 && stat(path.c_str(), &named) == 0) {
            // A link that the system follows to what has no name of its own
            // (/dev/stdout to a pipe): said what it is, never written.
            if (is_file_or_device(named, failure))
                failure.error = EINVAL;
            return false;
        }
        path = next;
    }
    failure.error = ELOOP;
    return false;
}

// True when the user may write the regular file: by the permission bits and
// lists the system checks, and for root, who passes those, only when any write
// bit is set (as root runs a file only when an execute bit is set), so that a
// file made read-only stays as it is.
bool may_write(const char *path, const struct stat &status)
{
    if (geteuid() == 0)
        return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
}

// The checks of an existing file at path before it is opened for writing.
bool may_open_for_writing(const char *path, const struct stat &status, file_failure &failure)
{
    if (!is_file_or_device(status, failure))
        return false;
    if (S_ISREG(status.st_mode) && !may_write(path, status)) {
        failure.error = EACCES;
        return false;
    }
    return true;
}

// Opens path (no link) for writing with flags, without waiting, and checks
// what was opened; then makes later writes wait again.
int open_checked(const char *path, int flags, file_failure &failure)
{
    int descriptor = open(path, O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | flags, 0666);
    if (descriptor < 0) {
        failure.error = errno;
        struct stat status = {};
        if (lstat(path, &status) == 0 && !S_ISLNK(status.st_mode))
            is_file_or_device(status, failure); // a pipe without a reader, a socket: said so
        return -1;
    }
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || !is_file_or_device(status, failure) ||
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        if (failure.error == 0 && failure.reason == nullptr)
            failure.error = errno;
        close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

bool takes_crlf_line_ends(int)
{
    return false;
}

void make_file_size_limit_a_write_failure()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

int open_for_writing(const char *name, file_failure &failure)
{
    std::string path;
    if (!follow_links(name, false, path, failure))
        return -1;
    struct stat status = {};
    if (stat(path.c_str(), &status) == 0 && !may_open_for_writing(path.c_str(), status, failure))
        return -1;
    return open_checked(path.c_str(), O_CREAT, failure);
}

file_lock_result lock_exclusively(int descriptor)
{
    // Only a file holds results another run could overwrite: a device such as
    // /dev/null or a terminal is shared by every program on the machine, and
    // a lock on it would refuse a second run for nothing.
    struct stat status = {};
    if (fstat(descriptor, &status) == 0 && !S_ISREG(status.st_mode))
        return FILE_LOCKED;
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return FILE_LOCKED;
    return errno == EWOULDBLOCK ? FILE_LOCKED_ELSEWHERE : FILE_LOCK_FAILED;
}

bool empty_regular_file(int descriptor)
{
    // A file that is empty already is left alone: on some file systems (ext4)
    // a cut to length 0 makes the close that follows push the whole new
    // content to the disk, a wait the writing does not need.
    struct stat status = {};
    return !(fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size != 0 &&
             ftruncate(descriptor, 0) != 0);
}

void cut_regular_file(int descriptor, long long length)
{
    struct stat status = {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && length >= 0 && length < status.st_size &&
        ftruncate(descriptor, off_t(length)) == 0)
        lseek(descriptor, off_t(length), SEEK_SET);
}

long long file_offset(int descriptor)
{
    return lseek(descriptor, 0, SEEK_CUR);
}

bool examine_replacement_target(const char *name, replacement_target &target, file_failure &failure)
{
    target = replacement_target{};
    if (!follow_links(name, false, target.path, failure))
        return false;
    struct stat status = {};
    if (stat(target.path.c_str(), &status) != 0) {
        failure.error = errno;
        if (errno != ENOENT)
            return false;
        // A new name: its folder must be there.
        std::string folder = folder_of(target.path);
        if (stat(folder.empty() ? "." : folder.c_str(), &status) != 0)
            failure.error = errno;
        else if (!S_ISDIR(status.st_mode))
            failure.error = ENOTDIR;
        else
            failure.error = 0;
        return failure.error == 0;
    }
    if (!may_open_for_writing(target.path.c_str(), status, failure))
        return false;
    if (S_ISCHR(status.st_mode)) {
        target.kind = replacement_target::DEVICE;
        return true;
    }
    if (status.st_nlink > 1) {
        failure.reason = HARD_LINKS;
        return false;
    }
    target.kind = replacement_target::REGULAR;
    target.mode = status.st_mode & 07777;
    target.owner = status.st_uid;
    target.group = status.st_gid;
    return true;
}

file_lock_result lock_existing_file(const char *path, int &descriptor)
{
    descriptor = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (descriptor < 0)
        return errno == ENOENT ? FILE_LOCKED : FILE_LOCK_FAILED;
    file_lock_result lock = lock_exclusively(descriptor);
    if (lock != FILE_LOCKED) {
        int error = errno;
        close(descriptor);
        descriptor = -1;
        errno = error;
    }
    return lock;
}

bool names_open_file(const char *path, int descriptor)
{
    struct stat named = {}, open_file = {};
    return stat(path, &named) == 0 && fstat(descriptor, &open_file) == 0 && named.st_dev == open_file.st_dev &&
           named.st_ino == open_file.st_ino;
}

int open_device_for_writing(const char *path)
{
    file_failure failure;
    int descriptor = open_checked(path, 0, failure);
    if (descriptor < 0)
        errno = failure.error != 0 ? failure.error : EINVAL;
    return descriptor;
}

int create_new_file(const char *name)
{
    return open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

void take_over_attributes(int descriptor, const replacement_target &target)
{
    struct stat created = {};
    if (target.kind != replacement_target::REGULAR || fstat(descriptor, &created) != 0)
        return;
    // Not every owner or group can be given; what cannot stays the user's.
    bool given = fchown(descriptor, uid_t(target.owner), gid_t(target.group)) == 0 ||
                 fchown(descriptor, uid_t(-1), gid_t(target.group)) == 0;
    static_cast<void>(given);
    fchmod(descriptor, mode_t(target.mode & created.st_mode & 0777));
}

bool write_through_to_disk(int descriptor)
{
    return fsync(descriptor) == 0;
}

void start_writing_to_disk(int descriptor, std::int64_t offset)
{
#if defined(SYNC_FILE_RANGE_WRITE) && !defined(__EMSCRIPTEN__) // the page's C library declares it, has none
    sync_file_range(descriptor, off_t(offset), 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)descriptor;
    (void)offset;
#endif
}

bool replace_file(int descriptor, int target_lock, const char *from, const char *to)
{
    bool renamed = std::rename(from, to) == 0;
    int error = errno;
    close(descriptor);
    if (target_lock >= 0)
        close(target_lock);
    errno = error;
    return renamed;
}

void remove_stale_side_files(const std::string &prefix)
{
    std::string folder = folder_of(prefix);
    std::string start = prefix.substr(folder.size());
    DIR *listing = opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent *entry = readdir(listing)) {
        const char *name = entry->d_name;
        if (std::strncmp(name, start.c_str(), start.size()) != 0)
            continue;
        char *end = nullptr;
        long process = std::strtol(name + start.size(), &end, 10);
        if (end == name + start.size() || *end != '-' || process <= 0)
            continue;
        if (pid_t(process) != getpid() && (kill(pid_t(process), 0) == 0 || errno != ESRCH))
            continue; // its process still runs
        int side = openat(dirfd(listing), name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (side < 0)
            continue;
        struct stat status = {};
        if (fstat(side, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
            flock(side, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirfd(listing), name, 0);
        close(side);
    }
    closedir(listing);
}

file_identity identify_file(const char *name)
{
    file_identity identity;
    struct stat status = {};
    if (stat(name, &status) == 0) {
        identity.exists = true;
        identity.character_device = S_ISCHR(status.st_mode);
        identity.device = status.st_dev;
        identity.number = status.st_ino;
        return identity;
    }
    file_failure ignored;
    std::string path;
    if (!follow_links(name, true, path, ignored))
        path = name;
    std::string folder = folder_of(path);
    char *resolved = realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    identity.path = resolved != nullptr ? std::string(resolved) + "/" + path.substr(folder.size()) : path;
    std::free(resolved);
    return identity;
}
