// The figure is written to a file of its own in the target's directory, which
// is renamed onto the target only once every byte has reached the disk: a full
// disk, a missing directory or an interrupted run leaves no half-written figure.
#include "figures/figure_file.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Opens a file that did not exist, named after path and this process.
int create_partial_file(const std::string &path, std::string &partial)
{
    for (int attempt = 0; attempt < 100; attempt++) {
        partial = path + ".partial-" + std::to_string(long(getpid())) + "-" + std::to_string(attempt);
        int descriptor = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Every byte, through short writes and interruptions; the error number of the
// first write that fails, 0 when all went out.
int write_all(int descriptor, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count < 0 ? errno : ENOSPC;
        written += std::size_t(count);
    }
    return 0;
}

} // namespace

std::string figure_failure(const std::string &path, const std::string &reason)
{
    return "Cannot write the figure " + path + ": " + reason;
}

std::string write_whole_file(const std::string &path, const std::string &bytes)
{
    std::string partial;
    int descriptor = create_partial_file(path, partial);
    if (descriptor < 0)
        return figure_failure(path, std::strerror(errno));
    int error = write_all(descriptor, bytes);
    if (error == 0 && fsync(descriptor) != 0)
        error = errno;
    if (close(descriptor) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(partial.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(partial.c_str());
        return figure_failure(path, std::strerror(error));
    }
    return "";
}
