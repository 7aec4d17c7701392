// The figure goes through a replacement file (files/replacement_file.h): a
// file of its own in the target's directory, renamed onto the target only once
// every byte has reached the disk, so a full disk, a missing directory or an
// interrupted run leaves no half-written figure.
#include "figures/figure_file.h"

#include "files/replacement_file.h"

std::string figure_failure(const std::string &path, const std::string &reason)
{
    return "Cannot write the figure " + path + ": " + reason;
}

std::string write_whole_file(const std::string &path, const std::string &bytes)
{
    replacement_file file;
    std::string reason;
    if (!replacement_file_begin(path, file, reason))
        return figure_failure(path, reason);
    file.crlf_line_ends = false; // a figure's bytes go out as they are
    replacement_file_write(file, bytes.data(), bytes.size());
    if (!replacement_file_commit(file, reason))
        return figure_failure(path, reason);
    return "";
}
