// ortavin_pilot end to end: counts known by hand, the limits against Function 5
// of the calculator, the plan against a one-point scan, every bad input and
// usage error leaving the files alone, a large generated pilot, the tables labs
// keep in every layout against their long form, missing-data codes, and the
// check of each sample-locus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/program_run.h"

namespace {

using file_set = std::map<std::string, std::string>;

// Runs the pilot with these files beside it and nothing on its standard input. What the tests read
// afterwards comes from the returned run: results is the text of output.txt, and files holds what
// the directory contains at the end, the input files included. Counts of files in the tests
// therefore start from the number put in.
program_run run_pilot(const std::vector<std::string> &arguments, const file_set &files)
{
    // Binary mode matters here: the tables hold chosen line ends, bare carriage returns and NUL
    // bytes, and a text stream on Windows would turn each "\n" into "\r\n". The file map is
    // captured by reference, which holds because the callback is used while run_program runs.
    auto write_files = [&](const std::string &directory) {
        for (const auto &file : files)
            std::ofstream(directory + "/" + file.first, std::ios::binary) << file.second;
    };
    return run_program(ORTAVIN_PILOT_PATH, "", write_files, 30, {}, 0, arguments);
}

// The CSV file as rows of fields; the pilot's fixtures need no quotes.
std::vector<std::vector<std::string>> csv_rows(const std::string &text)
{
    // Row 0 is the header, so a table of two loci has four rows: the header, "all" and one for
    // each locus. The line end after the last row adds no row of its own. A comma inside quotes
    // would split a field here.
    std::vector<std::vector<std::string>> rows;
    for (const std::string &line : split(text, '\n'))
        rows.push_back(split(line, ','));
    return rows;
}

// The columns of the estimates table that the counts decide: the locus, then
// x, n, the estimate and the limit of R1 and of R2, row by row.
std::vector<std::vector<std::string>> estimate_columns(const std::string &table)
{
    // Nine columns end at the lower limit of R2. The plan, the failed replicates and the names of
    // method and estimator are left out of the comparison. The smaller of the two lengths keeps
    // the end iterator inside a row that is shorter than that.
    std::vector<std::vector<std::string>> rows;
    for (const std::vector<std::string> &row : csv_rows(table))
        rows.emplace_back(row.begin(), row.begin() + std::min<std::size_t>(row.size(), 9));
    return rows;
}

// The report's line that starts with this locus and a tab, as its cells.
std::vector<std::string> report_row(const std::string &report, const std::string &locus)
{
    // rfind with position 0 tests the start of the line alone. The tab keeps "A" from matching a
    // longer name that begins with A. The first match counts: with --per-locus the same locus
    // starts a second row, in the table of plans further down. Without a match the row is empty,
    // and a comparison with it fails.
    for (const std::string &line : split(report, '\n'))
        if (line.rfind(locus + "\t", 0) == 0)
            return split(line, '\t');
    return {};
}

// Formats as the reports do, so that a number read from the CSV file with all its digits can be
// compared with printed text. snprintf cuts a longer text to the buffer.
std::string five_decimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.5lf", value);
    return text;
}

// Heterozygotes and homozygotes, a failed replicate (S1 at A), a dropout
// (S1 at A, S2 and S3 at B), a false allele (S2 at A) and a sample-locus whose
// replicates agree on no allele (S3 at A).
const char HAND_COUNTED[] = "sample,locus,replicate,allele1,allele2\n"
                            "S1,A,1,10,12\n"
                            "S1,A,2,10,\n"
                            "S1,A,3,10,12\n"
                            "S1,A,4,,\n"
                            "S2,A,1,14,\n"
                            "S2,A,2,14,16\n"
                            "S2,A,3,14,\n"
                            "S3,A,1,10,\n"
                            "S3,A,2,12,\n"
                            "S3,A,3,14,\n"
                            "S1,B,1,20,\n"
                            "S1,B,2,20,\n"
                            "S1,B,3,20,\n"
                            "S2,B,1,20,22\n"
                            "S2,B,2,22,\n"
                            "S2,B,3,20,22\n"
                            "S3,B,1,24,26\n"
                            "S3,B,2,24,26\n"
                            "S3,B,3,24,\n";

// The genotypes of HAND_COUNTED, with S3 at A a homozygote of 14; columns in
// another order, a column more, a homozygote written twice, quotes and spaces,
// and a sample the pilot does not have.
const char HAND_REFERENCE[] = "locus,note,sample,allele2,allele1\n"
                              "A,,S1,12,10\n"
                              "A,clean,S2,14,14\n"
                              "\"A\", \"typed twice\" , S3 ,,14\n"
                              "B,,S1,,20\n"
                              "B,,S2,22,20\n"
                              "B,,S3,26,24\n"
                              "B,not in the pilot,S9,30,28\n";

// The tests address columns by position: after the locus come x, n, estimate and limit of R1 at 1
// to 4 and of R2 at 5 to 8, then m and n at 9 and 10, and the expected replicates of heterozygote
// and homozygote at 11 and 12. A column put in before these shifts each index used below.
const char CSV_HEADER[] = "locus,r1_successes,r1_replicates,r1_estimate,r1_lower_limit,r2_successes,r2_replicates,"
                          "r2_estimate,r2_lower_limit,m,n,het_expected_replicates,hom_expected_replicates,failed,"
                          "heterozygous,homozygous,method,level,estimator,r1_posterior_a,r1_posterior_b,r2_posterior_a,"
                          "r2_posterior_b\n";

// An allele belongs to the consensus when two replicates show it. At A, S1 is 10/12 with 2 of 3
// amplified replicates complete, S2 is 14 with 2 of 3 clean, and S3 shows 10, 12 and 14 once each
// and is left out. At B, S1 is 20 with 3 of 3, S2 is 20/22 and S3 is 24/26 with 2 of 3 each.
// Together R1 has 2 + 2 + 2 = 6 of 9 and R2 has 2 + 3 = 5 of 6.
TEST(Pilot, CountsByConsensusAsCountedByHand)
{
    program_run run = run_pilot({"--estimator", "consensus", "--csv", "table.csv", "-o", "run1.txt", "pilot.csv"},
                                {{"pilot.csv", HAND_COUNTED}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // The failed replicate of S1 at A is listed and counted in the last column but does not enter
    // n, which is why A has 3 and not 4 trials for R1.
    EXPECT_EQ(run.console,
              "Estimate R1 and R2 from the replicates in pilot.csv\n"
              "Read as a long table, comma-separated: sample \"sample\", locus \"locus\", replicate \"replicate\", "
              "alleles \"allele1\" and \"allele2\"\n"
              "Genotypes: the consensus of each sample's replicates at a locus\n"
              "Replicates: 19 listed, 1 failed to amplify\n"
              "Sample-loci: 3 heterozygous, 2 homozygous, 1 left out with 3 amplified replicates\n"
              "Left out: sample S3 at locus A: no allele shows in two replicates\n"
              "\n"
              "Lower limits of one-sided 95.00% CI by the Clopper-Pearson method\n"
              "locus\tR1 x\tR1 n\tR1\tR1 lower limit\tR2 x\tR2 n\tR2\tR2 lower limit\tfailed\n"
              "all\t6\t9\t0.66667\t0.34494\t5\t6\t0.83333\t0.41820\t1\n"
              "A\t2\t3\t0.66667\t0.13535\t2\t3\t0.66667\t0.13535\t1\n"
              "B\t4\t6\t0.66667\t0.27134\t3\t3\t1.00000\t0.36840\t0\n"
              "\n"
              "No plan: the lower limit of R2, 0.41820, is below 0.5, outside the model's range.\n"
              "--------------------------------------------------------------------------------\n");
    // The file given with -o gets the same bytes as the console, the row of dashes included, and
    // takes the place of output.txt, which is then not created.
    EXPECT_EQ(run.files["run1.txt"], run.console);
    EXPECT_EQ(run.files.count("output.txt"), 0u);
    auto rows = csv_rows(run.files["table.csv"]);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(run.files["table.csv"].substr(0, sizeof CSV_HEADER - 1), CSV_HEADER);
    // The CSV file carries the digits that the report rounds to five decimals. The four NA are the
    // plan, absent because the limit of R2 lies below 0.5. The last four numbers are x + 0.5 and n
    // - x + 0.5: 6 of 9 gives 6.5 and 3.5, and 5 of 6 gives 5.5 and 1.5.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"all", "6", "9", "0.6666666666666666", "0.3449413659437032", "5",
                                                 "6", "0.8333333333333334", "0.41819659074797416", "NA", "NA", "NA",
                                                 "NA", "1", "3", "2", "clopper_pearson", "0.95", "consensus",
                                                 "6.5", "3.5", "5.5", "1.5"}));
    EXPECT_EQ(rows[2][0], "A");
    EXPECT_EQ(rows[3][0], "B");
    // x = n: the Clopper-Pearson limit is alpha to the power 1 / n.
    EXPECT_NEAR(std::stod(rows[3][8]), std::pow(0.05, 1.0 / 3), 1e-9);
}

TEST(Pilot, CountsAgainstAReferenceAsCountedByHand)
{
    // The reference has its columns in another order, a column that is not needed and a sample S9
    // that the pilot lacks; none of this may change the counts. With S3 at A known to be 14, no
    // sample-locus is left out, and there are three homozygous ones instead of two.
    program_run run = run_pilot({"--reference", "reference.csv", "--per-locus", "--csv", "table.csv", "pilot.csv"},
                                {{"pilot.csv", HAND_COUNTED}, {"reference.csv", HAND_REFERENCE}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find("Genotypes: from reference.csv\n"
                               "Replicates: 19 listed, 1 failed to amplify\n"
                               "Sample-loci: 3 heterozygous, 3 homozygous\n\n"),
              std::string::npos)
        << run.console;
    // S3 at A now counts for R2: one clean replicate of three.
    EXPECT_EQ(report_row(run.console, "all"),
              (std::vector<std::string>{"all", "6", "9", "0.66667", "0.34494", "6", "9", "0.66667", "0.34494", "1"}));
    // The two homozygotes at A add up: 2 of 3 from S2 and 1 of 3 from S3 make 3 of 6. R1 stays at
    // 2 of 3, as S1 is the one heterozygote there.
    EXPECT_EQ(report_row(run.console, "A"),
              (std::vector<std::string>{"A", "2", "3", "0.66667", "0.13535", "3", "6", "0.50000", "0.15316", "1"}));
    // --per-locus adds a plan for each locus at its own limits. For A the limit of R2 is 0.15316,
    // so the row gives the reason in place of m, n and the expected replicates.
    EXPECT_NE(run.console.find("\nPlans at the lower limits of each locus\nlocus\tm\tn\theterozygote\thomozygote\n"
                               "A\tno plan: the lower limit of R2, 0.15316, is below 0.5, outside the model's range\n"),
              std::string::npos)
        << run.console;
    EXPECT_EQ(run.results, run.console);
    auto rows = csv_rows(run.files["table.csv"]);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2][5] + "/" + rows[2][6], "3/6");

    // The same genotypes as a wide table, one row per sample.
    program_run wide = run_pilot({"--reference", "reference.csv", "--csv", "table.csv", "pilot.csv"},
                                 {{"pilot.csv", HAND_COUNTED},
                                  {"reference.csv", "ID,A.1,A.2,B.1,B.2\nS1,10,12,20,\nS2,14,,20,22\nS3,14,14,24,26\n"}});
    ASSERT_EQ(wide.status, 0) << wide.errors;
    // The wide reference writes a homozygote both ways, S2 with one allele and an empty field and
    // S3 with 14 twice. Both must give the counts of the long reference.
    EXPECT_EQ(estimate_columns(wide.files["table.csv"]), estimate_columns(run.files["table.csv"]));
}

