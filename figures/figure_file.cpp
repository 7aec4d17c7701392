// The figure goes through a replacement file (files/replacement_file.h): a
// file of its own in the target's directory, renamed onto the target only once
// every byte has reached the disk, so a full disk, a missing directory or an
// interrupted run leaves no half-written figure.
#include "figures/figure_file.h"

#include "engine/failure.h"
#include "files/replacement_file.h"

failure figure_write_failure(const std::string &path, const std::string &reason)
{
    return cannot("write the figure", path, reason);
}

std::string figure_failure(const std::string &path, const std::string &reason)
{
    return failure_message(figure_write_failure(path, reason));
}

std::string write_whole_file(const std::string &path, const std::string &bytes)
{
    replacement_file file;
    if (std::optional<failure> refused = replacement_file_begin(path, file))
        return figure_failure(path, refused->reason);
    file.crlf_line_ends = false; // a figure's bytes go out as they are
    replacement_file_write(file, bytes.data(), bytes.size());
    if (std::optional<failure> refused = replacement_file_commit(file))
        return figure_failure(path, refused->reason);
    return "";
}
