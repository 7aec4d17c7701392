// The pilot's table of docs/pilot_example.csv, as ortavin_pilot --csv writes
// it with options, for the programs that read it (the planner, the caller).
#ifndef ORTAVIN_TESTS_EXAMPLE_PILOT_TABLE_H
#define ORTAVIN_TESTS_EXAMPLE_PILOT_TABLE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/program_run.h"

inline std::string example_estimates(std::vector<std::string> options = {})
{
    for (const char *argument : {"--csv", "pilot_table.csv", "pilot_example.csv"})
        options.push_back(argument);
    program_run pilot =
        run_with_files(ORTAVIN_PILOT_PATH, options,
                       {{"pilot_example.csv", file_bytes(std::string(ORTAVIN_DOCS) + "/pilot_example.csv")}});
    EXPECT_EQ(pilot.status, 0) << pilot.errors;
    return pilot.files["pilot_table.csv"];
}

#endif