TEST(Pilot, ApproximateMethodsNeedThirtyOneReplicates)
{
    // With 9 and 6 replicates both rates fall short of 31. The counts and estimates are still
    // reported; the limits alone are replaced, by "n < 31" in the report and NA in the CSV file,
    // and without them there is nothing to plan from.
    program_run run = run_pilot({"--estimator", "consensus", "-m", "score", "--csv", "table.csv", "pilot.csv"},
                                {{"pilot.csv", HAND_COUNTED}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(report_row(run.console, "all"),
              (std::vector<std::string>{"all", "6", "9", "0.66667", "n < 31", "5", "6", "0.83333", "n < 31", "1"}));
    EXPECT_NE(run.console.find("by the score method\n"), std::string::npos);
    EXPECT_NE(run.console.find("No plan: no lower limit of R1 (n < 31).\n"), std::string::npos);
    auto rows = csv_rows(run.files["table.csv"]);
    EXPECT_EQ(rows[1][4], "NA");
    EXPECT_EQ(rows[1][8], "NA");
}

// One heterozygote and one homozygote with given successes in given replicates,
// compared with a reference: x and n of R1 and R2 are exactly these.
file_set pilot_with_counts(int r1_x, int r1_n, int r2_x, int r2_n)
{
    // H is the heterozygote 1/2: its first r1_x replicates show both alleles, the rest drop allele
    // 2. O is the homozygote 5: its first r2_x replicates are clean, the rest show a false 6. The
    // run has to be given the reference. By consensus alone 47 clean replicates of 50 would leave
    // three that show 6, and O would be taken for the heterozygote 5/6. Each x must not exceed its
    // n.
    std::string replicates = "sample,locus,replicate,allele1,allele2\n";
    for (int i = 0; i < r1_n; i++)
        replicates += "H,L," + std::to_string(i) + ",1," + (i < r1_x ? "2" : "") + "\n";
    for (int i = 0; i < r2_n; i++)
        replicates += "O,L," + std::to_string(i) + ",5," + (i < r2_x ? "" : "6") + "\n";
    return {{"pilot.csv", replicates}, {"reference.csv", "sample,locus,allele1,allele2\nH,L,1,2\nO,L,5,\n"}};
}

// The five lines of Function 5 for x successes in n trials at a confidence level, as printed.
std::map<std::string, std::string> function5_limits(int x, int n, const std::string &confidence)
{
    // Asks the calculator through its menu, as a user would. The confidence level is passed on as
    // text, so that both programs read the very same characters.
    program_run run = run_program(ORTAVIN_PATH, "5\n" + std::to_string(x) + " " + std::to_string(n) + " " +
                                                    confidence + "\n\n0\n");
    std::map<std::string, std::string> limits;
    for (const std::string &line : split(run.results, '\n')) {
        // The lines wanted read "By NAME method: [LIMIT, 1]"; others are passed over. For "By Wald
        // method: [" the mark is found at 7, so the name has 7 - 3 = 4 characters from position 3,
        // and the limit starts at 7 + 10 = 17, the mark being ten characters long.
        std::size_t by = line.find("By "), method = line.find(" method: ["), comma = line.find(", 1]");
        if (by == 0 && method != std::string::npos && comma != std::string::npos)
            limits[line.substr(3, method - 3)] = line.substr(method + 10, comma - method - 10);
    }
    return limits;
}

TEST(Pilot, LimitsPrintTheDigitsOfFunction5)
{
    // Pairs the name each option takes with the name that Function 5 prints for the same method.
    // The second is the key into the map of limits and must match the printed spelling letter for
    // letter.
    struct {
        const char *option;
        const char *function5_name;
    } const methods[] = {{"jeffreys", "Jeffery"},
                         {"wald", "Wald"},
                         {"score", "Score"},
                         {"second_order", "Second-Order"},
                         {"clopper_pearson", "Clopper-Pearson"}};
    // Each n is at least 31, since the approximate methods give no limit below that. The second
    // pilot has 31 successes in 31 trials, where the estimate is 1, and both pilots use a level
    // other than the default.
    struct {
        int r1_x, r1_n, r2_x, r2_n;
        const char *confidence;
    } const pilots[] = {{33, 40, 47, 50, "0.9"}, {31, 31, 90, 100, "0.99"}};
    for (const auto &p : pilots) {
        std::map<std::string, std::string> r1 = function5_limits(p.r1_x, p.r1_n, p.confidence);
        std::map<std::string, std::string> r2 = function5_limits(p.r2_x, p.r2_n, p.confidence);
        // Looking up a name that is missing from the map would silently add an empty text, so all
        // five methods must have been found before they are compared.
        ASSERT_EQ(r1.size(), 5u);
        for (const auto &m : methods) {
            program_run run = run_pilot({"-r", "reference.csv", "-c", p.confidence, "-m", m.option, "pilot.csv"},
                                        pilot_with_counts(p.r1_x, p.r1_n, p.r2_x, p.r2_n));
            ASSERT_EQ(run.status, 0) << run.errors;
            std::vector<std::string> all = report_row(run.console, "all");
            // Ten cells: the locus, four for each rate and the failed replicates. The limits stand
            // at 4 and 8.
            ASSERT_EQ(all.size(), 10u) << run.console;
            EXPECT_EQ(all[4], r1[m.function5_name]) << m.option << " " << p.r1_x << "/" << p.r1_n;
            EXPECT_EQ(all[8], r2[m.function5_name]) << m.option << " " << p.r2_x << "/" << p.r2_n;
        }
    }
}

// A level typed with more digits than a long double holds: just above the
// midpoint between 0.95 and the next double, so read once it is that next
// double, while read as a long double and rounded again it would be 0.95. The
// pilot's limits are Function 5's for the same text, to the last bit.
TEST(Pilot, ALongLevelIsTheDoubleFunction5Reads)
{
    const std::string level = "0.950000000000000011102230247059358971182632769649813175849573";
    // Here the calculator takes the function and its values as arguments and writes a CSV file,
    // which shows the limits with more digits than its report. That is what makes a comparison to
    // the last bit possible.
    program_run limits = run_program(ORTAVIN_PATH, "", {}, 30, {}, 0, {"--csv", "limits.csv", "5", "33", "40", level});
    auto function5 = csv_rows(limits.files["limits.csv"]);
    ASSERT_EQ(function5.size(), 6u);
    // The level in the file shows that the text was read as the double above 0.95. Without this
    // check, two programs that both read it as 0.95 would agree as well.
    EXPECT_EQ(function5[5][2], "0.9500000000000001");
    program_run run = run_pilot({"-r", "reference.csv", "-c", level, "--csv", "table.csv", "pilot.csv"},
                                pilot_with_counts(33, 40, 47, 50));
    ASSERT_EQ(run.status, 0) << run.errors;
    auto rows = csv_rows(run.files["table.csv"]);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1][4], function5[5][4]); // Clopper-Pearson, the pilot's default
}

TEST(Pilot, ALevelNearItsBoundShowsTheDigitsThatTellItApart)
{
    // Two decimals serve for the usual levels, but would show 0.999999 as 100.00% and 0.0000001 as
    // 0.00%. Such levels get as many digits as they need.
    struct {
        const char *level, *shown;
    } const cases[] = {{"0.95", "95.00%"}, {"0.999999", "99.9999%"}, {"0.0000001", "0.00001%"}};
    for (const auto &c : cases) {
        program_run run = run_pilot({"-c", c.level, "pilot.csv"}, {{"pilot.csv", HAND_COUNTED}});
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_NE(run.results.find(std::string("\nLower limits of one-sided ") + c.shown + " CI by the"),
                  std::string::npos)
            << c.level;
    }
}

// The row a one-point scan at exactly these R1 and R2 prints, from R1 to ms.
std::string one_point_scan_row(const std::string &r1, const std::string &r2)
{
    // Lower and upper bound are the same for R1 and for R2, so the scan has a single point
    // whatever its step. The bounds are passed as the texts from the CSV file, without being read
    // and written again, so that no digit is lost on the way. The row is the fifth line of the
    // results; a shorter output gives an empty text, which matches no row.
    program_run run = run_program(ORTAVIN_SCAN_PATH, r1 + " " + r1 + " " + r2 + " " + r2 + " 0.1\n\n");
    std::vector<std::string> lines = split(run.results, '\n');
    return lines.size() > 4 ? lines[4] : "";
}

// The scan's row made from the pilot's CSV row: the limits, the expected
// replicates, then n and m, as the scan prints them.
std::string scan_row_from_csv(const std::vector<std::string> &row)
{
    // The scan puts n before m while the CSV file has m before n, hence column 10 ahead of column
    // 9. stod throws on NA, so a caller must first make sure that the row has a plan.
    return five_decimals(std::stod(row[4])) + "\t" + five_decimals(std::stod(row[8])) + "\t" +
           five_decimals(std::stod(row[11])) + "\t" + five_decimals(std::stod(row[12])) + "\t" + row[10] + "\t" +
           row[9];
}

// R1 and R2 drawn for each replicate, compared with reference genotypes: the
// true values are known, and so is every count the pilot must find.
struct generated_pilot {
    // The totals are kept while the rows are drawn and cover both loci. They are what the row
    // "all" must show, independent of how the pilot counts.
    file_set files;
    std::int64_t r1_successes = 0, r1_replicates = 0, r2_successes = 0, r2_replicates = 0;
};

// The same seed gives the same pilot on each run, so two tests can use one pilot by naming the
// same arguments. Samples with an even number are the heterozygote 100/104 at both loci, the
// others the homozygote 100, which divides the replicates between R1 and R2.
generated_pilot generate_pilot(double r1, double r2, int samples, int replicates_each, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    // Takes the upper 53 bits of the draw and scales them by 2^-53, which gives an exact double
    // from 0 up to but not including 1. A p of 0 thus never succeeds and a p of 1 does each time.
    // The sequence of mt19937_64 is fixed by the standard, while that of the library's
    // distributions is not.
    auto chance = [&](double p) { return double(random() >> 11) * 0x1.0p-53 < p; };
    generated_pilot pilot;
    std::string replicates = "sample,locus,replicate,allele1,allele2\n";
    std::string reference = "sample,locus,allele1,allele2\n";
    const char *loci[] = {"L1", "L2"};
    for (int s = 0; s < samples; s++)
        for (const char *locus : loci) {
            std::string sample = "S" + std::to_string(s);
            bool heterozygous = s % 2 == 0;
            reference += sample + "," + locus + (heterozygous ? ",100,104\n" : ",100,\n");
            for (int r = 0; r < replicates_each; r++) {
                std::string row = sample + "," + locus + "," + std::to_string(r) + ",";
                bool success = chance(heterozygous ? r1 : r2);
                if (heterozygous) {
                    // A dropout loses either allele with the same chance. The second draw is made
                    // just for a dropout, so changing R1 also shifts the draws of the replicates
                    // after it.
                    row += success ? "100,104" : chance(0.5) ? "100," : "104,";
                    pilot.r1_replicates++;
                    pilot.r1_successes += success;
                } else {
                    // A clean homozygote shows 100 with an empty second field; a failed one shows
                    // 108 beside it, a false allele that neither genotype contains.
                    row += success ? "100," : "100,108";
                    pilot.r2_replicates++;
                    pilot.r2_successes += success;
                }
                replicates += row + "\n";
            }
        }
    // The two names are fixed: the tests that use this pilot pass reference.csv and pilot.csv on
    // the command line.
    pilot.files = {{"pilot.csv", replicates}, {"reference.csv", reference}};
    return pilot;
}

