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

#include "tests/example_pilot_table.h"
#include "tests/program_run.h"

namespace {

// Starts the program at ORTAVIN_PLAN_PATH with the given files beside it. Leaving `files` out
// means the run begins with none, which is what lets a test read an empty `run.files` as proof
// that nothing was written.
program_run run_plan(const std::vector<std::string> &arguments, const file_set &files = {})
{
    return run_with_files(ORTAVIN_PLAN_PATH, arguments, files);
}

// The CSV table's fields by row and column name; the tables here need no quotes.
std::vector<std::map<std::string, std::string>> csv_records(const std::string &text)
{
    // The first line names the columns and each later line becomes one record keyed by those
    // names, so tests do not depend on column order. Fields are cut at every comma, so a quoted
    // name holding a comma would shift the fields after it.
    std::vector<std::string> lines = split(text, '\n');
    std::vector<std::map<std::string, std::string>> records;
    // Guards the read of `lines[0]` below; without any line there is no header and so no record.
    if (lines.empty())
        return records;
    const std::vector<std::string> header = split(lines[0], ',');
    for (std::size_t l = 1; l < lines.size(); l++) {
        const std::vector<std::string> fields = split(lines[l], ',');
        std::map<std::string, std::string> record;
        // Stops at the shorter of header and row. A short row therefore lacks its last columns:
        // `[]` on such a record yields an empty string, while `at()` throws and fails the test
        // outright.
        for (std::size_t f = 0; f < header.size() && f < fields.size(); f++)
            record[header[f]] = fields[f];
        records.push_back(record);
    }
    return records;
}

TEST(Plan, WorkedExampleFromThePilotsTable)
{
    // The estimates are generated by `example_estimates` for this run rather than read from a
    // stored table, so a change in how that table is made can also break this test.
    program_run run = run_plan({"--estimates", "pilot_table.csv", "--samples", "120", "--cost-per-pcr", "2.5", "--csv",
                                "plan.csv"},
                               {{"pilot_table.csv", example_estimates({"--estimator", "consensus"})}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // Compares the whole report byte for byte, so any change in wording, spacing or number format
    // means the fixture has to change with it. The same holds for the CSV below.
    EXPECT_EQ(run.console, file_bytes(std::string(ORTAVIN_PLAN_FIXTURES) + "/example_report.txt"));
    // The report goes both to the console and to the results file, and the two have to be
    // identical.
    EXPECT_EQ(run.results, run.console);
    EXPECT_EQ(run.files["plan.csv"], file_bytes(std::string(ORTAVIN_PLAN_FIXTURES) + "/example_plan.csv"));
}

// Each locus's P(correct) and expected PCRs are formed from the calculator's
// own doubles for the multiple-step method at the plan's (ms, ns).
TEST(Plan, LocusFiguresAreTheCalculatorsMultipleStepDoubles)
{
    // The inputs are kept as text so that both programs receive exactly the same characters.
    // Formatting them from doubles could round them and spoil the exact comparison at the end.
    struct figure_case {
        const char *r1, *r2, *h, *failure, *level;
    };
    // Heterozygosity 1 and 0 each leave one half of the weighted sum alone, so a fault in either
    // half shows by itself. The last two cases mix both halves and add a failure share, which the
    // first two hold at 0.
    const figure_case cases[] = {{"0.8", "0.9", "1", "0", "0.99"},     {"0.8", "0.9", "0", "0", "0.999"},
                                 {"0.7", "0.95", "0.3", "0.25", "0.99"}, {"0.95", "0.75", "0.6", "0.4", "0.95"}};
    for (const figure_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r1 << " " << c.r2 << " " << c.h << " " << c.failure);
        program_run plan = run_plan({"--r1", c.r1, "--r2", c.r2, "--loci", "1", "--heterozygosity", c.h, "--failure",
                                     c.failure, "--level", c.level, "--csv", "plan.csv"});
        ASSERT_EQ(plan.status, 0) << plan.errors;
        std::vector<std::map<std::string, std::string>> rows = csv_records(plan.files["plan.csv"]);
        // One row for the single locus and a last one for the whole profile.
        ASSERT_EQ(rows.size(), 2u);
        std::map<std::string, std::string> &locus = rows[0];
        // The calculator is given the ms and ns that the plan has just chosen, so the plan has to
        // run first. Its report then describes the very approach whose figures are checked.
        program_run calculator = run_program(ORTAVIN_PATH, "", {}, 60, {}, 0,
                                             {"--csv", "f6.csv", "6", c.r1, c.r2, locus["ms"], locus["ns"]});
        ASSERT_EQ(calculator.status, 0) << calculator.errors;
        std::vector<std::map<std::string, std::string>> sums = csv_records(calculator.files["f6.csv"]);
        ASSERT_EQ(sums.size(), 1u);
        auto number = [](const std::string &text) { return std::strtod(text.c_str(), nullptr); };
        const double h = number(c.h), failure = number(c.failure);
        std::map<std::string, std::string> &f6 = sums[0];
        // A locus is heterozygous with probability h, so its reliability is the weighted mean of
        // the two kinds. With h = 0.6 that is 0.6 of the heterozygote figure plus 0.4 of the
        // homozygote one.
        const double p = h * number(f6["het_reliability"]) + (1 - h) * number(f6["hom_reliability"]);
        // A failed PCR is typed again, so each one wanted costs 1 / (1 - failure) on average: 4/3
        // at a failure share of 0.25, 5/3 at 0.4.
        const double pcrs =
            (h * number(f6["het_expected_replicates"]) + (1 - h) * number(f6["hom_expected_replicates"])) /
            (1 - failure);
        // Equality is exact on purpose. It needs both CSV files to carry enough digits to restore
        // the double, and the expressions above to keep their order of operations: a rearrangement
        // equal in algebra may differ in the last bit.
        EXPECT_EQ(number(locus["p_correct"]), p);
        EXPECT_EQ(number(locus["expected_pcrs"]), pcrs);
        // With a single locus the whole profile is right exactly when that locus is, so the two
        // fields must be the same text.
        EXPECT_EQ(rows[1]["p_correct"], locus["p_correct"]);
        EXPECT_GE(p, number(c.level));
    }
}

TEST(Plan, AStudyOutOfReachSaysSoAndLeavesItsTableEmpty)
{
    program_run run = run_plan({"--r1", "0.3", "--r2", "0.55", "--loci", "20", "--heterozygosity", "0.5", "--level",
                                "0.999999", "--csv", "plan.csv"});
    // Finding no plan is an answer, not an error, so the status is still 0 and the report and
    // table are written.
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find("\nNo plan with ns <= 30 and ms <= 15 reaches 0.999999: at most P(all loci correct) = 0.01334\n"), std::string::npos)
        << run.console;
    const std::vector<std::map<std::string, std::string>> rows = csv_records(run.files["plan.csv"]);
    // Twenty loci and the row for the whole profile. The rows stay in the table even without a
    // plan, with NA where the approach and its cost would stand.
    ASSERT_EQ(rows.size(), 21u);
    // The rows are const, which rules out `[]`. `at()` also makes a missing column throw instead
    // of passing for an empty value.
    EXPECT_EQ(rows[0].at("ms"), "NA");
    EXPECT_EQ(rows[20].at("locus"), "all");
    EXPECT_EQ(rows[20].at("expected_pcrs"), "NA");
}

TEST(Plan, DrawsTheCostAgainstTheLevelAndTheWrongLoci)
{
    program_run run = run_plan({"--r1", "0.8", "--r2", "0.9", "--loci", "4", "--heterozygosity", "0.6", "--samples",
                                "50", "--plot", "plan.png"});
#ifdef ORTAVIN_TEST_PNG_FIGURES
    ASSERT_EQ(run.status, 0) << run.errors;
    // The first eight bytes of a PNG file are a fixed signature, so this shows that a real image
    // was written and not just a file with the right name. The picture itself is not compared.
    EXPECT_EQ(run.files["plan.png"].substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(run.files.size(), 2u); // output.txt and plan.png: no partial file left
    // A study out of reach is drawn too: the curve alone, no plan marked.
    program_run out_of_reach = run_plan({"--r1", "0.3", "--r2", "0.55", "--loci", "20", "--heterozygosity", "0.5",
                                         "--level", "0.999999", "--plot", "plan.svg"});
    EXPECT_EQ(out_of_reach.status, 0) << out_of_reach.errors;
    EXPECT_EQ(out_of_reach.errors, "");
    EXPECT_EQ(out_of_reach.files.count("plan.svg"), 1u);
    EXPECT_EQ(out_of_reach.files.size(), 2u);
#else
    // Without PNG support the option is refused as a usage error, status 2, before anything is
    // written: even output.txt must be absent.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("ortavin_plan: --plot: "), std::string::npos) << run.errors;
    EXPECT_TRUE(run.files.empty());
#endif
}

// A pilot's table with the posteriors' columns: five loci well known and
// reliable, two (X and Y) with few homozygote replicates, R2 uncertain
// (r2_homozygotes of them, all but one without a false allele).
std::string posterior_table(int r2_homozygotes)
{
    // One replicate of the homozygotes is a failure, so successes are one less than the count. The
    // posterior's parameters are successes and failures with a half added to each: 20 replicates
    // give 19 successes, 1 failure and 19.5, 1.5.
    const std::string n = std::to_string(r2_homozygotes), x = std::to_string(r2_homozygotes - 1);
    // Ends in a comma because more columns follow it in the row, while `posterior` holds the last
    // two columns and ends the line.
    const std::string r2 = x + "," + n + ",0.6," ;
    const std::string posterior = std::to_string(r2_homozygotes - 1) + ".5,1.5\n";
    // The order of these names has to match the order in which the rows below are pieced together.
    // There are no columns for the estimates of R1 and R2, only counts, limits and posteriors.
    std::string table = "locus,r1_successes,r1_replicates,r1_lower_limit,r2_successes,r2_replicates,r2_lower_limit,"
                        "failed,heterozygous,homozygous,r1_posterior_a,r1_posterior_b,r2_posterior_a,r2_posterior_b\n";
    for (const char *name : {"A", "B", "C", "D", "E"})
        table += std::string(name) + ",380,400,0.93,390,400,0.96,40,60,40,380.5,20.5,390.5,10.5\n";
    // X and Y differ only in their failed PCRs, 10 against 30. Both are equally uncertain, but Y
    // needs more retyping, which is why the report is expected to name Y alone for the most PCRs.
    table += "X,190,200,0.92," + r2 + "10,30,5,190.5,10.5," + posterior;
    table += "Y,190,200,0.92," + r2 + "30,30,5,190.5,10.5," + posterior;
    return table;
}

// The plan sure enough: its assurance reached, the loci that hold it down
// named and marked in the CSV, each locus's own failure share; and where no
// plan is sure enough, the advice, status 0.
TEST(Plan, PlansOverThePosteriorsAndSaysWhatHoldsThePlanBack)
{
    const file_set files = {{"t.csv", posterior_table(20)}};
    program_run run = run_plan({"--estimates", "t.csv", "--csv", "plan.csv"}, files);
    // No level or assurance was given, so the figures looked for below, 0.99 and 0.95, are the
    // program's defaults.
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find("with assurance 0.95\n"), std::string::npos) << run.console;
    // The text ends after two decimals, so it matches any reported probability that begins with
    // 0.95. The bound itself is checked on the CSV value further down.
    EXPECT_NE(run.console.find("How sure: P(the plan reaches 0.99) = 0.95"), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("\nThe most PCRs: Y"), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("\nLoci whose uncertainty holds the assurance down most: X and Y\n"), std::string::npos)
        << run.console;
    EXPECT_NE(run.console.find("\nLoci least sure of their part of the level: Y ("), std::string::npos) << run.console;
    std::vector<std::map<std::string, std::string>> rows = csv_records(run.files["plan.csv"]);
    // Rows 0 to 4 are A to E, row 5 is X, row 6 is Y and row 7 is the whole profile. The indexes
    // used from here on rely on that order.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0]["failure"], "0.047619047619047616"); // 40 / (40 + 400 + 400)
    EXPECT_EQ(rows[6]["failure"], "0.12"); // Y: 30 / (30 + 200 + 20)
    EXPECT_EQ(rows[0]["limits_plan"], "false");
    EXPECT_EQ(rows[6]["limits_plan"], "true");
    EXPECT_GE(std::strtod(rows[7]["p_plan_reaches_level"].c_str(), nullptr), 0.95);
    // One approach for every locus, its assurance reached too.
    program_run uniform = run_plan({"--estimates", "t.csv", "--uniform", "--csv", "plan.csv"}, files);
    ASSERT_EQ(uniform.status, 0) << uniform.errors;
    const std::vector<std::map<std::string, std::string>> uniform_rows = csv_records(uniform.files["plan.csv"]);
    ASSERT_EQ(uniform_rows.size(), 8u);
    // Compares the other six loci with the first. Row 7 is left out because it describes the whole
    // profile.
    for (std::size_t i = 1; i < 7; i++) {
        EXPECT_EQ(uniform_rows[i].at("ms"), uniform_rows[0].at("ms"));
        EXPECT_EQ(uniform_rows[i].at("ns"), uniform_rows[0].at("ns"));
    }
    EXPECT_GE(std::strtod(uniform_rows[7].at("p_plan_reaches_level").c_str(), nullptr), 0.95);
    // One approach for every locus is itself one of the plans open to the unrestricted search, so
    // the cheapest mixed plan can never cost more than the uniform one.
    EXPECT_GE(std::strtod(uniform_rows[7].at("expected_pcrs").c_str(), nullptr),
              std::strtod(rows[7]["expected_pcrs"].c_str(), nullptr));
    // At the lower limits (0.6 for R2 of X and Y) no plan reaches the level.
    program_run lower = run_plan({"--estimates", "t.csv", "--at-lower-limits"}, files);
    // Two loci whose R2 is taken as 0.6 are enough to put the level out of reach, and this too
    // ends with status 0. The message carries no assurance, since at fixed limits there is no
    // posterior to be sure over.
    ASSERT_EQ(lower.status, 0) << lower.errors;
    EXPECT_NE(lower.console.find("\nNo plan with ns <= 30 and ms <= 15 reaches 0.99: at most"), std::string::npos)
        << lower.console;

    // Not const, because a build with figures adds the plot option. The level and assurance are
    // both raised above the first run's, so that the same table no longer allows a plan.
    std::vector<std::string> no_plan = {"--estimates", "t.csv", "--level", "0.999", "--assurance", "0.995", "--csv",
                                        "plan.csv"};
#ifdef ORTAVIN_HAS_FIGURES
    no_plan.insert(no_plan.end(), {"--plot", "plan.svg"}); // the figure is drawn all the same
#endif
    program_run none = run_plan(no_plan, files);
    ASSERT_EQ(none.status, 0) << none.errors;
    // The search text stops at 0.99, so it matches a best probability such as 0.993 that falls
    // just short of the 0.995 asked for.
    EXPECT_NE(none.console.find("\nNo plan with ns <= 30 and ms <= 15 reaches 0.999 with assurance 0.995: at best "
                                "P(the plan reaches 0.999) = 0.99"),
              std::string::npos)
        << none.console;
    // The three pieces of advice looked for from here answer different questions: which locus to
    // drop, how many replicates to add at the limiting loci, and how many whole samples to add.
    // The counts are exact, so a change to the search behind them shows here.
    EXPECT_NE(none.console.find("\nWithout any one of X and Y a plan would exist\n"), std::string::npos)
        << none.console;
    EXPECT_NE(none.console.find("\nMore pilot replicates: 2 more of each of X and Y, for R1 and for R2 each, would "
                                "let the most reliable plan reach 0.995\n"),
              std::string::npos)
        << none.console;
    EXPECT_NE(none.console.find("\nMore pilot samples: 4 more, typed at every locus as the pilot's were, would let "
                                "the most reliable plan reach 0.995\n"),
              std::string::npos)
        << none.console;
    rows = csv_records(none.files["plan.csv"]);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0]["ms"], "NA");
    // Row 5 is X and row 0 is A: the loci that hold the plan back are marked even when there is no
    // plan to show for them.
    EXPECT_EQ(rows[5]["limits_plan"], "true");
    EXPECT_EQ(rows[0]["limits_plan"], "false");
