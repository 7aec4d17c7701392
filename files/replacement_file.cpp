// The partial file lives in the target's own directory, so that the rename stays
// within one file system and replaces the target in one step, and it reaches the
// disk before the rename: a full disk, a missing directory or a run that fails
// leaves no half-written target. A run stopped by a signal may leave the partial
// file, never a cut target.
#include "files/replacement_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "files/platform_files.h"

namespace {

// Bytes held before they are written.
const std::size_t HELD_CAPACITY = 65536;

// Opens a file that did not exist, named after the target and this process.
int create_partial_file(const std::string &target, std::string &partial)
{
    for (int attempt = 0; attempt < 100; attempt++) {
        partial = target + ".partial-" + std::to_string(long(getpid())) + "-" + std::to_string(attempt);
        int descriptor = create_new_file(partial.c_str());
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Writes every byte held, through short writes and interruptions; after a
// failure nothing more is written.
void write_held(replacement_file &file)
{
    std::size_t written = 0;
    while (file.error == 0 && written < file.held.size()) {
        ssize_t count = write(file.descriptor, file.held.data() + written, file.held.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            file.error = count < 0 ? errno : ENOSPC;
        else
            written += std::size_t(count);
    }
    file.held.clear();
}

} // namespace

bool replacement_file_begin(const std::string &target, replacement_file &file, std::string &reason)
{
    file = replacement_file{};
    file.target = target;
    file.descriptor = create_partial_file(target, file.partial);
    if (file.descriptor < 0) {
        reason = std::strerror(errno);
        return false;
    }
    file.crlf_line_ends = takes_crlf_line_ends(file.descriptor);
    return true;
}

void replacement_file_write(replacement_file &file, const char *bytes, std::size_t length)
{
    if (!file.crlf_line_ends) {
        file.held.append(bytes, length);
    } else {
        for (std::size_t at = 0; at < length; at++) {
            if (bytes[at] == '\n')
                file.held += '\r';
            file.held += bytes[at];
        }
    }
    if (file.held.size() >= HELD_CAPACITY)
        write_held(file);
}

bool replacement_file_commit(replacement_file &file, std::string &reason)
{
    write_held(file);
    int error = file.error;
    if (error == 0 && !write_through_to_disk(file.descriptor))
        error = errno;
    if (close(file.descriptor) != 0 && error == 0)
        error = errno;
    file.descriptor = -1;
    if (error == 0 && !replace_file(file.partial.c_str(), file.target.c_str()))
        error = errno;
    if (error != 0) {
        unlink(file.partial.c_str());
        reason = std::strerror(error);
        return false;
    }
    return true;
}

void replacement_file_abandon(replacement_file &file)
{
    if (file.descriptor >= 0)
        close(file.descriptor);
    file.descriptor = -1;
    file.held.clear();
    unlink(file.partial.c_str());
}
