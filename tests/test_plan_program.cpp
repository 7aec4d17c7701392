// ortavin_plan end to end: the worked example of a pilot's table made by
// ortavin_pilot, each locus's figures against the calculator's multiple-step
// report of the same values, a study out of reach, every usage error and bad
// table leaving the files alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program_run.h"

namespace {

using file_set = std::map<std::string, std::string>;

program_run run_with_files(const char *binary, const std::vector<std::string> &arguments, const file_set &files)
{
    auto write_files = [&](const std::string &directory) {
        for (const auto &file : files)
            std::ofstream(directory + "/" + file.first, std::ios::binary) << file.second;
    };
    return run_program(binary, "", write_files, 60, {}, 0, arguments);
}

program_run run_plan(const std::vector<std::string> &arguments, const file_set &files = {})
{
    return run_with_files(ORTAVIN_PLAN_PATH, arguments, files);
}

// The CSV table's fields by row and column name; the tables here need no quotes.
std::vector<std::map<std::string, std::string>> csv_records(const std::string &text)
{
    std::vector<std::string> lines = split(text, '\n');
    std::vector<std::map<std::string, std::string>> records;
    if (lines.empty())
        return records;
    const std::vector<std::string> header = split(lines[0], ',');
    for (std::size_t l = 1; l < lines.size(); l++) {
        const std::vector<std::string> fields = split(lines[l], ',');
        std::map<std::string, std::string> record;
        for (std::size_t f = 0; f < header.size() && f < fields.size(); f++)
            record[header[f]] = fields[f];
        records.push_back(record);
    }
    return records;
}

// The pilot's table of docs/pilot_example.csv, as ortavin_pilot --csv writes it.
std::string example_estimates()
{
    program_run pilot =
        run_with_files(ORTAVIN_PILOT_PATH, {"--csv", "pilot_table.csv", "pilot_example.csv"},
                       {{"pilot_example.csv", file_bytes(std::string(ORTAVIN_DOCS) + "/pilot_example.csv")}});
    EXPECT_EQ(pilot.status, 0) << pilot.errors;
    return pilot.files["pilot_table.csv"];
}

TEST(Plan, WorkedExampleFromThePilotsTable)
{
    program_run run = run_plan({"--estimates", "pilot_table.csv", "--samples", "120", "--cost-per-pcr", "2.5", "--csv",
                                "plan.csv"},
                               {{"pilot_table.csv", example_estimates()}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console, file_bytes(std::string(ORTAVIN_PLAN_FIXTURES) + "/example_report.txt"));
    EXPECT_EQ(run.results, run.console);
    EXPECT_EQ(run.files["plan.csv"], file_bytes(std::string(ORTAVIN_PLAN_FIXTURES) + "/example_plan.csv"));
}

// Each locus's P(correct) and expected PCRs are formed from the calculator's
// own doubles for the multiple-step method at the plan's (ms, ns).
TEST(Plan, LocusFiguresAreTheCalculatorsMultipleStepDoubles)
{
    struct figure_case {
        const char *r1, *r2, *h, *failure, *level;
    };
    const figure_case cases[] = {{"0.8", "0.9", "1", "0", "0.99"},     {"0.8", "0.9", "0", "0", "0.999"},
                                 {"0.7", "0.95", "0.3", "0.25", "0.99"}, {"0.95", "0.75", "0.6", "0.4", "0.95"}};
    for (const figure_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r1 << " " << c.r2 << " " << c.h << " " << c.failure);
        program_run plan = run_plan({"--r1", c.r1, "--r2", c.r2, "--loci", "1", "--heterozygosity", c.h, "--failure",
                                     c.failure, "--level", c.level, "--csv", "plan.csv"});
        ASSERT_EQ(plan.status, 0) << plan.errors;
        std::vector<std::map<std::string, std::string>> rows = csv_records(plan.files["plan.csv"]);
        ASSERT_EQ(rows.size(), 2u);
        std::map<std::string, std::string> &locus = rows[0];
        program_run calculator = run_program(ORTAVIN_PATH, "", {}, 60, {}, 0,
                                             {"--csv", "f6.csv", "6", c.r1, c.r2, locus["ms"], locus["ns"]});
        ASSERT_EQ(calculator.status, 0) << calculator.errors;
        std::vector<std::map<std::string, std::string>> sums = csv_records(calculator.files["f6.csv"]);
        ASSERT_EQ(sums.size(), 1u);
        auto number = [](const std::string &text) { return std::strtod(text.c_str(), nullptr); };
        const double h = number(c.h), failure = number(c.failure);
        std::map<std::string, std::string> &f6 = sums[0];
        const double p = h * number(f6["het_reliability"]) + (1 - h) * number(f6["hom_reliability"]);
        const double pcrs =
            (h * number(f6["het_expected_replicates"]) + (1 - h) * number(f6["hom_expected_replicates"])) /
            (1 - failure);
        EXPECT_EQ(number(locus["p_correct"]), p);
        EXPECT_EQ(number(locus["expected_pcrs"]), pcrs);
        EXPECT_EQ(rows[1]["p_correct"], locus["p_correct"]);
        EXPECT_GE(p, number(c.level));
    }
}

TEST(Plan, AStudyOutOfReachSaysSoAndLeavesItsTableEmpty)
{
    program_run run = run_plan({"--r1", "0.3", "--r2", "0.55", "--loci", "20", "--heterozygosity", "0.5", "--level",
                                "0.999999", "--csv", "plan.csv"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find("\nNo plan with ns <= 30 and ms <= 15 reaches 0.999999: at most P(all loci correct) = 0.01334\n"), std::string::npos)
        << run.console;
    const std::vector<std::map<std::string, std::string>> rows = csv_records(run.files["plan.csv"]);
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[0].at("ms"), "NA");
    EXPECT_EQ(rows[20].at("locus"), "all");
    EXPECT_EQ(rows[20].at("expected_pcrs"), "NA");
}

TEST(Plan, DrawsTheCostAgainstTheLevelAndTheWrongLoci)
{
    program_run run = run_plan({"--r1", "0.8", "--r2", "0.9", "--loci", "4", "--heterozygosity", "0.6", "--samples",
                                "50", "--plot", "plan.png"});
#ifdef ORTAVIN_HAS_FIGURES
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.files["plan.png"].substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(run.files.size(), 2u); // output.txt and plan.png: no partial file left
    program_run out_of_reach = run_plan({"--r1", "0.3", "--r2", "0.55", "--loci", "20", "--heterozygosity", "0.5",
                                         "--level", "0.999999", "--plot", "plan.svg"});
    EXPECT_EQ(out_of_reach.status, 1);
    EXPECT_EQ(out_of_reach.errors,
              "ortavin_plan: Cannot write the figure plan.svg: no plan reaches the level, so there is nothing to draw\n");
    EXPECT_EQ(out_of_reach.files.count("plan.svg"), 0u);
#else
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("ortavin_plan: --plot: "), std::string::npos) << run.errors;
    EXPECT_TRUE(run.files.empty());
#endif
}