TEST(Pilot, TenThousandGeneratedReplicatesLandWithinTheBinomialSpread)
{
    const double r1 = 0.8, r2 = 0.95;
    // 500 samples at two loci with ten replicates each make 10000 rows, 5000 for either rate
    // because half of the samples are heterozygous.
    generated_pilot pilot = generate_pilot(r1, r2, 500, 10, 16);
    ASSERT_EQ(pilot.r1_replicates + pilot.r2_replicates, 10000);
    program_run run = run_pilot({"-r", "reference.csv", "--csv", "table.csv", "pilot.csv"}, pilot.files);
    ASSERT_EQ(run.status, 0) << run.errors;
    auto rows = csv_rows(run.files["table.csv"]);
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> &all = rows[1];
    // The counts must be exact, since the reference gives the genotypes; what chance may move is
    // the estimate alone, which is compared with the true rate further down.
    EXPECT_EQ(all[1], std::to_string(pilot.r1_successes));
    EXPECT_EQ(all[2], std::to_string(pilot.r1_replicates));
    EXPECT_EQ(all[5], std::to_string(pilot.r2_successes));
    EXPECT_EQ(all[6], std::to_string(pilot.r2_replicates));
    struct {
        double truth;
        double n;
        double estimate, limit;
    } const estimates[] = {{r1, double(pilot.r1_replicates), std::stod(all[3]), std::stod(all[4])},
                           {r2, double(pilot.r2_replicates), std::stod(all[7]), std::stod(all[8])}};
    for (const auto &e : estimates) {
        // The standard deviation of a binomial share: for 0.8 and 5000 trials sqrt(0.8 * 0.2 /
        // 5000) = 0.00566, so the estimate may be off by 0.0226. The seed is fixed, so the outcome
        // does not change from run to run.
        double spread = std::sqrt(e.truth * (1 - e.truth) / e.n);
        EXPECT_LT(std::fabs(e.estimate - e.truth), 4 * spread) << e.truth;
        // One-sided 95 %: the limit lies about 1.645 spreads below the estimate
        // (Clopper-Pearson a little more), well short of the 1.96 of a two-sided one.
        EXPECT_GT(e.estimate - e.limit, 1.5 * spread) << e.truth;
        EXPECT_LT(e.estimate - e.limit, 1.9 * spread) << e.truth;
    }
}

TEST(Pilot, PlansAsAOnePointScanAtTheLimits)
{
    // The arguments are those of the test before, so both look at the same pilot. Its limits lie
    // near the true rates 0.8 and 0.95, high enough for a plan at each locus and at all of them.
    generated_pilot pilot = generate_pilot(0.8, 0.95, 500, 10, 16);
    program_run run = run_pilot({"-r", "reference.csv", "--per-locus", "--csv", "table.csv", "pilot.csv"}, pilot.files);
    ASSERT_EQ(run.status, 0) << run.errors;
    auto rows = csv_rows(run.files["table.csv"]);
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t r = 1; r < rows.size(); r++) {
        // Must stop the test here, because scan_row_from_csv would throw on an NA.
        ASSERT_NE(rows[r][9], "NA") << rows[r][0];
        // A one-point scan at the CSV's limits gives the pilot's plan: both at the
        // doubles nearest the limits' printed decimals.
        EXPECT_EQ(one_point_scan_row(rows[r][4], rows[r][8]), scan_row_from_csv(rows[r])) << rows[r][0];
    }
    // The report's plan is rebuilt from the CSV row "all", which ties the two outputs together:
    // the rounded rates, m and n, and the expected replicates, for which m and n serve as ms and
    // ns.
    std::vector<std::string> all = rows[1];
    EXPECT_NE(run.console.find("Plan at the lower limits of all loci: R1 = " + five_decimals(std::stod(all[4])) +
                               ", R2 = " + five_decimals(std::stod(all[8])) +
                               "\nApproach with the fewest replicates at which P(E1) and P(E2) reach 99%: m = " +
                               all[9] + ", n = " + all[10] + "\nExpected replicates of the multiple-step method (ms = " +
                               all[9] + ", ns = " + all[10] + "): heterozygote " + five_decimals(std::stod(all[11])) +
                               ", homozygote " + five_decimals(std::stod(all[12])) + "\n"),
              std::string::npos)
        << run.console;
}

TEST(Pilot, SaysWhenNoApproachReaches99)
{
    // Limits about 0.36 and 0.61: within the model's range, but no approach with n up to 30.
    program_run run = run_pilot({"-r", "reference.csv", "--csv", "table.csv", "pilot.csv"},
                                pilot_with_counts(20, 40, 30, 40));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find("\nPlan at the lower limits of all loci: R1 = 0.36109, R2 = 0.61294\n"
                               "No approach with n up to 30 reaches 99% at these values.\n"),
              std::string::npos)
        << run.console;
    // Columns 9 to 12 are m, n and the two expected replicates. The limits themselves are there,
    // unlike in a pilot too small for them, so the cause can be told from the report alone.
    auto rows = csv_rows(run.files["table.csv"]);
    EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 9, rows[1].begin() + 13),
              (std::vector<std::string>{"NA", "NA", "NA", "NA"}));
}

// Put into output.txt before a run that must fail. A file that was emptied, rewritten or added to
// no longer equals this text.
const char EARLIER_RESULTS[] = "results of an earlier run\n";

TEST(Pilot, BadInputNamesTheFileAndLineAndTouchesNothing)
{
    const std::string header = "sample,locus,replicate,allele1,allele2\n";
    const std::string good_row = "S1,A,1,10,12\n";
    struct {
        const char *what;
        std::string replicates;
        const char *reference; // nullptr: none given
        const char *message;
    } const cases[] = {
        {"missing column", "sample,locus,replicate,allele1\nS1,A,1,10\n", nullptr,
         "pilot.csv, line 1: no column for the second allele (looked for Allele 2, Allele2, A2); the header has "
         "\"sample\", \"locus\", \"replicate\", \"allele1\". Name it with --columns allele2=NAME.\n"},
        {"column twice", "sample,locus,replicate,allele1,allele2,locus\nS1,A,1,10,12,A\n", nullptr,
         "pilot.csv, line 1: the column \"locus\" appears twice in the header.\n"},
        {"too few fields", header + good_row + "S1,A,2,10\n", nullptr,
         "pilot.csv, line 3: 4 fields, but the header has 5.\n"},
        {"too many fields after a blank line", header + good_row + "\nS1,A,2,10,12,14\n", nullptr,
         "pilot.csv, line 4: 6 fields, but the header has 5.\n"},
        {"lines ended by a carriage return alone", "sample,locus,replicate,allele1,allele2\rS1,A,1,10,12\rS1,A,2,10\r",
         nullptr, "pilot.csv, line 3: 4 fields, but the header has 5.\n"},
        {"after a quoted line break", "sample,locus,replicate,allele1,allele2\r\nS1,A,1,\"10\r\n\",12\r\nS1,A,2,10\r\n",
         nullptr, "pilot.csv, line 4: 4 fields, but the header has 5.\n"},
        {"replicate twice", header + good_row + "S1,B,1,10,12\n" + "S1,A,1,10,\n", nullptr,
         "pilot.csv, line 4: replicate 1 of sample S1 at locus A is listed twice.\n"},
        {"replicate twice before a bad allele", header + good_row + "S1,A,1,10,\n" + "S1,A,2,10,-5\n", nullptr,
         "pilot.csv, line 3: replicate 1 of sample S1 at locus A is listed twice.\n"},
        {"empty file", "", nullptr, "pilot.csv: the file is empty; it needs a header row.\n"},
        {"blank lines only", "\n  \n", nullptr, "pilot.csv: the file is empty; it needs a header row.\n"},
        {"UTF-16 with its mark", std::string("\xFF\xFEs\0a\0m\0", 8), nullptr,
         "pilot.csv: the file is in UTF-16 (little-endian); save it as UTF-8 (or CSV UTF-8) and run again.\n"},
        {"UTF-16 without a mark", std::string("\0s\0a\0m\0p\0l\0e", 12), nullptr,
         "pilot.csv: the file is in UTF-16 (big-endian); save it as UTF-8 (or CSV UTF-8) and run again.\n"},
        {"header only", header, nullptr, "pilot.csv: the file has a header but no replicates.\n"},
        {"quote left open", header + good_row + "S1,A,2,\"10,\n", nullptr,
         "pilot.csv, line 3: a double quote out of place (a quoted field is not closed, or text follows its closing "
         "quote, or a quote stands inside an unquoted field).\n"},
        {"quote inside a field", header + "S1,A,1,1\"0,12\n", nullptr,
         "pilot.csv, line 2: a double quote out of place (a quoted field is not closed, or text follows its closing "
         "quote, or a quote stands inside an unquoted field).\n"},
        {"no sample", header + ",A,1,10,12\n", nullptr, "pilot.csv, line 2: the sample is empty.\n"},
        {"no replicate", header + "S1,A, ,10,12\n", nullptr,
         "pilot.csv, line 2: the replicate is empty.\n"},
        {"reference twice", header + good_row, "sample,locus,allele1,allele2\nS1,A,10,12\nS1,A,10,\n",
         "reference.csv, line 3: the genotype of sample S1 at locus A is listed twice (first on line 2).\n"},
        {"reference without an allele", header + good_row, "sample,locus,allele1,allele2\nS1,A,,\n",
         "reference.csv, line 2: the genotype has no allele.\n"},
        {"reference missing a column", header + good_row, "sample,locus,allele1\nS1,A,10\n",
         "reference.csv, line 1: no column for the second allele (looked for Allele 2, Allele2, A2); the header has "
         "\"sample\", \"locus\", \"allele1\". Name it with --columns allele2=NAME.\n"},
        {"reference empty", header + good_row, "", "reference.csv: the file is empty; it needs a header row.\n"},
        // What a table holds that is neither an allele nor a missing-data code, and names that would break rows.
        {"negative number", header + good_row + "S1,A,2,10,-5\n", nullptr,
         "pilot.csv, line 3, column \"allele2\": \"-5\" is neither an allele nor a missing-data code (--missing "
         "lists them).\n"},
        {"two alleles in a field", header + "S1,A,1,152/160,\n", nullptr,
         "pilot.csv, line 2, column \"allele1\": \"152/160\" is neither an allele nor a missing-data code (--missing "
         "lists them).\n"},
        {"control character in a sample", header + "S\x01" "1,A,1,10,12\n", nullptr,
         "pilot.csv, line 2: the sample holds a control character (byte 0x01); names are printed in the report and the "
         "tables.\n"},
        {"NUL in a locus", header + std::string("S1,A\0,1,10,12\n", 15), nullptr,
         "pilot.csv, line 2: the locus holds a control character (byte 0x00); names are printed in the report and the "
         "tables.\n"},
        {"line break in a quoted sample", header + good_row + "\"S\n2\",A,1,10,12\n", nullptr,
         "pilot.csv, line 3: the sample holds a control character (byte 0x0A); names are printed in the report and the "
         "tables.\n"},
        {"replicate 1 written 01", header + good_row + "S1,A,01,10,12\n", nullptr,
         "pilot.csv, line 3: replicate 01 of sample S1 at locus A is listed twice.\n"},
        {"replicate 1 written 1.0", header + good_row + "S1,A,1.0,10,12\n", nullptr,
         "pilot.csv, line 3: replicate 1.0 of sample S1 at locus A is listed twice.\n"},
        {"a fourth allele",
         "Sample Name\tMarker\tAllele 1\tAllele 2\tAllele 3\tAllele 4\nS1\tA\t10\t12\t\t\nS1\tA\t10\t12\t14\t16\n", nullptr,
         "pilot.csv, line 3, column \"Allele 4\": a fourth allele, \"16\"; a replicate shows at most three.\n"},
        {"a reference's third allele", header + good_row, "sample,locus,allele1,allele2,allele3\nS1,A,10,12,14\n",
         "reference.csv, line 2, column \"allele3\": a third allele, \"14\"; a genotype has at most two.\n"},
        {"no locus and no pairs", "sample,replicate,x,y,z\nS1,1,10,12,14\n", nullptr,
         "pilot.csv, line 1: no column for the locus (looked for Locus, Marker) and no pair of locus columns of a wide "
         "table (such as L1a and L1b); the header has \"sample\", \"replicate\", \"x\", \"y\", \"z\".\n"},
        {"two columns name the sample", "Sample,ID,locus,allele1,allele2\nS1,7,A,10,12\n", nullptr,
         "pilot.csv, line 1: the columns \"Sample\" and \"ID\" both name the sample; choose one with --columns "
         "sample=NAME.\n"},
        {"a field of more than a megabyte", header + "S1,A,1," + std::string(1100000, '1') + ",12\n", nullptr,
         "pilot.csv, line 2: a record longer than 1048576 bytes; a genotype table has no field or line that long.\n"},
    };
    // Each case starts from a fresh set of files. A CSV file is asked for as well, so that output
    // begun before the input was found bad would leave a trace.
    for (const auto &c : cases) {
        file_set files = {{"pilot.csv", c.replicates}, {"output.txt", EARLIER_RESULTS}};
        std::vector<std::string> arguments = {"--csv", "table.csv", "pilot.csv"};
        // The option goes in front of the others, and the reference file exists just in the cases
        // that have one. An empty reference is a case of its own, which is why nullptr and not an
        // empty text means none.
        if (c.reference != nullptr) {
            files["reference.csv"] = c.reference;
            arguments.insert(arguments.begin(), {"-r", "reference.csv"});
        }
        program_run run = run_pilot(arguments, files);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.errors, "ortavin_pilot: " + std::string(c.message)) << c.what;
        EXPECT_EQ(run.console, "") << c.what;
        EXPECT_EQ(run.results, EARLIER_RESULTS) << c.what;
        EXPECT_EQ(run.files.count("table.csv"), 0u) << c.what;
        // Counts the directory's files against those put in, which also finds a temporary file
        // left behind under a name the test does not know.
        EXPECT_EQ(run.files.size(), files.size()) << c.what;
    }

    // An input that cannot be read at all has no line to name, so the message gives the system's
    // reason. The earlier results must survive this too.
    program_run unreadable = run_pilot({"absent.csv"}, {{"output.txt", EARLIER_RESULTS}});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.errors, "ortavin_pilot: absent.csv: cannot be read: No such file or directory\n");
    EXPECT_EQ(unreadable.results, EARLIER_RESULTS);
    // A directory opens on some systems and fails at the first read. No output.txt was put in
    // here, so the empty set of files shows that none was created either.
    program_run folder = run_pilot({"."}, {});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.errors, "ortavin_pilot: .: cannot be read: Is a directory\n");
    EXPECT_TRUE(folder.files.empty());
}

