// The check that the calculator refuses a function's values and runs nothing.
#ifndef ORTAVIN_TESTS_CALCULATOR_REFUSALS_H
#define ORTAVIN_TESTS_CALCULATOR_REFUSALS_H

#include <gtest/gtest.h>

#include <string>

#include "tests/calculator_texts.h"
#include "tests/program_run.h"

// Runs the calculator with values typed on the line after the menu choice, then
// Enter at the pause and 0 at the menu, and expects the console to show the
// menu, the function's prompt, then console_after_prompt (rejected(message), or
// NOT_NUMBERS), then the menu again, with output.txt there and empty.
inline void expect_values_refused(const std::string &choice, const std::string &prompt, const std::string &values,
                                  const std::string &console_after_prompt)
{
    program_run run = run_program(ORTAVIN_PATH, choice + "\n" + values + "\n\n0\n");
    EXPECT_EQ(run.console, MENU + prompt + console_after_prompt + MENU) << choice << " then " << values;
    EXPECT_TRUE(run.results_exist) << choice << " then " << values;
    EXPECT_EQ(run.results, "") << choice << " then " << values;
}

#endif