#ifdef ORTAVIN_HAS_FIGURES
    EXPECT_EQ(none.files.count("plan.svg"), 1u);
#endif

    // Ten homozygote replicates: the most reliable plan falls short at the posteriors' means.
    program_run hopeless =
        run_plan({"--estimates", "t.csv", "--level", "0.999", "--assurance", "0.99"}, {{"t.csv", posterior_table(3)}});
    // `posterior_table(3)` gives R2 of X and Y the parameters 2.5 and 1.5, a mean of 2.5 / 4 =
    // 0.625. The expected advice rests on that mean: more replicates narrow the uncertainty around
    // it, but the level is already missed at the mean itself.
    ASSERT_EQ(hopeless.status, 0) << hopeless.errors;
    EXPECT_NE(hopeless.console.find("\nNo one locus left out would let a plan exist\n"), std::string::npos)
        << hopeless.console;
    EXPECT_NE(hopeless.console.find("\nMore pilot replicates: none would do, for the most reliable plan falls short "
                                    "of 0.999 even at the posterior means\n"),
              std::string::npos)
        << hopeless.console;
}

// Loci alike may get two approaches, and the report says why; --uniform gives one.
TEST(Plan, TellsWhyLociAlikeDifferAndPlansOneApproachOnRequest)
{
    // Shared by both runs, so that `--uniform` is the only difference that can change the plan.
    const std::vector<std::string> study = {"--r1", "0.8", "--r2", "0.9", "--loci", "15", "--heterozygosity", "0.7"};
    program_run mixed = run_plan(study);
    ASSERT_EQ(mixed.status, 0) << mixed.errors;
    // The two groups have to add up to all the loci alike: 14 and 1 make the 15 asked for,
    // reported as L1 and 14 more.
    EXPECT_NE(mixed.console.find("Loci alike (L1 and 14 more) get different approaches, 14 at (5, 10), 1 at (6, 12): "
                                 "the cheapest plan mixes them to just reach the level; --uniform gives one approach "
                                 "for every locus\n"),
              std::string::npos)
        << mixed.console;
    std::vector<std::string> arguments = study;
    arguments.insert(arguments.end(), {"--uniform", "--csv", "plan.csv"});
    program_run uniform = run_plan(arguments);
    ASSERT_EQ(uniform.status, 0) << uniform.errors;
    EXPECT_EQ(uniform.console.find("Loci alike"), std::string::npos);
    const std::vector<std::map<std::string, std::string>> rows = csv_records(uniform.files["plan.csv"]);
    ASSERT_EQ(rows.size(), 16u);
    // The uniform approach, 6 and 11, is neither of the two in the mixed plan. It is searched for
    // in its own right and not picked from the mixture.
    for (std::size_t i = 0; i < 15; i++) {
        EXPECT_EQ(rows[i].at("ms"), "6");
        EXPECT_EQ(rows[i].at("ns"), "11");
    }
}