TEST(Pilot, ReplicateLabelsBeyondTwoToThe53AreTheirTexts)
{
    // Below 2^53 a number is one label however it is written; beyond it
    // doubles no longer tell whole numbers apart, so each text is its own.
    const std::string header = "sample,locus,replicate,allele1,allele2\n";
    // 2^53 is 9007199254740992. The label one above it has no double of its own and would round to
    // that same number, so compared as numbers the first two rows would be one replicate listed
    // twice. As texts they differ, and the locus shows three successes in three replicates.
    program_run apart = run_pilot({"--estimator", "consensus", "--csv", "table.csv", "pilot.csv"},
                                  {{"pilot.csv", header + "S1,A,9007199254740993,10,12\nS1,A,9007199254740992,10,12\n"
                                                          "S1,A,18014398509481985,10,12\n"}});
    EXPECT_EQ(apart.status, 0) << apart.errors;
    EXPECT_NE(apart.files["table.csv"].find("\nA,3,3,"), std::string::npos) << apart.files["table.csv"];
    // 2^53 - 1 is still compared as a number, so writing it with ".0" names the same replicate
    // again and is refused.
    program_run same = run_pilot({"pilot.csv"}, {{"pilot.csv", header + "S1,A,9007199254740991,10,12\n"
                                                                         "S1,A,9007199254740991.0,10,12\n"}});
    EXPECT_EQ(same.status, 1);
    EXPECT_EQ(same.errors,
              "ortavin_pilot: pilot.csv, line 3: replicate 9007199254740991.0 of sample S1 at locus A is listed "
              "twice.\n");
}

// The content of a file of the source tree.
std::string source_file(const std::string &path)
{
    // Reads the bytes unchanged, so a fixture keeps its line ends. A file that cannot be opened
    // gives an empty text instead of an error here; the pilot run on it then fails for want of a
    // header.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Pilot, EveryLayoutGivesTheEstimatesOfTheLongForm)
{
    const std::string fixtures = ORTAVIN_PILOT_FIXTURES "/";
    const std::string docs = ORTAVIN_DOCS "/";
    const std::string wide = source_file(fixtures + "wide.csv");
    // Keeps the line break in front of the first row, so that a header of another naming style can
    // be set before it. The wide cases thereby differ in their header and in nothing else.
    const std::string wide_rows = wide.substr(wide.find('\n'));
    // The options choose how the table is read and are empty where the pilot is to find out by
    // itself. read_as may be a part of the line, such as "2 loci", where the exact wording has
    // been checked by another case.
    struct {
        std::string what;
        std::string long_form; // the same data as a plain long table
        std::string table;
        std::vector<std::string> options;
        std::string read_as; // the report's line of how the table was read
    } const cases[] = {
        {"fragment-analysis export", HAND_COUNTED, source_file(fixtures + "export.txt"), {},
         "Read as a long table, tab-separated: sample \"Sample Name\", locus \"Marker\", alleles \"Allele 1\" and "
         "\"Allele 2\", \"Allele 3\"\nColumns not used: \"Size 1\", \"Size 2\"\nNo replicate column: each further row "
         "of a sample at a locus is its next replicate, in the order of the file.\n"},
        {"semicolons, aliases, -9 and labels 01", HAND_COUNTED, source_file(fixtures + "semicolon.csv"), {},
         "Read as a long table, semicolon-separated: sample \"sample_id\", locus \"Locus\", replicate \"Rep\", "
         "alleles \"a1\" and \"a2\"\n"},
        {"R's write.csv", HAND_COUNTED, source_file(fixtures + "write_csv.csv"), {},
         "Read as a long table, comma-separated: sample \"sample\", locus \"locus\", replicate \"replicate\", "
         "alleles \"allele1\" and \"allele2\"\nColumns not used: \"\"\n"},
        {"wide, L.1 and L.2", HAND_COUNTED, wide, {},
         "Read as a wide table, comma-separated: sample \"Individual\", replicate \"Replicate\", 2 loci in pairs of "
         "columns (A, B)\n"},
        {"wide, La and Lb", HAND_COUNTED, "Individual,Replicate,Aa,Ab,Ba,Bb" + wide_rows, {}, "2 loci"},
        {"wide, L_1 and L_2", HAND_COUNTED, "Individual,Replicate,A_1,A_2,B_1,B_2" + wide_rows, {}, "2 loci"},
        {"wide, L_A and L_B", HAND_COUNTED, "Individual,Replicate,A_A,A_B,B_A,B_B" + wide_rows, {}, "2 loci"},
        {"wide, L and a column without a name", HAND_COUNTED, "Individual,Replicate,A,,B," + wide_rows, {}, "2 loci"},
        {"wide, L twice", HAND_COUNTED, "Individual,Replicate,A,A,B,B" + wide_rows, {}, "2 loci"},
        {"wide, L and L.1 as R names them", HAND_COUNTED, "Individual,Replicate,A,A.1,B,B.1" + wide_rows, {}, "2 loci"},
        {"wide, rows in order and 0 for missing", HAND_COUNTED, source_file(fixtures + "wide_unnumbered.csv"), {},
         "Read as a wide table, comma-separated: sample \"ID\", 2 loci in pairs of columns (A, B)\nNo replicate "
         "column: each further row of a sample at a locus is its next replicate, in the order of the file.\n"},
        {"a GenAlEx sheet", HAND_COUNTED, source_file(fixtures + "genalex.csv"), {},
         "A GenAlEx sheet: its count and title lines passed over\nRead as a wide table, comma-separated: sample "
         "\"Sample\", 2 loci in pairs of columns (A, B)\nColumns not used: \"Pop\"\n"},
        {"columns mapped by hand", HAND_COUNTED,
         "Tube,Primer,Run,First,Second" + std::string(HAND_COUNTED).substr(std::string(HAND_COUNTED).find('\n')),
         {"--columns", "sample=Tube,locus=Primer,replicate=Run,allele1=First,allele2=Second"},
         "Read as a long table, comma-separated: sample \"Tube\", locus \"Primer\", replicate \"Run\", alleles "
         "\"First\" and \"Second\"\n"},
        {"--layout wide", HAND_COUNTED, wide, {"--layout", "wide"}, "2 loci"},
        {"the docs' export", source_file(docs + "pilot_example.csv"), source_file(docs + "pilot_example_export.txt"),
         {}, "tab-separated"},
        {"the docs' write.csv", source_file(docs + "pilot_example.csv"), source_file(docs + "pilot_example_r.csv"), {},
         "Columns not used: \"\"\n"},
        {"the docs' wide table", source_file(docs + "pilot_example.csv"), source_file(docs + "pilot_example_wide.csv"),
         {}, "Read as a wide table, semicolon-separated"},
    };
    for (const auto &c : cases) {
        // Each layout is measured against a run on the same data in long form, not against fixed
        // numbers. The default estimator is used on both sides, so the limits must agree in each
        // digit of the CSV file, not merely in the counts.
        program_run long_run = run_pilot({"--csv", "table.csv", "pilot.csv"}, {{"pilot.csv", c.long_form}});
        ASSERT_EQ(long_run.status, 0) << long_run.errors;
        ASSERT_FALSE(long_run.files["table.csv"].empty()) << c.what; // two empty tables would agree
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"--csv", "table.csv", "table.txt"});
        program_run run = run_pilot(arguments, {{"table.txt", c.table}});
        // An assertion, because a run that fails writes no table and the comparison would say
        // nothing about the cause.
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.errors;
        EXPECT_EQ(estimate_columns(run.files["table.csv"]), estimate_columns(long_run.files["table.csv"])) << c.what;
        EXPECT_NE(run.console.find(c.read_as), std::string::npos) << c.what << "\n" << run.console;
    }
    // A delimiter forced against the header: one column, which maps to nothing.
    program_run forced = run_pilot({"--delimiter", "tab", "pilot.csv"}, {{"pilot.csv", HAND_COUNTED}});
    // The header, read as one field, is quoted back in the message. This shows the user that the
    // delimiter was wrong and not a column's name.
    EXPECT_EQ(forced.status, 1);
    EXPECT_NE(forced.errors.find("the header has \"sample,locus,replicate,allele1,allele2\""), std::string::npos)
        << forced.errors;
}

