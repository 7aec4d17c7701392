// Every printed expected number of replicates carries the five decimals of the
// exact sum, in Function 6 and in the scan alike, where a sum rounded along
// the way would show another last digit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/program_run.h"

namespace {

// The field of the heterozygote line: "For heterozygote: X PCR replicates, ...".
std::string heterozygote_replicates(const std::string &report)
{
    const std::string label = "For heterozygote: ";
    std::size_t start = report.find(label);
    if (start == std::string::npos)
        return "";
    start += label.size();
    return report.substr(start, report.find(' ', start) - start);
}

// The columns of the one row of a one-point scan.
std::vector<std::string> scan_row(const std::string &results)
{
    std::istringstream lines(results);
    std::string line, row;
    while (std::getline(lines, line))
        if (line.find('\t') != std::string::npos && line[0] != 'R')
            row = line;
    std::vector<std::string> columns;
    std::istringstream fields(row);
    std::string field;
    while (std::getline(fields, field, '\t'))
        columns.push_back(field);
    return columns;
}

// Points where the heterozygote sum in the dialogue's order shows another fifth
// decimal; the exact sums (rational arithmetic) are given to 12 decimals.
TEST(PrintedDigits, FunctionSixAndTheScanShowTheExactSumsDecimals)
{
    struct {
        const char *r1, *r2, *ms, *ns;
        const char *expected;
    } const cases[] = {
        {"0.797", "0.606", "14", "20", "16.31965"}, // 16.319654977165
        {"0.787", "0.629", "13", "19", "15.28514"}, // 15.285135022858
        {"0.733", "0.655", "13", "20", "15.87534"}, // 15.875335102176
        {"0.689", "0.681", "12", "20", "15.16217"}, // 15.162174880594
        {"0.632", "0.728", "11", "19", "14.51744"}, // 14.517444979867
        {"0.543", "0.773", "10", "19", "14.16465"}, // 14.164645004143
    };
    for (const auto &c : cases) {
        program_run report =
            run_program(ORTAVIN_PATH, "", {}, 60, {}, 0, {"6", c.r1, c.r2, c.ms, c.ns});
        EXPECT_EQ(report.status, 0) << c.r1;
        EXPECT_EQ(heterozygote_replicates(report.results), c.expected) << c.r1 << " " << c.r2;

        program_run scan = run_program(ORTAVIN_SCAN_PATH, "", {}, 60, {}, 0, {c.r1, c.r1, c.r2, c.r2, "0.001"});
        std::vector<std::string> row = scan_row(scan.results);
        ASSERT_EQ(row.size(), 6u) << scan.results;
        EXPECT_EQ(row[2], c.expected) << c.r1 << " " << c.r2;
        EXPECT_EQ(row[4], c.ns);
        EXPECT_EQ(row[5], c.ms);
    }
}

// The one row of a listing (Functions 2 and 4) of a single approach.
std::string listing_row(const std::string &results)
{
    std::istringstream lines(results);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] >= '0' && line[0] <= '9' && line.find('\t') != std::string::npos)
            return line;
    return "";
}

// Probabilities whose exact value for the decimal inputs is a tie at the sixth
// decimal: the doubles read lie a little off those decimals, so the exact sum
// for them lies off the tie, on the side the printed digit shows (0.7 is read
// as 0.69999999999999996, and P(E1) rises with R1: 0.99554, not 0.99555). The
// rows were checked against sums of exact fractions.
TEST(PrintedDigits, TiesAtTheSixthDecimalFollowTheDoublesRead)
{
    struct {
        std::vector<std::string> values;
        const char *row;
    } const cases[] = {
        {{"2", "5", "5", "2", "2", "0.7", "0.5", "0"}, "2\t5\t0.99554\t0.18750"},
        {{"2", "6", "6", "2", "2", "0.5", "0.9", "0"}, "2\t6\t0.99072\t0.88574"},
        {{"2", "6", "6", "5", "5", "0.5", "0.9", "0"}, "5\t6\t0.22656\t0.99995"},
        {{"2", "6", "6", "5", "5", "0.5", "0.7", "0"}, "5\t6\t0.22656\t0.98906"},
        {{"4", "5", "5", "2", "2", "0.35", "0.5", "0"}, "2\t5\t0.57158\t0.18750"},
        {{"4", "6", "6", "2", "2", "0.7", "0.5", "0"}, "2\t6\t0.98906\t0.10938"},
        {{"4", "6", "6", "5", "5", "0.9", "0.5", "0"}, "5\t6\t0.88574\t0.89062"},
    };
    for (const auto &c : cases) {
        program_run run = run_program(ORTAVIN_PATH, "", {}, 30, {}, 0, c.values);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(listing_row(run.results), c.row) << c.values[0] << " " << c.values[5] << " " << c.values[6];
    }
}

// At confidence 1 a sum of probabilities a rounding error above 1 passes: the
// same 38 approaches on every platform.
TEST(PrintedDigits, ConfidenceOneListsTheSameApproachesEverywhere)
{
    program_run run = run_program(ORTAVIN_PATH, "", {}, 30, {}, 0, {"2", "46", "93", "27", "28", "0.98", "0.99", "1"});
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.results);
    int rows = 0;
    for (std::string line; std::getline(lines, line);)
        rows += line.rfind("27\t", 0) == 0 || line.rfind("28\t", 0) == 0;
    EXPECT_EQ(rows, 38);
}

} // namespace
