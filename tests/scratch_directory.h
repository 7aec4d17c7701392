// A fresh empty directory for one test, removed with all it holds at the end.
#ifndef ORTAVIN_TESTS_SCRATCH_DIRECTORY_H
#define ORTAVIN_TESTS_SCRATCH_DIRECTORY_H

#include <filesystem>
#include <set>
#include <stdlib.h>
#include <string>

struct scratch_directory {
    std::filesystem::path path;
    scratch_directory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ortavin-scratch-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~scratch_directory() { std::filesystem::remove_all(path); }
    scratch_directory(const scratch_directory &) = delete;
    scratch_directory &operator=(const scratch_directory &) = delete;

    // The names of what the directory holds.
    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(path))
            names.insert(entry.path().filename().string());
        return names;
    }
};

#endif