TEST(Pilot, MissingDataCodesAreNoAllele)
{
    // Two clean replicates, one failed and one that shows only allele 12.
    auto pilot = [](const std::string &code, const std::string &code_again) {
        // In the third replicate both fields are missing, so it failed to amplify. In the fourth
        // one field is missing, so it is a dropout beside allele 12. The genotype is 10/12 with 2
        // successes in 3 amplified replicates, whichever code is used.
        return "sample,locus,replicate,allele1,allele2\nS1,A,1,10,12\nS1,A,2,10,12\nS1,A,3," + code + "," + code_again +
               "\nS1,A,4," + code + ",12\n";
    };
    // Besides the codes themselves this covers another case of the letters ("na") and spaces
    // around a code (" NA ").
    for (std::string code : {"", "0", "-9", "-99", "?", "NA", "na", ".", "-", " NA "}) {
        program_run run = run_pilot({"--estimator", "consensus", "pilot.csv"}, {{"pilot.csv", pilot(code, code)}});
        ASSERT_EQ(run.status, 0) << code << ": " << run.errors;
        EXPECT_NE(run.console.find("Replicates: 4 listed, 1 failed to amplify\n"), std::string::npos) << code;
        EXPECT_EQ(report_row(run.console, "all"), (std::vector<std::string>{"all", "2", "3", "0.66667", "0.13535", "0",
                                                                           "0", "-", "-", "1"}))
            << code;
        // An empty field is the plain way of writing no allele, and not listed.
        bool listed = run.console.find("Missing alleles: 3 \"") != std::string::npos;
        // Three fields hold the code, two in the third replicate and one in the fourth. For the
        // empty text the line must be absent, so both directions are checked.
        EXPECT_EQ(listed, !code.empty()) << code << "\n" << run.console;
    }
    // Codes of one's own replace the usual ones: 0 is then an allele, the
    // third of the sample-locus, which is left out.
    program_run own = run_pilot({"--estimator", "consensus", "--missing", "999, x", "pilot.csv"},
                                {{"pilot.csv", pilot("0", "X")}});
    // With "999, x" as the codes, the space after the comma is dropped and "X" is matched as "x".
    // Allele 0 then shows in the third and the fourth replicate, so the third one did amplify, and
    // three alleles reach two replicates.
    ASSERT_EQ(own.status, 0) << own.errors;
    EXPECT_NE(own.console.find("Replicates: 4 listed, 0 failed to amplify\nMissing alleles: 1 \"x\"\n"),
              std::string::npos)
        << own.console;
    EXPECT_NE(own.console.find("Left out: sample S1 at locus A: 3 alleles show in two replicates or more (10, 12, 0)\n"),
              std::string::npos)
        << own.console;
    program_run wrong = run_pilot({"--estimator", "consensus", "--missing", "999", "pilot.csv"},
                                  {{"pilot.csv", pilot("NA", "NA")}});
    // Naming codes without NA turns NA into a third allele seen in two replicates, and the
    // sample-locus is left out. The run still ends with status 0: a mistaken list of codes shows
    // in the report, not as an error.
    EXPECT_EQ(wrong.status, 0);
    EXPECT_NE(wrong.console.find("Left out"), std::string::npos) << wrong.console;
}