// Every sample heterozygous, 100 loci: the search stays within its bound.
TEST(Plan, EverySampleHeterozygousAtOneHundredLociIsPlanned)
{
    program_run run = run_plan({"--r1", "0.9", "--r2", "0.95", "--loci", "100", "--heterozygosity", "1"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Level 0.99 is the default here, and the text matches any probability that begins with it.
    EXPECT_NE(run.console.find("Whole profile: P(all 100 loci correct) = 0.99"), std::string::npos) << run.console;
}

TEST(Plan, UsageErrorsTouchNothing)
{
    const std::vector<std::string> uniform = {"--r1", "0.8", "--r2", "0.9", "--loci", "5", "--heterozygosity", "0.5"};
    // Puts a complete and valid study in front of the options under test, so that the added
    // options alone can cause the error. `more` is taken by value, so the insertion changes only
    // the copy.
    auto with = [&uniform](std::vector<std::string> more) {
        more.insert(more.begin(), uniform.begin(), uniform.end());
        return more;
    };
    struct usage_case {
        std::vector<std::string> arguments;
        const char *message;
    };
    // The cost cases test a product, not one option. 1e12 samples at 1e295 make 1e307 for each PCR
    // per sample, so 18 PCRs per sample would pass the largest double, about 1.8e308, though both
    // factors are far below it.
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
        {with({"--assurance", "0.9"}), "--assurance goes with --estimates, without --at-lower-limits"},
        {{"--estimates", "t.csv", "--at-lower-limits", "--assurance", "0.9"},
         "--assurance goes with --estimates, without --at-lower-limits"},
        {with({"--at-lower-limits"}), "--at-lower-limits goes with --estimates"},
        {{"--estimates", "t.csv", "--assurance", "1"},
         "--assurance: the assurance should lie between 0 and 1, both excluded."},
        {with({"-o", "x.csv", "--csv", "x.csv"}), "--output and --csv name the same file."},
        {with({"--plot", "plan.txt"}), "--plot: 'plan.txt' should end in .png, .svg or .pdf."},
        {with({"--threads", "2"}), "The following arguments were not expected: 2 --threads"},
    };
    for (const usage_case &c : cases) {
        SCOPED_TRACE(c.message);
        // No file is supplied, not even the t.csv that some cases name. Their usage error must
        // therefore come before the table is opened; a missing table would end with status 1.
        program_run run = run_plan(c.arguments);
        // Status 2 stands for a wrong command line, while a table that cannot be used gives 1.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find(std::string("ortavin_plan: ") + c.message), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("Run 'ortavin_plan --help' for usage."), std::string::npos);
        EXPECT_EQ(run.console, "");
        // Not even an output.txt may appear, so the arguments have to be checked before the
        // results file is opened.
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
    // Shows that "1e0" is read as a count and gets the singular "locus", and that 1e12 is written
    // out in full rather than in exponent form.
    EXPECT_EQ(lines[0], "Plan a study of 1 locus on 1000000000000 samples, the whole profile correct with "
                        "probability at least 0.99");
    // Five decimals would turn 0.9999999 into 1.00000 and 0.000001 into 0.00000, both bounds of
    // their ranges, so these get more digits. 0.95 is in no such danger and keeps its five.
    EXPECT_EQ(lines[1], "Every locus: R1 = 0.9999999, R2 = 0.95000, heterozygosity 0.000001");
    EXPECT_EQ(lines[2], "PCRs that fail to amplify: 0.999999, each typed again; cost per PCR 0.000001");
    EXPECT_NE(run.results.find("\nL1\t0.9999999\t0.95000\t0.000001\t"), std::string::npos) << run.results;

    program_run digits = run_plan({"--r1", "0.8", "--r2", "0.9", "--loci", "2", "--heterozygosity", "0.5",
                                   "--samples", "9007199254740993"});
    ASSERT_EQ(digits.status, 0) << digits.errors;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: passing through one would print
    // ...992. Searching with `rfind` from position 0 asks that the report begin with this text.
    EXPECT_EQ(digits.results.rfind("Plan a study of 2 loci on 9007199254740993 samples,", 0), 0u) << digits.results;
}

TEST(Plan, EstimatesInTheAnsiCodePageAreReadOnWindowsAndRefusedElsewhere)
{
    // The pilot's table saved again by a spreadsheet as "CSV (Comma
    // delimited)": the locus "\xD6" is O umlaut in code page 1252.
    const std::string table = "locus,r1_successes,r1_replicates,r1_lower_limit,r2_successes,r2_replicates,"
                              "r2_lower_limit,failed,heterozygous,homozygous\r\nM\xD6,9,10,0.7,9,10,0.7,0,3,3\r\n";
    // An output.txt is put there beforehand, so that a refused run can be told from one that
    // emptied or replaced it. The table also has CRLF line ends, which must not end up in its last
    // column.
    program_run run = run_plan({"--estimates", "t.csv"}, {{"t.csv", table}, {"output.txt", "kept\n"}});
    // The expected result depends on the system the programs were built for: a Windows program
    // falls back on the code page, the others refuse the byte and name its line.
    if (!testing_windows_programs()) {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find("t.csv, line 2: byte 0xD6 is not UTF-8; save the table as CSV UTF-8 and run "
                                  "again.\n"),
                  std::string::npos)
            << run.errors;
        EXPECT_EQ(run.results, "kept\n");
        return;
    }
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.results.find("\nt.csv is not UTF-8; read as code page 1252\n"), std::string::npos) << run.results;
    // The name must come out in UTF-8, where the single byte D6 has become the two bytes C3 96.
    EXPECT_NE(run.results.find("M\xC3\x96"), std::string::npos) << run.results;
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
    // Each table holds one fault in otherwise valid content, so the message can be tied to its
    // cause. They cover the table's shape, single fields, and pairs of fields that contradict each
    // other, such as 50 successes in 28 replicates.
    const table_case cases[] = {
        {"", "t.csv: the file is empty"},
        {"locus,r1_successes,r1_replicates,r1_lower_limit,r2_successes,r2_replicates,r2_lower_limit,failed\n"
         "A,9,10,0.7,9,10,0.7,0\n",
         "t.csv: no column \"heterozygous\"; the table of ortavin_pilot --csv has it."},
        {header, "t.csv: no locus; the table of ortavin_pilot --csv has a row for each."},
        {header + "A,9,10,NA,9,10,0.7,0,3,3\n", "t.csv, line 2: locus A has no lower limit of R1."},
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
        {"locus,r1_successes,r1_replicates,r1_lower_limit,r2_successes,r2_replicates,r2_lower_limit,failed,"
         "heterozygous,homozygous,r1_posterior_a,r1_posterior_b,r2_posterior_a,r2_posterior_b\n"
         "A,9,10,0.7,9,10,0.7,0,3,3,9.5,0,9.5,1.5\n",
         "t.csv, line 2: column \"r1_posterior_b\": \"0\" is not a beta parameter above 0"},
    };
    for (const table_case &c : cases) {
        SCOPED_TRACE(c.message);
        program_run run = run_plan({"--estimates", "t.csv", "--csv", "plan.csv"},
                                   {{"t.csv", c.table}, {"output.txt", "kept\n"}});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // The earlier results must survive unchanged, so the whole table has to be read and
        // checked before output.txt is opened for writing. The CSV must not have been created
        // either.
        EXPECT_EQ(run.results, "kept\n");
        EXPECT_EQ(run.files.count("plan.csv"), 0u);
    }
    // An R2 limit below 0.5 is outside the model's range at the lower limits;
    // over the posteriors the limit is not planned at.
    const file_set low_r2 = {{"t.csv", header + "A,9,10,0.7,9,10,0.45,0,3,3\n"}, {"output.txt", "kept\n"}};
    program_run at_limits = run_plan({"--estimates", "t.csv", "--at-lower-limits"}, low_r2);
    EXPECT_EQ(at_limits.status, 1);
    EXPECT_NE(at_limits.errors.find(
                  "t.csv, line 2: locus A: the lower limit of R2, 0.45000, is below 0.5, outside the model's range."),
              std::string::npos)
        << at_limits.errors;
    EXPECT_EQ(at_limits.results, "kept\n");
    // The same table without `--at-lower-limits` is accepted. It has no posterior columns, so
    // those are optional and their absence is no reason to refuse it.
    EXPECT_EQ(run_plan({"--estimates", "t.csv"}, low_r2).status, 0);
    program_run missing = run_plan({"--estimates", "none.csv"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("none.csv"), std::string::npos);
    // `results` alone could not tell a missing file from an empty one; this asks that output.txt
    // was never created.
    EXPECT_FALSE(missing.results_exist);
}

} // namespace
