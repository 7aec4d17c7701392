// The pilot's table of docs/pilot_example.csv, as ortavin_pilot --csv writes
// it, for the programs that read it (the planner, the caller).
#ifndef ORTAVIN_TESTS_EXAMPLE_PILOT_TABLE_H
#define ORTAVIN_TESTS_EXAMPLE_PILOT_TABLE_H

#include <gtest/gtest.h>

#include <string>

#include "tests/program_run.h"

inline std::string example_estimates()
{
    program_run pilot =
        run_with_files(ORTAVIN_PILOT_PATH, {"--csv", "pilot_table.csv", "pilot_example.csv"},
                       {{"pilot_example.csv", file_bytes(std::string(ORTAVIN_DOCS) + "/pilot_example.csv")}});
    EXPECT_EQ(pilot.status, 0) << pilot.errors;
    return pilot.files["pilot_table.csv"];
}

#endif
