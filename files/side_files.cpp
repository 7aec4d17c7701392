// A few fixed slots, each a path and a flag that says it is in use: a signal
// handler reads them without a lock, and sees a path only once it is whole.
#include "files/side_files.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// A program has at most five tables and one figure under way (ortavin_call's
// CSV, next round and three exports), and its results file.
const int MOST_SIDE_FILES = 8;
const std::size_t MOST_PATH = 4096;

char side_paths[MOST_SIDE_FILES][MOST_PATH];
volatile std::sig_atomic_t slot_in_use[MOST_SIDE_FILES];

} // namespace

bool side_file_add(const char *path)
{
    std::size_t length = std::strlen(path);
    if (length >= MOST_PATH)
        return false;
    for (int slot = 0; slot < MOST_SIDE_FILES; slot++) {
        if (slot_in_use[slot] != 0)
            continue;
        std::memcpy(side_paths[slot], path, length + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot_in_use[slot] = 1;
        return true;
    }
    return false;
}

void side_file_forget(const char *path)
{
    for (int slot = 0; slot < MOST_SIDE_FILES; slot++)
        if (slot_in_use[slot] != 0 && std::strcmp(side_paths[slot], path) == 0)
            slot_in_use[slot] = 0;
}

void remove_side_files()
{
    for (int slot = 0; slot < MOST_SIDE_FILES; slot++) {
        if (slot_in_use[slot] == 0)
            continue;
        unlink(side_paths[slot]);
        slot_in_use[slot] = 0;
    }
}