TEST(Plan, UsageErrorsTouchNothing)
{
    const std::vector<std::string> uniform = {"--r1", "0.8", "--r2", "0.9", "--loci", "5", "--heterozygosity", "0.5"};
    auto with = [&uniform](std::vector<std::string> more) {
        more.insert(more.begin(), uniform.begin(), uniform.end());
        return more;
    };
    struct usage_case {
        std::vector<std::string> arguments;
        const char *message;
    };
    const usage_case cases[] = {
        {{}, "give --r1, --r2, --loci and --heterozygosity, or --estimates"},
        {{"--r1", "0.8", "--r2", "0.9", "--loci", "5"}, "give --r1, --r2, --loci and --heterozygosity, or --estimates"},
        {{"--estimates", "t.csv", "--r1", "0.8"}, "--estimates gives R1, R2, the loci and their heterozygosity"},
        {{"--r1", "x", "--r2", "0.9", "--loci", "5", "--heterozygosity", "0.5"}, "--r1: \"x\" is not a number"},
        {{"--r1", "1.5", "--r2", "0.9", "--loci", "5", "--heterozygosity", "0.5"}, "--r1: R1 should lie between 0 and 1."},
        {{"--r1", "0.8", "--r2", "0.4", "--loci", "5", "--heterozygosity", "0.5"},
         "--r2: R2 should lie between 0.5 and 1."},
        {{"--r1", "0.8", "--r2", "0.9", "--loci", "0", "--heterozygosity", "0.5"},
         "--loci: the number of loci should lie between 1 and 100."},
        {{"--r1", "0.8", "--r2", "0.9", "--loci", "101", "--heterozygosity", "0.5"},
         "--loci: the number of loci should lie between 1 and 100."},
        {{"--r1", "0.8", "--r2", "0.9", "--loci", "2.5", "--heterozygosity", "0.5"},
         "--loci: \"2.5\" is not a whole number"},
        {{"--r1", "0.8", "--r2", "0.9", "--loci", "5", "--heterozygosity", "-0.1"},
         "--heterozygosity: the share of heterozygotes should lie between 0 and 1."},
        {with({"--failure", "1"}), "--failure: the share of failed PCRs should lie between 0 and 1, 1 excluded."},
        {with({"--samples", "0"}), "--samples: there should be at least 1 sample."},
        {with({"--cost-per-pcr", "-1"}), "--cost-per-pcr: the cost should be 0 or more."},
        {with({"--level", "1"}), "--level: the level should lie between 0 and 1, both excluded."},
        {with({"--samples", "99999999999999999999"}),
         "--samples: \"99999999999999999999\" is too large a whole number"},
        {with({"--samples", "1e300"}), "--samples: \"1e300\" is too large a whole number"},
        {with({"--cost-per-pcr", "1e308"}),
         "--cost-per-pcr: at 1e+308 per PCR the study could cost more than the largest number, 1.8e308"},
        {with({"--samples", "1e12", "--cost-per-pcr", "1e295"}),
         "--cost-per-pcr: at 1e+295 per PCR the study could cost more than the largest number, 1.8e308"},
        {with({"--level", "nan"}), "--level: \"nan\" is not a number"},
        {with({"-o", "x.csv", "--csv", "x.csv"}), "--output and --csv name the same file."},
        {with({"--plot", "plan.txt"}), "--plot: 'plan.txt' should end in .png, .svg or .pdf."},
        {with({"--threads", "2"}), "The following arguments were not expected: 2 --threads"},
    };
    for (const usage_case &c : cases) {
        SCOPED_TRACE(c.message);
        program_run run = run_plan(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find(std::string("ortavin_plan: ") + c.message), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("Run 'ortavin_plan --help' for usage."), std::string::npos);
        EXPECT_EQ(run.console, "");
        EXPECT_TRUE(run.files.empty());
    }
}