TEST(Pilot, SizesAreComparedAsNumbersAndCodesLeftOut)
{
    // 156.07, 156 and 156.2 are one allele; OL (off-ladder) shows in two replicates.
    const char *export_rows = "sample,locus,replicate,allele1,allele2\nS1,A,1,156.07,160\nS1,A,2,156,160.0\n"
                              "S1,A,3,OL,160\nS2,A,1,156,\nS2,A,2,156.2,ol\nS2,A,3,156,\n";
    // In bins of 1 the sizes 156.07, 160.0 and 156.2 are the three written otherwise. With OL left
    // out, S1 is 156/160 with 2 of 3 complete, and S2 is 156 with 3 of 3 clean. With --keep-codes
    // the "ol" beside 156 is a false allele, and R2 falls to 2 of 3. For R1 nothing changes, as
    // the replicate with OL lacks 156 either way.
    struct {
        std::vector<std::string> options;
        const char *lines; // the report's lines after the replicates
        std::vector<std::string> all;
    } const cases[] = {
        {{},
         "Codes left out (--keep-codes reads them as alleles): 1 \"OL\", 1 \"ol\"\n"
         "Allele sizes: compared in bins of 1 base pair (--bin), 3 sizes written otherwise\n",
         {"all", "2", "3", "0.66667", "0.13535", "3", "3", "1.00000", "0.36840", "0"}},
        {{"--keep-codes"},
         "Allele sizes: compared in bins of 1 base pair (--bin), 3 sizes written otherwise\n",
         {"all", "2", "3", "0.66667", "0.13535", "2", "3", "0.66667", "0.13535", "0"}},
        {{"--bin", "5"},
         "Codes left out (--keep-codes reads them as alleles): 1 \"OL\", 1 \"ol\"\n"
         "Allele sizes: compared in bins of 5 base pairs (--bin), 4 sizes written otherwise\n",
         {"all", "2", "3", "0.66667", "0.13535", "3", "3", "1.00000", "0.36840", "0"}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> arguments = {"--estimator", "consensus"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("pilot.csv");
        program_run run = run_pilot(arguments, {{"pilot.csv", export_rows}});
        ASSERT_EQ(run.status, 0) << run.errors;
        // Joined with the lines before and after, so an additional or a missing line between them
        // fails the test as well.
        EXPECT_NE(run.console.find("Replicates: 6 listed, 0 failed to amplify\n" + std::string(c.lines) + "Sample-loci: "),
                  std::string::npos)
            << run.console;
        EXPECT_EQ(report_row(run.console, "all"), c.all) << run.console;
    }
    program_run zero = run_pilot({"--bin", "0", "pilot.csv"}, {{"pilot.csv", export_rows}});
    // A bin of no width is a usage error, status 2, unlike bad data in a table, which ends with 1.
    EXPECT_EQ(zero.status, 2);
}

TEST(Pilot, AThirdAlleleIsReadAsAFalseOne)
{
    // S1 is 156/160 with 164 beside both once; S2 is 156, with 170 and 164 beside it once.
    const char *export_rows = "Sample Name\tMarker\tAllele 1\tAllele 2\tAllele 3\nS1\tA\t156\t160\t\n"
                              "S1\tA\t156\t160\t164\nS1\tA\t160\t\t\nS2\tA\t156\t\t\nS2\tA\t156\t170\t164\n"
                              "S2\tA\t\t\t156\n";
    // S1 has 156 in two replicates, 160 in three and 164 in one, so its consensus is 156/160 and 2
    // of 3 replicates show both. S2 is 156 with one replicate of three showing others beside it.
    // Its last row has the allele in the third column alone, which makes it a clean replicate and
    // not one with three alleles.
    program_run run = run_pilot({"--estimator", "consensus", "pilot.csv"}, {{"pilot.csv", export_rows}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find("Third alleles: 2 replicates show three, each read as a false allele beside its "
                               "genotype's\nSample-loci: 1 heterozygous, 1 homozygous\n"),
              std::string::npos)
        << run.console;
    // Both alleles shown beside a third is a success for R1; a homozygote's third, a false allele.
    EXPECT_EQ(report_row(run.console, "all"),
              (std::vector<std::string>{"all", "2", "3", "0.66667", "0.13535", "2", "3", "0.66667", "0.13535", "0"}));
    // The same table must also pass through the joint fit, which has to give a probability to a
    // replicate with three alleles; here just its success is asked for.
    program_run fitted = run_pilot({"pilot.csv"}, {{"pilot.csv", export_rows}});
    EXPECT_EQ(fitted.status, 0) << fitted.errors;
}

TEST(Pilot, AReferenceNoReplicateAgreesWithIsReported)
{
    // S1 at A is 10/12 in the pilot but 110/112 in the reference, and S2 at B has 120/122 for
    // 20/22: two of the six share no allele with any replicate. S3 at A does not count, as one of
    // its three replicates shows 14. It is a warning, and the run succeeds.
    program_run run = run_pilot({"-r", "reference.csv", "pilot.csv"},
                                {{"pilot.csv", HAND_COUNTED},
                                 {"reference.csv", "sample,locus,allele1,allele2\nS1,A,110,112\nS2,A,14,\nS3,A,14,\n"
                                                   "S1,B,20,\nS2,B,120,122\nS3,B,24,26\n"}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find("Warning: at 2 of 6 sample-loci no replicate shows an allele of the reference genotype; "
                               "are the alleles written alike in both files?\n"),
              std::string::npos)
        << run.console;
}

// The CSV row of a locus as column name -> field.
std::map<std::string, std::string> csv_record(const std::string &table, const std::string &locus)
{
    // Reads a row by column names where a test does not want to depend on positions. The shorter
    // of row and header bounds the loop. A locus that is not in the table gives an empty record,
    // whose fields then read as empty texts.
    const auto rows = csv_rows(table);
    std::map<std::string, std::string> record;
    for (const auto &row : rows)
        if (!row.empty() && row[0] == locus)
            for (std::size_t c = 0; c < row.size() && c < rows[0].size(); c++)
                record[rows[0][c]] = row[c];
    return record;
}

TEST(Pilot, EstimatesJointlyWithTheGenotypesByDefault)
{
    // No estimator is named, so this checks the default. The value of F is left out of the
    // expected text, and the test relies on relations between numbers instead of their digits.
    program_run run = run_pilot({"--csv", "table.csv", "pilot.csv"}, {{"pilot.csv", HAND_COUNTED}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find("Genotypes: estimated jointly with R1 and R2, from allele frequencies and an "
                               "inbreeding coefficient F = "),
              std::string::npos)
        << run.console;
    // No sample-locus is left out: S3 at A, whose replicates agree on no allele, is fitted too.
    EXPECT_EQ(run.console.find("Left out"), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("by the profile likelihood; x and n expected under the fit\n"), std::string::npos);
    // The overall row and each locus have limits and posteriors of their own, so each is checked
    // by itself.
    for (const char *locus : {"all", "A", "B"}) {
        std::map<std::string, std::string> row = csv_record(run.files["table.csv"], locus);
        EXPECT_EQ(row["estimator"], "likelihood") << locus;
        EXPECT_EQ(row["method"], "profile_likelihood") << locus;
        // Each posterior's mean lies above its lower limit.
        for (const std::string rate : {"r1", "r2"}) {
            // The two numbers are the parameters of a beta distribution, whose mean is a / (a +
            // b). A pair exchanged by mistake, or the other rate's pair, would tend to put that
            // mean below the limit.
            const double a = std::stod(row[rate + "_posterior_a"]), b = std::stod(row[rate + "_posterior_b"]);
            EXPECT_GT(a / (a + b), std::stod(row[rate + "_lower_limit"])) << locus << " " << rate;
            EXPECT_LE(std::stod(row[rate + "_lower_limit"]), std::stod(row[rate + "_estimate"])) << locus << " " << rate;
        }
    }
}

TEST(Pilot, ALargeTableIsFittedOnAnEvenShareOfEachLocus)
{
    // 7000 sample-loci at one locus, two replicates each: half of them fitted,
    // the counts scaled to all, the samples' table of all of them.
    std::string table = "sample,locus,replicate,allele1,allele2\n";
    // a runs through five sizes and b through seven, so the genotypes repeat every 35 samples,
    // with a = b in five of them: 1000 homozygotes in 7000, written with the allele twice. Where i
    // is a multiple of 3 the second replicate lacks b, which gives the fit some dropouts to
    // estimate.
    for (int i = 0; i < 7000; i++) {
        const std::string sample = "S" + std::to_string(i), a = std::to_string(100 + 2 * (i % 5)),
                          b = std::to_string(100 + 2 * (i % 7));
        table += sample + ",L,1," + a + "," + b + "\n" + sample + ",L,2," + a + "," + (i % 3 ? b : "") + "\n";
    }
    program_run run =
        run_pilot({"--csv", "table.csv", "--samples-csv", "samples.csv", "pilot.csv"}, {{"pilot.csv", table}});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Every sample has its row, fitted or not.
    EXPECT_EQ(csv_rows(run.files["samples.csv"]).size(), 7001u);
    EXPECT_NE(run.console.find("Fitted: one sample-locus in every 2 of each locus (a pilot needs no more), the "
                               "counts scaled to all\n"),
              std::string::npos)
        << run.console;
    // One in two is 3500 sample-loci fitted, and their expected counts times 2 must come back to
    // 7000 sample-loci and 14000 replicates. The tolerances leave room for the rounding of
    // expected counts, which need not be whole.
    std::map<std::string, std::string> row = csv_record(run.files["table.csv"], "L");
    EXPECT_NEAR(std::stod(row["heterozygous"]) + std::stod(row["homozygous"]), 7000, 1);
    EXPECT_NEAR(std::stod(row["r1_replicates"]) + std::stod(row["r2_replicates"]), 14000, 20);
}

TEST(Pilot, AReferenceGivesTheGenotypesItHas)
{
    // All of them: the counts against it, whatever the estimator.
    for (const char *estimator : {"likelihood", "consensus"}) {
        // With a genotype for each sample-locus nothing is left to estimate, so the table names
        // "reference" as its estimator even where the joint fit was asked for, and the counts are
        // those worked out by hand above.
        program_run full = run_pilot({"--estimator", estimator, "-r", "reference.csv", "--csv", "table.csv", "pilot.csv"},
                                     {{"pilot.csv", HAND_COUNTED}, {"reference.csv", HAND_REFERENCE}});
        ASSERT_EQ(full.status, 0) << full.errors;
        EXPECT_EQ(csv_record(full.files["table.csv"], "all")["estimator"], "reference") << estimator;
        EXPECT_EQ(report_row(full.console, "all"),
                  (std::vector<std::string>{"all", "6", "9", "0.66667", "0.34494", "6", "9", "0.66667", "0.34494", "1"}))
            << estimator;
    }
    // Some of them: the others by consensus, or fitted.
    const char *partial = "sample,locus,allele1,allele2\nS3,A,14,14\nS1,B,20,\nS2,B,20,22\n";
    // Three genotypes are given: S3 at A, which consensus cannot settle, and S1 and S2 at B, on
    // which both agree. The counts at A therefore equal those with the full reference, 2 of 3 and
    // 3 of 6.
    program_run counted = run_pilot({"--estimator", "consensus", "-r", "reference.csv", "pilot.csv"},
                                    {{"pilot.csv", HAND_COUNTED}, {"reference.csv", partial}});
    ASSERT_EQ(counted.status, 0) << counted.errors;
    EXPECT_NE(counted.console.find("Genotypes: from reference.csv at 3 of 6 sample-loci, elsewhere the consensus of the "
                                   "sample's replicates at the locus\n"),
              std::string::npos)
        << counted.console;
    // S3 at A from the reference, the rest as by consensus alone.
    EXPECT_EQ(report_row(counted.console, "A"),
              (std::vector<std::string>{"A", "2", "3", "0.66667", "0.13535", "3", "6", "0.50000", "0.15316", "1"}));
    program_run fitted = run_pilot({"-r", "reference.csv", "--csv", "table.csv", "pilot.csv"},
                                   {{"pilot.csv", HAND_COUNTED}, {"reference.csv", partial}});
    ASSERT_EQ(fitted.status, 0) << fitted.errors;
    EXPECT_NE(fitted.console.find("Genotypes: from reference.csv at 3 of 6 sample-loci, elsewhere estimated jointly"),
              std::string::npos)
        << fitted.console;
    // As soon as one sample-locus is fitted, the row counts as an estimate by likelihood, though
    // half of the genotypes are given.
    EXPECT_EQ(csv_record(fitted.files["table.csv"], "all")["estimator"], "likelihood");
}

// Twenty samples at eight loci, four replicates each, which drop an allele now
// and then; sample S07's replicates drop one in three of four and show a false allele.
std::string pilot_with_a_bad_sample()
{
    // Everything follows from the indices, without random numbers, so the table is the same on
    // each run and platform.
    std::string table = "sample,locus,replicate,allele1,allele2\n";
    for (int i = 0; i < 20; i++)
        for (int l = 0; l < 8; l++) {
            // The multipliers spread the genotypes over five and six sizes and make some of them
            // homozygous. S07 is 102/102 at L0 and 104/108 at L1. The swap below puts the smaller
            // size first.
            int a = 100 + 2 * ((i * 3 + l) % 5), b = 100 + 2 * ((i * 7 + 3 * l) % 6);
            if (a > b)
                std::swap(a, b);
            for (int r = 1; r <= 4; r++) {
                const bool bad = i == 7;
                // The good samples lose an allele where i + 3 * l + r is a multiple of 11: S01 at
                // L2 is 100/102 and drops 102 in replicate 4, as 1 + 6 + 4 = 11. S07 shows both
                // alleles in replicate 2 alone. At a homozygous locus a dropout changes nothing,
                // because there is no second allele to write.
                const bool dropped = bad ? r != 2 : (i + 3 * l + r) % 11 == 0;
                std::string second = a != b && !dropped ? std::to_string(b) : "";
                // 131 is odd while the true sizes are even, so it cannot be taken for an allele
                // that another sample has.
                if (bad && a == b && r == 3)
                    second = "131";
                char sample[8];
                std::snprintf(sample, sizeof sample, "S%02d", i);
                table += std::string(sample) + ",L" + std::to_string(l) + "," + std::to_string(r) + "," +
                         std::to_string(a) + "," + second + "\n";
            }
        }
    return table;
}

TEST(Pilot, TheSamplesTableListsTheWorstFirst)
{
    // Twenty samples and the header make 21 rows. Each sample is in the table, not just the
    // flagged one, and the good ones must stay unflagged although they drop alleles too.
    program_run run = run_pilot({"--samples-csv", "samples.csv", "pilot.csv"}, {{"pilot.csv", pilot_with_a_bad_sample()}});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto rows = csv_rows(run.files["samples.csv"]);
    ASSERT_EQ(rows.size(), 21u) << run.files["samples.csv"];
    EXPECT_EQ(rows[0], (std::vector<std::string>{"sample", "sample_loci", "left_out", "amplified", "agreeing",
                                                 "agreeing_share", "r1", "r2", "likelihood_ratio", "flagged"}));
    EXPECT_EQ(rows[1][0], "S07");
    EXPECT_EQ(rows[1][9], "TRUE");
    for (std::size_t r = 2; r < rows.size(); r++)
        EXPECT_EQ(rows[r][9], "FALSE") << rows[r][0];
    // --samples-csv asks for the samples in the report too.
    EXPECT_NE(run.console.find("worst first\nsample\tamplified\tagreeing\tshare\tleft out\tR1\tR2\tlikelihood "
                               "ratio\tbad\nS07\t"),
              std::string::npos)
        << run.console;
    // Counted against the consensus: no likelihood ratio and no flag.
    program_run counted = run_pilot({"--estimator", "consensus", "--samples-csv", "samples.csv", "pilot.csv"},
                                    {{"pilot.csv", pilot_with_a_bad_sample()}});
    ASSERT_EQ(counted.status, 0) << counted.errors;
    // The order by badness holds without the fit, by the replicates that agree. The last two
    // columns are joined so that one comparison covers both NA.
    const auto counted_rows = csv_rows(counted.files["samples.csv"]);
    ASSERT_EQ(counted_rows.size(), 21u);
    EXPECT_EQ(counted_rows[1][0], "S07");
    EXPECT_EQ(counted_rows[1][8] + counted_rows[1][9], "NANA");
}

TEST(Pilot, TheGenotypesTableChecksEachSampleLocus)
{
    // One row for each sample-locus, S3 at A included, with the reason it was left out. A
    // homozygote has its allele in both columns. "agreeing" counts the replicates that show just
    // the genotype: S1 at A has 4 listed, 3 amplified and 2 that agree.
    program_run run = run_pilot({"--estimator", "consensus", "--genotypes", "genotypes.csv", "--per-sample", "pilot.csv"},
                                {{"pilot.csv", HAND_COUNTED}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.files["genotypes.csv"], "sample,locus,allele1,allele2,replicates,amplified,agreeing,status,reason,probability\n"
                                          "S1,A,10,12,4,3,2,consensus,NA,NA\n"
                                          "S2,A,14,14,3,3,2,consensus,NA,NA\n"
                                          "S3,A,NA,NA,3,3,NA,left out,no allele shows in two replicates,NA\n"
                                          "S1,B,20,20,3,3,3,consensus,NA,NA\n"
                                          "S2,B,20,22,3,3,2,consensus,NA,NA\n"
                                          "S3,B,24,26,3,3,2,consensus,NA,NA\n");
    // The same counts gathered by sample: S1 has its R1 from locus A and its R2 from locus B. S3
    // is a heterozygote at B and was left out at A, so nothing is counted for its R2, and the
    // estimate and limit are dashes.
    EXPECT_NE(run.console.find("\nEach sample's replicates at all its loci\n"
                               "sample\tR1 x\tR1 n\tR1\tR1 lower limit\tR2 x\tR2 n\tR2\tR2 lower limit\tfailed\n"
                               "S1\t2\t3\t0.66667\t0.13535\t3\t3\t1.00000\t0.36840\t1\n"
                               "S2\t2\t3\t0.66667\t0.13535\t2\t3\t0.66667\t0.13535\t0\n"
                               "S3\t2\t3\t0.66667\t0.13535\t0\t0\t-\t-\t0\n"
                               "-----"),
              std::string::npos)
        << run.console;

    program_run against = run_pilot({"--genotypes", "genotypes.csv", "-r", "reference.csv", "pilot.csv"},
                                    {{"pilot.csv", HAND_COUNTED}, {"reference.csv", HAND_REFERENCE}});
    ASSERT_EQ(against.status, 0) << against.errors;
    // With the reference S3 at A has a genotype, 14, and one of its three replicates agrees with
    // it; the status names where the genotype came from.
    EXPECT_NE(against.files["genotypes.csv"].find("\nS3,A,14,14,3,3,1,reference,NA,NA\n"), std::string::npos)
        << against.files["genotypes.csv"];

    // A genotypes file that cannot be created is found out before output.txt is touched, so the
    // earlier results remain. The start of the message is compared and the system's reason left
    // open.
    program_run unwritable = run_pilot({"--genotypes", "missing/genotypes.csv", "pilot.csv"},
                                       {{"pilot.csv", HAND_COUNTED}, {"output.txt", EARLIER_RESULTS}});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.errors.rfind("ortavin_pilot: Cannot write missing/genotypes.csv: ", 0), 0u) << unwritable.errors;
    EXPECT_EQ(unwritable.results, EARLIER_RESULTS);
}

// S4 shows 10 twice and 12 once: its consensus is the homozygote 10, but at a
// locus whose heterozygotes drop an allele often and whose homozygotes show no
// false allele, the fit takes it for the heterozygote 10/12. A reference for
// S1 is kept there, and the fit gives the others.
TEST(Pilot, TheGenotypesTableShowsTheFitsMostProbableGenotypes)
{
    // S1 shows 10 twice and 12 twice but both together once. S5 has a failed replicate between two
    // that agree. S6 never amplified, so neither estimator has anything to go by and it is left
    // out in each of the runs.
    const char dropouts[] = "sample,locus,replicate,allele1,allele2\n"
                            "S1,A,1,10,12\nS1,A,2,10,\nS1,A,3,12,\n"
                            "S2,A,1,10,12\nS2,A,2,12,\nS2,A,3,10,12\n"
                            "S3,A,1,14,\nS3,A,2,14,\nS3,A,3,14,\n"
                            "S4,A,1,10,\nS4,A,2,10,\nS4,A,3,12,\n"
                            "S5,A,1,12,14\nS5,A,2,,\nS5,A,3,12,14\n"
                            "S6,A,1,,\nS6,A,2,,\n";
    // In the probabilities 0 stands for NA: a genotype by consensus or from the reference has
    // none, and neither has one that was left out. For the fitted ones a lower bound is given
    // instead of the digits. S4 as 10/12 has 0 agreeing replicates, since none of its three shows
    // both alleles, while as 10/10 it has 2.
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> rows; // without the probability
        std::vector<double> at_least;  // the probability of each row, NA as 0
    } cases[] = {
        {{"--estimator", "consensus"},
         {"S1,A,10,12,3,3,1,consensus,NA", "S2,A,10,12,3,3,2,consensus,NA", "S3,A,14,14,3,3,3,consensus,NA",
          "S4,A,10,10,3,3,2,consensus,NA", "S5,A,12,14,3,2,2,consensus,NA",
          "S6,A,NA,NA,2,0,NA,left out,no replicate amplified"},
         {0, 0, 0, 0, 0, 0}},
        {{},
         {"S1,A,10,12,3,3,1,likelihood,NA", "S2,A,10,12,3,3,2,likelihood,NA", "S3,A,14,14,3,3,3,likelihood,NA",
          "S4,A,10,12,3,3,0,likelihood,NA", "S5,A,12,14,3,2,2,likelihood,NA",
          "S6,A,NA,NA,2,0,NA,left out,no replicate amplified"},
         {0.999, 0.999, 0.9, 0.95, 0.999, 0}},
        {{"-r", "reference.csv"},
         {"S1,A,10,12,3,3,1,reference,NA", "S2,A,10,12,3,3,2,likelihood,NA", "S3,A,14,14,3,3,3,likelihood,NA",
          "S4,A,10,12,3,3,0,likelihood,NA", "S5,A,12,14,3,2,2,likelihood,NA",
          "S6,A,NA,NA,2,0,NA,left out,no replicate amplified"},
         {0, 0.999, 0.9, 0.95, 0.999, 0}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> arguments = c.options;
        for (const char *more : {"--genotypes", "genotypes.csv", "pilot.csv"})
            arguments.emplace_back(more);
        // reference.csv is in the directory in each of the runs but is read just where -r names
        // it.
        program_run run = run_pilot(arguments, {{"pilot.csv", dropouts}, {"reference.csv", "sample,locus,allele1,allele2\nS1,A,10,12\n"}});
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::vector<std::string> lines = split(run.files["genotypes.csv"], '\n');
        ASSERT_EQ(lines.size(), c.rows.size() + 1) << run.files["genotypes.csv"];
        EXPECT_EQ(lines[0], "sample,locus,allele1,allele2,replicates,amplified,agreeing,status,reason,probability");
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            // The probability is the last field, so the last comma divides what is compared
            // exactly from what is compared with a bound. None of the expected reasons holds a
            // comma.
            const std::size_t comma = lines[r + 1].rfind(',');
            EXPECT_EQ(lines[r + 1].substr(0, comma), c.rows[r]);
            const std::string probability = lines[r + 1].substr(comma + 1);
            if (c.at_least[r] == 0) {
                EXPECT_EQ(probability, "NA") << lines[r + 1];
            } else {
                EXPECT_GE(std::stod(probability), c.at_least[r]) << lines[r + 1];
                EXPECT_LE(std::stod(probability), 1.0) << lines[r + 1];
            }
        }
    }
}

// A table of 3 MB, read in blocks of 1 MB: with line ends of each kind, blank
// lines, and quotes in one block (which is then read line by line, the others
// whole), it gives the same counts, and a bad value at its end is named on its
// own line.
TEST(Pilot, LargeTablesAreNumberedAcrossBlocks)
{
    // The forms hold the same genotypes and differ in line ends, quotes and blank lines. Between
    // them they put a line end, a pair such as "\r\n" or a quoted field at different places with
    // respect to the ends of the blocks.
    struct {
        const char *what;
        const char *line_end;
        bool quotes, blank_lines;
    } const forms[] = {
        {"LF", "\n", false, false},
        {"CRLF with quotes now and then", "\r\n", true, false},
        {"CR with blank lines", "\r", false, true},
        {"LF with quotes and blank lines", "\n", true, true},
    };
    std::string first_table;
    for (const auto &form : forms) {
        std::string table = std::string("sample,locus,replicate,allele1,allele2") + form.line_end;
        // Counts the lines written so far, the header being the first. Blank lines are counted as
        // well, so the row appended at the end is expected on line + 1.
        std::int64_t line = 1;
        // 40000 samples with four replicates make 160000 rows of about 20 bytes. Two samples of
        // three are 150/152 and drop 152 in replicate 2; the others are 150, written twice or with
        // an empty second field.
        for (int sample = 0; sample < 40000; sample++)
            for (int replicate = 1; replicate <= 4; replicate++) {
                std::string name = "S" + std::to_string(sample);
                if (form.quotes && sample == 25000)
                    name = "\"" + name + "\""; // quotes in the second block alone
                table += name + ",L" + std::to_string(sample % 7) + "," + std::to_string(replicate) + ",150," +
                         (replicate == 2 ? "" : sample % 3 ? "152" : "150") + form.line_end;
                line++;
                // A blank line follows the first replicate of samples 0, 997, 1994 and so on, 41
                // of them in all, spread over the blocks.
                if (form.blank_lines && sample % 997 == 0 && replicate == 1) {
                    table += form.line_end;
                    line++;
                }
            }
        program_run run = run_pilot({"--csv", "table.csv", "pilot.csv"}, {{"pilot.csv", table}});
        ASSERT_EQ(run.status, 0) << form.what << ": " << run.errors;
        ASSERT_FALSE(run.files["table.csv"].empty()) << form.what; // two empty tables would agree
        // The first form sets the table that the other three are compared with, the estimates and
        // the counts alike.
        if (first_table.empty())
            first_table = run.files["table.csv"];
        EXPECT_EQ(run.files["table.csv"], first_table) << form.what;
        // Replicate 9 of S1 at L1 is new, so the row is bad for its allele alone and cannot be
        // refused as a repeated one. A miscount of lines in any block would show in the number
        // named.
        program_run bad = run_pilot({"pilot.csv"}, {{"pilot.csv", table + "S1,L1,9,150,-5" + form.line_end}});
        EXPECT_EQ(bad.errors, "ortavin_pilot: pilot.csv, line " + std::to_string(line + 1) +
                                  ", column \"allele2\": \"-5\" is neither an allele nor a missing-data code "
                                  "(--missing lists them).\n")
            << form.what;
    }
}

TEST(Pilot, ADeviceWithoutLinesIsRefused)
{
    // The device gives zero bytes without end and without a line end. The bound on a record's
    // length is what stops the reading; without it the run would go on taking memory.
    if (testing_windows_programs())
        GTEST_SKIP() << "Windows has no /dev/zero";
    program_run run = run_pilot({"/dev/zero"}, {{"output.txt", EARLIER_RESULTS}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "ortavin_pilot: /dev/zero, line 1: a record longer than 1048576 bytes; a genotype table has no field or "
                          "line that long.\n");
    EXPECT_EQ(run.results, EARLIER_RESULTS);
}

TEST(Pilot, UsageErrorsAndHelpTouchNothing)
{
    // A usage error adds this hint on a line of its own and ends with status 2; a bad table ends
    // with 1 and has no hint.
    const std::string hint = "Run 'ortavin_pilot --help' for usage.\n";
    // "nan" needs a case of its own: a comparison with it is false, so a check written as "not
    // above 1 and not below 0" would let it through. Two outputs with the same name are refused
    // because one would overwrite the other, and this covers output.txt, the default that the user
    // did not type.
    struct {
        std::vector<std::string> arguments;
        const char *message;
    } const cases[] = {
        {{}, "ortavin_pilot: REPLICATES is required\n"},
        {{"--bogus", "pilot.csv"}, "ortavin_pilot: The following argument was not expected: --bogus\n"},
        {{"pilot.csv", "more.csv"}, "ortavin_pilot: The following argument was not expected: more.csv\n"},
        {{"-m", "exact", "pilot.csv"},
         "ortavin_pilot: --method: exact not in {jeffreys,wald,score,second_order,clopper_pearson}\n"},
        {{"-c", "1", "pilot.csv"}, "ortavin_pilot: --confidence: the level should lie between 0 and 1, both excluded.\n"},
        {{"-c", "nan", "pilot.csv"},
         "ortavin_pilot: --confidence: the level should lie between 0 and 1, both excluded.\n"},
        {{"-c", "high", "pilot.csv"}, "ortavin_pilot: Could not convert: --confidence = high\n"},
        {{"--output", "", "pilot.csv"}, "ortavin_pilot: --output: the file name is empty\n"},
        {{"--csv", "output.txt", "pilot.csv"}, "ortavin_pilot: --csv and --output name the same file.\n"},
        {{"--columns", "sample", "pilot.csv"}, "ortavin_pilot: --columns: \"sample\" is not ROLE=NAME\n"},
        {{"--columns", "id=Sample Name", "pilot.csv"},
         "ortavin_pilot: --columns: \"id\" is none of sample, locus, replicate, allele1, allele2\n"},
        {{"--columns", "sample=ID,sample=Name", "pilot.csv"}, "ortavin_pilot: --columns: sample is given twice\n"},
        {{"--layout", "diagonal", "pilot.csv"}, "ortavin_pilot: --layout: diagonal not in {long,wide}\n"},
        {{"--delimiter", "pipe", "pilot.csv"}, "ortavin_pilot: --delimiter: pipe not in {comma,tab,semicolon}\n"},
        {{"--genotypes", "t.csv", "--csv", "t.csv", "pilot.csv"},
         "ortavin_pilot: --csv and --genotypes name the same file.\n"},
        {{"--plot", "loci.txt", "pilot.csv"},
         "ortavin_pilot: --plot: 'loci.txt' should end in .png, .svg or .pdf.\n"},
    };
    for (const auto &c : cases) {
        // The table is a good one, so that each refusal is due to the arguments and not to the
        // data.
        program_run run = run_pilot(c.arguments, {{"pilot.csv", HAND_COUNTED}, {"output.txt", EARLIER_RESULTS}});
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.errors, c.message + hint);
        EXPECT_EQ(run.console, "");
        EXPECT_EQ(run.results, EARLIER_RESULTS);
    }
    // Both answers go to the console with status 0. The directory starts empty and must stay so,
    // which shows that output.txt is not created.
    for (const char *answer : {"--help", "--version"}) {
        program_run run = run_pilot({answer}, {});
        EXPECT_EQ(run.status, 0) << answer;
        EXPECT_EQ(run.errors, "");
        EXPECT_TRUE(run.files.empty()) << answer;
        EXPECT_NE(run.console.find(std::string(answer) == "--help" ? "Usage: ortavin_pilot [OPTIONS] REPLICATES\n"
                                                                    : "ortavin_pilot " ORTAVIN_VERSION "\n"),
                  std::string::npos)
            << run.console;
    }
}

TEST(Pilot, DrawsTheFigureOfEachLocus)
{
    // Which outcome is right depends on how the program was built: with figures the run draws one,
    // without them the option is refused.
    program_run run = run_pilot({"--plot", "loci.png", "pilot.csv"}, {{"pilot.csv", HAND_COUNTED}});
#ifdef ORTAVIN_TEST_PNG_FIGURES
    ASSERT_EQ(run.status, 0) << run.errors;
    // The eight bytes that each PNG file starts with.
    EXPECT_EQ(run.files["loci.png"].substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(run.files.size(), 3u); // pilot.csv, output.txt, loci.png: no partial file left

    // A figure that cannot be written makes the status 1, but the report has been saved by then
    // and equals what the console shows.
    program_run unwritable = run_pilot({"--plot", "missing/loci.svg", "pilot.csv"}, {{"pilot.csv", HAND_COUNTED}});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.errors, "ortavin_pilot: Cannot write the figure missing/loci.svg: No such file or directory\n");
    EXPECT_EQ(unwritable.results, unwritable.console);
#else
    // Without figures the option counts as a usage error, status 2, and the message gives the
    // reason.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "ortavin_pilot: --plot: " + no_figures_message() + "\nRun 'ortavin_pilot --help' for usage.\n");
#endif
}

#ifdef ORTAVIN_TEST_PNG_FIGURES
// The glyphs that cairo keeps in the SVG figure of the pilot of one sample
// typed twice at each of loci: one for each letter of each font and size.
std::size_t drawn_glyphs(const std::vector<std::string> &loci)
{
    // The names go into the table as they are, so they must hold no comma or quote. Two replicates
    // that agree are enough for a genotype at each locus.
    std::string table = "sample,locus,replicate,allele1,allele2\n";
    for (const std::string &locus : loci)
        table += "S1," + locus + ",1,10,12\nS1," + locus + ",2,10,12\n";
    program_run run = run_pilot({"--plot", "loci.svg", "pilot.csv"}, {{"pilot.csv", table}});
    // EXPECT and not ASSERT, as the function returns a value and ASSERT can be used in functions
    // without one alone.
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string &svg = run.files["loci.svg"];
    std::size_t glyphs = 0;
    // Each glyph is defined once and then referred to, so a letter that appears again in the same
    // font and size adds nothing. The search goes on one character after the last find.
    for (std::size_t at = svg.find("<symbol"); at != std::string::npos; at = svg.find("<symbol", at + 1))
        glyphs++;
    return glyphs;
}

// If the commands were obeyed, the characters of "#u" or "#[0x2603]" would vanish or turn into
// another sign, and the counts would differ by more than the one glyph.
TEST(Pilot, NamesAreDrawnLetterForLetter)
{
    // PLplot's commands (a superscript, a character by its code, a Greek
    // letter) drawn as the letters they are written in: the names with "#"
    // take one glyph more than the same names without it, the "#" itself.
    EXPECT_EQ(drawn_glyphs({"Ma#u01", "Ma#[0x2603]07", "Ma#gG"}), drawn_glyphs({"Mau01", "Ma[0x2603]07", "MagG"}) + 1);

    // A table that is not UTF-8 (here with no code page to read it in) is
    // refused at its first such byte, before a figure is drawn or anything written.
    const std::string table = "sample,locus,replicate,allele1,allele2\nS1,M\xE9,1,10,12\nS1,M\xE9,2,10,12\n"
                              "S2,\xFF\xFE,1,10,12\nS2,\xFF\xFE,2,10,12\n";
    program_run run = run_pilot({"--plot", "loci.png", "pilot.csv"}, {{"pilot.csv", table}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "ortavin_pilot: pilot.csv, line 2: byte 0xE9 is not UTF-8; save the table as CSV UTF-8 and "
                          "run again.\n");
    EXPECT_EQ(run.files.size(), 1u) << "only pilot.csv";
}
#endif

#ifdef ORTAVIN_TEST_PNG_FIGURES
TEST(Pilot, APngOfManyLociIsRefusedForTheFormatsThatTakeIt)
{
    // 800 loci make a page of some 44000 pixels at 300 per inch, more than a
    // PNG holds; the SVG of the same is drawn.
    std::string table = "sample,locus,replicate,allele1,allele2\n";
    for (int locus = 0; locus < 800; locus++)
        table += "S1,L" + std::to_string(locus) + ",1,10,12\nS1,L" + std::to_string(locus) + ",2,10,12\n";
    const file_set files = {{"pilot.csv", table}};
    program_run png = run_pilot({"--estimator", "consensus", "--method", "wald", "--plot", "loci.png", "pilot.csv"},
                                files);
    // The figure would be 43818 pixels high, above the 32767 a PNG can have. The report has been
    // written by then and stays, so the status 1 tells of the figure alone.
    EXPECT_EQ(png.status, 1);
    EXPECT_EQ(png.errors, "ortavin_pilot: Cannot write the figure loci.png: a PNG holds at most 32767 pixels a side, "
                          "and this figure is 2008 x 43818 at 300 pixels per inch; write it as .svg or .pdf, which "
                          "have no such limit\n");
    EXPECT_EQ(png.results, png.console);
    EXPECT_EQ(png.files.size(), 2u); // pilot.csv and output.txt: no figure, no partial file
    program_run svg = run_pilot({"--estimator", "consensus", "--method", "wald", "--plot", "loci.svg", "pilot.csv"},
                                files);
    EXPECT_EQ(svg.status, 0) << svg.errors;
    // The closing tag is the last thing in an SVG file, so finding it shows that the drawing was
    // written to its end.
    EXPECT_NE(svg.files["loci.svg"].find("</svg>"), std::string::npos);
}

#endif

TEST(Pilot, MessagesQuoteTextsShortAndValid)
{
    const std::string header = "sample,locus,replicate,allele1,allele2\n";
    // 100000 names come to about 689000 bytes, below the bound of 1048576 for a record. The header
    // is thus read as a whole, and the answer is the one about the missing column.
    std::string wide_header;
    for (int column = 0; column < 100000; column++)
        wide_header += (column > 0 ? "," : "") + std::string("c") + std::to_string(column);
    // Quoted texts are cut after 80 characters: the allele keeps its minus sign and 79 digits, and
    // its full length follows in parentheses. A header is quoted by its first 13 names and the
    // number of columns. The mark of UTF-32 little-endian begins with the two bytes that mark
    // UTF-16, so the longer one has to be looked for first; the text is built with its length
    // because of its NUL bytes.
    struct {
        std::string table;
        std::string message;
    } const cases[] = {
        {header + "S1,A,1,10,12\nS1,A,2,10,-" + std::string(250000, '5') + "\n",
         "pilot.csv, line 3, column \"allele2\": \"-" + std::string(79, '5') +
             "...\" (250001 characters) is neither an allele nor a missing-data code (--missing lists them).\n"},
        {wide_header + "\n" + wide_header + "\n",
         "pilot.csv, line 1: no column for the sample (looked for Sample, Sample Name, Sample ID, ID, Individual); "
         "the header has \"c0\", \"c1\", \"c2\", \"c3\", \"c4\", \"c5\", \"c6\", \"c7\", \"c8\", \"c9\", "
         "\"c10\", \"c11\", \"c12\",... (100000 columns). Name it with --columns sample=NAME.\n"},
        // Not UTF-8: in code page 1252 on Windows, refused elsewhere.
        {header + "S1,M\xE9,1,10,12\nS1,M\xE9,1,10,12\n",
         testing_windows_programs()
             ? "pilot.csv, line 3: replicate 1 of sample S1 at locus M\xC3\xA9 is listed twice.\n"
             : "pilot.csv, line 2: byte 0xE9 is not UTF-8; save the table as CSV UTF-8 and run again.\n"},
        {header + std::string(300, 'S') + ",A,1,10,12\n" + std::string(300, 'S') + ",A,1,10,12\n",
         "pilot.csv, line 3: replicate 1 of sample " + std::string(80, 'S') + "... at locus A is listed twice.\n"},
        {std::string("\xFF\xFE\0\0s\0\0\0a\0\0\0", 12),
         "pilot.csv: the file is in UTF-32 (little-endian); save it as UTF-8 (or CSV UTF-8) and run again.\n"},
    };
    for (const auto &c : cases) {
        program_run run = run_pilot({"pilot.csv"}, {{"pilot.csv", c.table}});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "ortavin_pilot: " + c.message);
        EXPECT_EQ(run.console, "");
    }
}

TEST(Pilot, ATableInTheAnsiCodePageIsReadOnWindowsAndRefusedElsewhere)
{
    // Saved by a spreadsheet as "CSV (Comma delimited)" in code page 1252:
    // "\xC9" is "\xC3\x89" (E acute) and "\xD6" is "\xC3\x96" (O umlaut) in UTF-8.
    const std::string table = "\xC9" "chantillon,locus,replicate,allele1,allele2\r\nS1,M\xD6,1,10,12\r\n"
                              "S1,M\xD6,2,10,12\r\nS2,M\xD6,1,10,10\r\nS2,M\xD6,2,10,10\r\n";
    program_run run = run_pilot({"--columns", "sample=\xC3\x89" "chantillon", "pilot.csv"}, {{"pilot.csv", table}});
    if (!testing_windows_programs()) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "ortavin_pilot: pilot.csv, line 1: byte 0xC9 is not UTF-8; save the table as CSV UTF-8 "
                              "and run again.\n");
        EXPECT_EQ(run.files.size(), 1u) << "only pilot.csv";
        return;
    }
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string note = "pilot.csv is not UTF-8; read as code page 1252\n";
    // The position must exist before the first and the last are compared: two failed searches are
    // equal as well. Equal positions then mean that the note is printed once.
    ASSERT_NE(run.results.find(note), std::string::npos) << run.results;
    EXPECT_EQ(run.results.find(note), run.results.rfind(note));
    // The column is found by its UTF-8 name although the file has it in another encoding, so the
    // header is converted before the names are matched.
    EXPECT_NE(run.results.find("sample \"\xC3\x89" "chantillon\""), std::string::npos) << run.results;
    EXPECT_NE(run.results.find("\nM\xC3\x96\t"), std::string::npos) << run.results;
    // In UTF-8 the letter is the two bytes 0xC3 0x96, so a 0xD6 in the report could come from the
    // table's own bytes alone.
    EXPECT_EQ(run.results.find("\xD6"), std::string::npos) << "no byte of the code page left";
    EXPECT_EQ(run.console, run.results);
}

TEST(Pilot, AResultsFileInUseIsLeftAlone)
{
    // The calculator waiting at its menu holds output.txt, as it would on any platform.
    std::string directory = make_test_directory();
    std::ofstream(directory + "/pilot.csv") << HAND_COUNTED;
    // The calculator is started and left running in a directory that the test keeps, with its
    // streams as pipes so that the test can decide when it ends.
    started_program holder = start_program(ORTAVIN_PATH, directory, pipe_stream(), pipe_stream(), pipe_stream());
    // Waiting for the menu makes sure that the calculator has its results file before the pilot
    // starts. Without it the pilot might come first and the test would pass or fail by chance.
    ASSERT_TRUE(read_console_until(holder, [](const std::string &console) {
        return console.find("0. Exit.") != std::string::npos;
    })) << holder.console_text;
    // Added by appending, so the file that the calculator holds is not replaced or cut. The pilot
    // must leave this text as it is.
    std::ofstream(directory + "/output.txt", std::ios::app) << EARLIER_RESULTS;

    // Runs in the same directory as the calculator, which run_pilot could not do, as it takes no
    // directory.
    program_run run = run_program_in(directory, ORTAVIN_PILOT_PATH, "", 30, {}, 0, {"--csv", "table.csv", "pilot.csv"});
    // The calculator is let go and waited for before anything is checked, so it has ended when the
    // directory is removed at the end of the test.
    send_input(holder, "0\n");
    close_end(holder.input);
    wait_for_program(holder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "ortavin_pilot: output.txt is in use by another running program; nothing was changed.\n");
    EXPECT_EQ(run.results, EARLIER_RESULTS);
    EXPECT_EQ(run.files.count("table.csv"), 0u);
    std::filesystem::remove_all(directory);
}

TEST(Pilot, AFailedWriteEndsWithStatusOne)
{
    // The device can be opened but refuses each write for lack of space, so the failure shows when
    // the results are written out. The report has reached the console all the same.
    program_run full = run_pilot({"-o", "/dev/full", "pilot.csv"}, {{"pilot.csv", HAND_COUNTED}});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.errors, "ortavin_pilot: Results could not be saved in /dev/full: No space left on device\n");
    EXPECT_NE(full.console.find("Estimate R1 and R2"), std::string::npos);

    // The table's folder does not exist, yet the report is saved and equals the console. Status 1
    // thus does not mean that output.txt is without the new results.
    program_run no_folder = run_pilot({"--csv", "missing/table.csv", "pilot.csv"}, {{"pilot.csv", HAND_COUNTED}});
    EXPECT_EQ(no_folder.status, 1);
    EXPECT_EQ(no_folder.errors, "ortavin_pilot: Cannot write missing/table.csv: No such file or directory\n");
    EXPECT_EQ(no_folder.results, no_folder.console);
}

} // namespace
