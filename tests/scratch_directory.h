// A fresh empty directory for one test, removed with all it holds at the end.
#ifndef ORTAVIN_TESTS_SCRATCH_DIRECTORY_H
#define ORTAVIN_TESTS_SCRATCH_DIRECTORY_H

#include <filesystem>
#include <random>
#include <set>
#include <string>

struct scratch_directory {
    std::filesystem::path path;
    scratch_directory()
    {
        // The first free name from a random start.
        std::random_device random;
        for (unsigned n = random();; n++) {
            path = std::filesystem::temp_directory_path() / ("ortavin-scratch-" + std::to_string(n));
            if (std::filesystem::create_directory(path))
                break;
        }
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
