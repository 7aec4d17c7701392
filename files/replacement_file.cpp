// The partial file lives in the destination's own directory, so that the
// rename stays within one file system and replaces the destination in one
// step, and it reaches the disk before the rename: a full disk, a missing
// directory or a run that fails leaves no half-written target. A run stopped
// by a signal removes it as it ends; one killed outright leaves it, unlocked,
// for the next run of a program to remove.
#include "files/replacement_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>

#include "files/platform_files.h"
#include "files/side_files.h"

namespace {

// Bytes held before they are written.
const std::size_t HELD_CAPACITY = 65536;

// Every so many bytes written the disk is asked to start writing them, so
// that a large file is on the disk soon after its last byte instead of a long
// wait for it at the commit.
const std::int64_t WRITEBACK_STEP = 8 << 20;

const char IN_USE[] = "it is in use by another running program";

// The longest file name that file systems take (NAME_MAX on POSIX, and on
// Windows), and the most the suffix of a partial file adds: ".partial-", a
// process id of up to ten digits, "-" and an attempt of up to two.
const std::size_t LONGEST_FILE_NAME = 255;
const std::size_t PARTIAL_SUFFIX_MOST = 9 + 10 + 1 + 2;
#ifdef _WIN32
const char PATH_SEPARATORS[] = "/\\";
#else
const char PATH_SEPARATORS[] = "/";
#endif

// "grid.csv.partial-", the start of the names of the destination's partial
// files. A destination whose name leaves no room for the suffix has partial
// files of a fixed-length name instead, ".ortavin-HASH.partial-" with HASH the
// 16 hexadecimal digits of a hash of its name: beside it, and the same for
// every run that writes it, so that a later run finds those one killed left.
std::string partial_prefix(const std::string &destination)
{
    const std::size_t name_start = destination.find_last_of(PATH_SEPARATORS) + 1;
    if (destination.size() - name_start + PARTIAL_SUFFIX_MOST <= LONGEST_FILE_NAME)
        return destination + ".partial-";
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(std::hash<std::string>()(destination.substr(name_start))));
    return destination.substr(0, name_start) + ".ortavin-" + hash + ".partial-";
}

// Opens a file that did not exist, named after the destination and this process.
int create_partial_file(const std::string &destination, std::string &partial)
{
    for (int attempt = 0; attempt < 100; attempt++) {
        partial = partial_prefix(destination) + std::to_string(long(getpid())) + "-" + std::to_string(attempt);
        int descriptor = create_new_file(partial.c_str());
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

// Writes length bytes, through short writes and interruptions; after a
// failure nothing more is written.
void write_bytes(replacement_file &file, const char *bytes, std::size_t length)
{
    std::size_t written = 0;
    while (file.error == 0 && written < length) {
        ssize_t count = write(file.descriptor, bytes + written, length - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            file.error = count < 0 ? errno : ENOSPC;
        else
            written += std::size_t(count);
    }
    file.written += std::int64_t(written);
    if (!file.in_place && file.written - file.writeback_from >= WRITEBACK_STEP) {
        start_writing_to_disk(file.descriptor, file.writeback_from);
        file.writeback_from = file.written;
    }
}

// Writes every byte held.
void write_held(replacement_file &file)
{
    write_bytes(file, file.held.data(), file.held.size());
    file.held.clear();
}

// Locks whatever file the destination names now, unless it is the one locked
// already; the reason when another running program holds it or it cannot be
// locked, "" otherwise.
std::string lock_destination(replacement_file &file)
{
    if (file.target_lock >= 0 && names_open_file(file.destination.c_str(), file.target_lock))
        return "";
    if (file.target_lock >= 0)
        close(file.target_lock);
    file_lock_result lock = lock_existing_file(file.destination.c_str(), file.target_lock);
    if (lock == FILE_LOCKED_ELSEWHERE)
        return IN_USE;
    return lock == FILE_LOCKED ? "" : error_text(errno);
}

void close_open(int &descriptor)
{
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
}

// Everything the file holds given up: the partial file closed and removed.
void give_up(replacement_file &file)
{
    close_open(file.descriptor);
    close_open(file.target_lock);
    file.held.clear();
    if (!file.in_place && !file.partial.empty()) {
        unlink(file.partial.c_str());
        side_file_forget(file.partial.c_str());
    }
}

// Creates the partial file beside the destination, locked and on the list of side files.
std::string begin_partial_file(replacement_file &file, const replacement_target &where)
{
    std::string refusal = lock_destination(file);
    if (!refusal.empty())
        return refusal;
    remove_stale_side_files(partial_prefix(file.destination));
    file.descriptor = create_partial_file(file.destination, file.partial);
    if (file.descriptor < 0) {
        refusal = error_text(errno);
        file.partial.clear();
        return refusal;
    }
    if (!side_file_add(file.partial.c_str()))
        return error_text(ENAMETOOLONG);
    lock_exclusively(file.descriptor); // held until the rename; a file system without locks goes without
    take_over_attributes(file.descriptor, where);
    return "";
}

} // namespace

std::optional<failure> replacement_file_begin(const std::string &target, replacement_file &file)
{
    file = replacement_file{};
    file.target = target;
    replacement_target where;
    file_failure refused;
    if (!examine_replacement_target(target.c_str(), where, refused))
        return cannot("write", target, file_failure_text(refused));
    file.destination = where.path;
    if (where.kind == replacement_target::DEVICE) {
        file.in_place = true;
        file.descriptor = open_device_for_writing(file.destination.c_str());
        if (file.descriptor < 0)
            return cannot("write", target, error_text(errno));
    } else {
        std::string refusal = begin_partial_file(file, where);
        if (!refusal.empty()) {
            give_up(file);
            return cannot("write", target, refusal);
        }
    }
    file.crlf_line_ends = takes_crlf_line_ends(file.descriptor);
    return std::nullopt;
}

void replacement_file_write(replacement_file &file, const char *bytes, std::size_t length)
{
    if (!file.crlf_line_ends && length >= HELD_CAPACITY) {
        write_held(file); // a large piece goes out as it is, after what is held
        write_bytes(file, bytes, length);
        return;
    }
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

std::optional<failure> replacement_file_commit(replacement_file &file)
{
    write_held(file);
    std::string refusal = file.error != 0 ? error_text(file.error) : "";
    if (file.in_place) {
        if (close(file.descriptor) != 0 && refusal.empty())
            refusal = error_text(errno);
        file.descriptor = -1;
    } else {
        if (refusal.empty() && !write_through_to_disk(file.descriptor))
            refusal = error_text(errno);
        if (refusal.empty())
            refusal = lock_destination(file);
        if (refusal.empty()) {
            bool replaced = replace_file(file.descriptor, file.target_lock, file.partial.c_str(),
                                         file.destination.c_str());
            if (!replaced)
                refusal = error_text(errno);
            file.descriptor = -1;
            file.target_lock = -1;
            if (replaced)
                side_file_forget(file.partial.c_str());
        }
        if (!refusal.empty())
            give_up(file);
    }
    if (refusal.empty())
        return std::nullopt;
    return cannot("write", file.target, refusal);
}

void replacement_file_abandon(replacement_file &file)
{
    give_up(file);
}