TEST(Plan, CountsAndOptionsAreNeitherCutNorShownAsTheirBounds)
{
    // A count in any form that is a whole number, and beyond 32 bits; a value
    // that five decimals would show as a bound of its range, with the digits
    // that tell it from the bound.
    program_run run = run_plan({"--r1", "0.9999999", "--r2", "0.95", "--loci", "1e0", "--heterozygosity", "0.000001",
                                "--failure", "0.999999", "--samples", "1e12", "--cost-per-pcr", "0.000001"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> lines = split(run.results, '\n');
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Plan a study of 1 locus on 1000000000000 samples, the whole profile correct with "
                        "probability at least 0.99");
    EXPECT_EQ(lines[1], "Every locus: R1 = 0.9999999, R2 = 0.95000, heterozygosity 0.000001");
    EXPECT_EQ(lines[2], "PCRs that fail to amplify: 0.999999, each typed again; cost per PCR 0.000001");
    EXPECT_NE(run.results.find("\nL1\t0.9999999\t0.95000\t0.000001\t"), std::string::npos) << run.results;

    program_run digits = run_plan({"--r1", "0.8", "--r2", "0.9", "--loci", "2", "--heterozygosity", "0.5",
                                   "--samples", "9007199254740993"});
    ASSERT_EQ(digits.status, 0) << digits.errors;
    EXPECT_EQ(digits.results.rfind("Plan a study of 2 loci on 9007199254740993 samples,", 0), 0u) << digits.results;
}

TEST(Plan, BadEstimatesAreRefusedBeforeAnyFileIsTouched)
{
    const std::string header = "locus,r1_successes,r1_replicates,r1_lower_limit,r2_successes,r2_replicates,"
                               "r2_lower_limit,failed,heterozygous,homozygous\n";
    std::string many_loci;
    for (int i = 0; i < 101; i++)
        many_loci += "L" + std::to_string(i) + ",9,10,0.7,9,10,0.7,0,3,3\n";
    struct table_case {
        std::string table;
        const char *message;
    };
    const table_case cases[] = {
        {"", "t.csv: the file is empty"},
        {"locus,r1_successes,r1_replicates,r1_lower_limit,r2_successes,r2_replicates,r2_lower_limit,failed\n"
         "A,9,10,0.7,9,10,0.7,0\n",
         "t.csv: no column \"heterozygous\"; the table of ortavin_pilot --csv has it."},
        {header, "t.csv: no locus; the table of ortavin_pilot --csv has a row for each."},
        {header + "A,9,10,NA,9,10,0.7,0,3,3\n", "t.csv, line 2: locus A has no lower limit of R1."},
        {header + "A,9,10,0.7,9,10,0.45,0,3,3\n",
         "t.csv, line 2: locus A: the lower limit of R2, 0.45000, is below 0.5, outside the model's range."},
        {header + "A,9,10,0.7,9,10,0.7,0,0,0\n", "t.csv, line 2: locus A has no genotyped sample."},
        {header + "A,9,10,0.7,9,ten,0.7,0,3,3\n", "t.csv, line 2: column \"r2_replicates\": \"ten\" is not a count"},
        {header + "A,9,10,1.7,9,10,0.7,0,3,3\n", "t.csv, line 2: column \"r1_lower_limit\": \"1.7\" is not a probability"},
        {header + "\"A\tB\",9,10,0.7,9,10,0.7,0,3,3\n",
         "t.csv, line 2: a locus name is empty or holds a control character."},
        {header + many_loci, "t.csv, line 102: more than 100 loci; a plan takes at most that many."},
        {header + "A,50,28,0.7,9,10,0.7,0,3,3\n",
         "t.csv, line 2: locus A: r1_successes, 50, is more than r1_replicates, 28."},
        {header + "all,9,10,0.7,11,10,0.7,0,3,3\n",
         "t.csv, line 2: locus all: r2_successes, 11, is more than r2_replicates, 10."},
        {header + "A,9,10,0.7,9,-1,0.7,0,3,3\n", "t.csv, line 2: column \"r2_replicates\": \"-1\" is not a count"},
        {"locus,r1_successes,r1_replicates,r1_estimate,r1_lower_limit,r2_successes,r2_replicates,r2_estimate,"
         "r2_lower_limit,failed,heterozygous,homozygous\nA,9,10,0.9,0.7,9,10,0.6,0.7,0,3,3\n",
         "t.csv, line 2: locus A: the lower limit of R2, 0.7, is above its estimate, 0.6."},
    };
    for (const table_case &c : cases) {
        SCOPED_TRACE(c.message);
        program_run run = run_plan({"--estimates", "t.csv", "--csv", "plan.csv"},
                                   {{"t.csv", c.table}, {"output.txt", "kept\n"}});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_EQ(run.results, "kept\n");
        EXPECT_EQ(run.files.count("plan.csv"), 0u);
    }
    program_run missing = run_plan({"--estimates", "none.csv"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("none.csv"), std::string::npos);
    EXPECT_FALSE(missing.results_exist);
}

} // namespace
