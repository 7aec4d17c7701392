// Hundreds of generated sessions of junk and near-miss input for both programs.
// Each must end at the end of its input, with the expected status, no sanitizer
// report, and an output.txt that holds only whole reports.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/calculator_texts.h"
#include "tests/program_run.h"

namespace {

// Every report of either program starts with one of these lines.
const char *const REPORT_STARTS[] = {
    "Minimum threshold of R1 and R2 at the ",
    "Find approaches reaches ",
    "Calculate the lower limit of one-sided ",
    "Simulate the expected number of replicates\n",
    "Calculate the estimated number of replicates of multiple-steps method:\n",
};

// output.txt is a sequence of whole reports, each ending with its line of dashes.
::testing::AssertionResult holds_whole_reports(const std::string &results)
{
    std::size_t start = 0;
    while (start < results.size()) {
        bool known = false;
        for (const char *report_start : REPORT_STARTS)
            known = known || results.compare(start, std::string(report_start).size(), report_start) == 0;
        if (!known)
            return ::testing::AssertionFailure() << "unknown report at " << start << ":\n" << results;
        std::size_t end = results.find(DASHES, start);
        if (end == std::string::npos)
            return ::testing::AssertionFailure() << "unfinished report at " << start << ":\n" << results;
        start = end + DASHES.size();
    }
    return ::testing::AssertionSuccess();
}

// Tokens a user might type, right or wrong. Whole numbers stay small enough (or
// far enough out of range) that no run becomes one of the long computations, and
// no real number is a step fine enough to make a wide scan.
const char *const TOKENS[] = {
    "0", "1", "2", "3", "4", "5", "6", "7", "-1", "2", "4", "5", "10", "14", "21", "31", "40",
    "100", "101", "0.5", "0.9", "0.95", "0.99", "1", "0.05", "0.1", "0.2", "1.5", "-0.5", "0.3",
    "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "99999999999999999999", "-4294967296",
    "+", "-", ".", "e", "1e", "3.5", "0x10", "abc", "2abc", "\t", "", "\r",
};

std::string token_session(std::mt19937 &random)
{
    std::uniform_int_distribution<int> count(0, 40), token(0, std::size(TOKENS) - 1), separator(0, 3);
    std::string input;
    for (int t = count(random); t > 0; t--) {
        input += TOKENS[token(random)];
        input += separator(random) == 0 ? "\n" : " ";
    }
    return input;
}

std::string byte_session(std::mt19937 &random)
{
    std::uniform_int_distribution<int> length(0, 300), byte(0, 255), newline(0, 9);
    std::string input;
    for (int n = length(random); n > 0; n--)
        input += newline(random) == 0 ? '\n' : static_cast<char>(byte(random));
    return input;
}

// The sessions of one part out of parts (session s in part s mod parts), each
// generated as in a run of all of them, so that the parts together check the
// same sessions side by side.
void check_sessions(const char *binary, const std::vector<int> &accepted_statuses,
                    const std::string &accepted_errors, const std::string &prefix, int sessions, int part,
                    int parts)
{
    std::mt19937 random(20261222);
    for (int s = 0; s < sessions; s++) {
        std::string input = prefix + (s % 3 == 0 ? byte_session(random) : token_session(random));
        if (s % parts != part)
            continue;
        program_run run = run_program(binary, input, {}, 20);
        bool status_accepted = false;
        for (int status : accepted_statuses)
            status_accepted = status_accepted || run.status == status;
        ASSERT_TRUE(status_accepted) << "status " << run.status << " for input:\n" << input;
        ASSERT_TRUE(run.errors.empty() || run.errors == accepted_errors)
            << run.errors << "\nfor input:\n" << input;
        ASSERT_TRUE(holds_whole_reports(run.results)) << "for input:\n" << input;
    }
}

const int PARTS = 4;

class HostileSessions : public ::testing::TestWithParam<int> {};

TEST_P(HostileSessions, CalculatorEndsCleanlyOnAnyInput)
{
    check_sessions(ORTAVIN_PATH, {0}, "", "", 300, GetParam(), PARTS);
}

TEST_P(HostileSessions, ScanEndsCleanlyOnAnyInput)
{
    check_sessions(ORTAVIN_SCAN_PATH, {0, 1}, "ortavin_scan: No scan parameters were given.\n", "", 150, GetParam(),
                   PARTS);
    // Sessions that start with a set that passes, so the scan itself runs
    // before the junk reaches its closing pause.
    check_sessions(ORTAVIN_SCAN_PATH, {0}, "", "0.9 0.8 0.95 0.9 0.05\n", 50, GetParam(), PARTS);
}

INSTANTIATE_TEST_SUITE_P(Part, HostileSessions, ::testing::Range(0, PARTS));

} // namespace
