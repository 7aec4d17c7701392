// ortavin_match end to end: the worked example of the documentation with its
// tables and figure, the posteriors of the genotypes taken in, every usage
// error and bad table leaving the files alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/program_run.h"

namespace {

// Reads an expected output as bytes, so a comparison with it also covers line ends and spacing.
std::string fixture(const std::string &name)
{
    return file_bytes(std::string(ORTAVIN_MATCH_FIXTURES) + "/" + name);
}

// The worked example's two tables, from the documentation.
file_set example_files()
{
    // The keys are the names the program is given on its command line, so they must match the
    // arguments the tests pass.
    return {{"match_example.csv", file_bytes(std::string(ORTAVIN_DOCS) + "/match_example.csv")},
            {"match_example_estimates.csv", file_bytes(std::string(ORTAVIN_DOCS) + "/match_example_estimates.csv")}};
}

// A test that passes no files of its own gets the worked example's two tables; one that passes
// files gets only those.
program_run run_match(const std::vector<std::string> &arguments, const file_set &files = example_files())
{
    return run_with_files(ORTAVIN_MATCH_PATH, arguments, files);
}

// A field of a CSV row that begins with prefix; the tables here need no quotes.
std::string field_of_row(const std::string &table, const std::string &prefix, std::size_t field)
{
    // rfind at position 0 tests the start of the line only. Callers end the prefix with a comma,
    // so that \"Ma01,\" cannot match a longer name. A missing row gives an empty string, on which
    // std::stod throws, and a row that is too short throws from at().
    for (const std::string &line : split(table, '\n'))
        if (line.rfind(prefix, 0) == 0)
            return split(line, ',').at(field);
    return "";
}

// Two pairs tables alike: the same rows, counts and all, and likelihood ratios
// within a few units of their last digit, which the platform's logarithm may
// round otherwise.
void expect_same_pairs(const std::string &found, const std::string &expected)
{
    // The ASSERT lines leave only this helper, not the test that called it, but they keep the
    // loops from indexing past the shorter table.
    const std::vector<std::string> found_rows = split(found, '\n'), expected_rows = split(expected, '\n');
    ASSERT_EQ(found_rows.size(), expected_rows.size());
    for (std::size_t r = 0; r < found_rows.size(); r++) {
        const std::vector<std::string> a = split(found_rows[r], ','), b = split(expected_rows[r], ',');
        ASSERT_EQ(a.size(), b.size()) << found_rows[r];
        // The header row and the first four fields must match as text. From the fifth field on,
        // the values are read as numbers, which the header's names could not be.
        for (std::size_t f = 0; f < a.size(); f++)
            if (r == 0 || f < 4)
                EXPECT_EQ(a[f], b[f]) << found_rows[r];
            else
                EXPECT_NEAR(std::stod(a[f]), std::stod(b[f]), 1e-12) << found_rows[r];
    }
}

TEST(Match, WorkedExampleWithThePilotsRates)
{
    // This run asks for each table at once, so the report and the three CSV files all come from
    // the same computation.
    program_run run = run_match({"--estimates", "match_example_estimates.csv", "--max-mismatch", "1", "--csv",
                                 "individuals.csv", "--pairs", "pairs.csv", "--loci-csv", "loci.csv",
                                 "match_example.csv"});
    // The output is worth comparing only if the run succeeded; otherwise the test stops here and
    // shows the program's errors.
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console, fixture("example_report.txt"));
    // The report goes both to the console and to the results file, and the two must be identical.
    EXPECT_EQ(run.results, run.console);
    EXPECT_EQ(run.files["individuals.csv"], fixture("example_individuals.csv"));
    // Only the pairs table holds logarithms that may differ in the last digit between platforms;
    // the other outputs are compared byte for byte.
    expect_same_pairs(run.files["pairs.csv"], fixture("example_pairs.csv"));
    EXPECT_EQ(run.files["loci.csv"], fixture("example_loci.csv"));
}

// Without the rates a lost allele is as costly as any stray one: the samples
// of an individual with one wrong genotype stay apart, as ghost candidates.
TEST(Match, WithoutRatesAGenotypeErrorLeavesGhosts)
{
    program_run run = run_match({"match_example.csv"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The expected text runs from the heading through the first row, so it fixes the count of 3,
    // the columns and the first pair listed: W01 and W04, with one mismatch in eight loci
    // compared.
    EXPECT_NE(run.console.find("Ghost candidates, pairs in different individuals that differ at one or two loci: 3\n"
                               "sample1\tsample2\tcompared\tmismatches\tlog10 LR\tloci to type again\n"
                               "W01\tW04\t8\t1\t-1.54\tMa01\n"),
              std::string::npos)
        << run.console;
}

// A genotype the caller is less sure of than the locus's rates make it costs
// less where it differs: the pair whose one mismatch is W04's dropout at Ma01
// gains, a pair of samples without posteriors stays as it was.
TEST(Match, PosteriorsOfTheGenotypesWeighTheirMismatches)
{
    // Both runs get the same files, called.csv included; only the --reliability argument differs,
    // so any change in the ratios comes from the posteriors.
    file_set files = example_files();
    // The first row gives W04 a low posterior, 0.3, at the locus where it differs from W01. The
    // last row is a failed genotype with NA for its alleles and posterior, which must not make the
    // run fail.
    files["called.csv"] = "sample,locus,status,allele1,allele2,replicates,amplified,agreeing,needed,posterior\n"
                          "W04,Ma01,called,90,,4,4,3,4,0.3\n"
                          "W01,Ma03,called,110,104,4,4,4,3,0.99\n"
                          "X99,Ma01,called,90,96,4,4,4,3,0.99\n"
                          "W10,Ma12,failed,NA,NA,4,0,NA,NA,NA\n";
    const std::vector<std::string> common = {"--estimates", "match_example_estimates.csv", "--pairs", "pairs.csv",
                                             "match_example.csv"};
    program_run plain = run_match(common, files);
    std::vector<std::string> with = common;
    // The option goes in front so that the genotypes file stays the last argument.
    with.insert(with.begin(), {"--reliability", "called.csv"});
    program_run weighed = run_match(with, files);
    ASSERT_EQ(plain.status, 0) << plain.errors;
    ASSERT_EQ(weighed.status, 0) << weighed.errors;
    EXPECT_NE(weighed.console.find("How sure each genotype is: its posterior from called.csv\n"), std::string::npos);
    const double before = std::stod(field_of_row(plain.files["pairs.csv"], "W01,W04,", 4));
    const double after = std::stod(field_of_row(weighed.files["pairs.csv"], "W01,W04,", 4));
    // A margin of 0.2 is asked for, so a difference that is only rounding cannot pass as a gain.
    EXPECT_GT(after, before + 0.2);
    // The unaffected pair is compared as text, so not even its last printed digit may move.
    EXPECT_EQ(field_of_row(weighed.files["pairs.csv"], "W02,W07,", 4), field_of_row(plain.files["pairs.csv"], "W02,W07,", 4));
}

// The pilot's own table gives the rates: dropout 1 - r1_estimate and false
// alleles 1 - r2_estimate of each locus, as the report shows them.
TEST(Match, ReadsTheRatesOfThePilotsTable)
{
    // The pilot program runs first, and the table it writes is handed on unchanged, so the test
    // covers the agreement between the two programs' formats.
    program_run pilot = run_with_files(ORTAVIN_PILOT_PATH, {"--csv", "pilot_table.csv", "pilot_example.csv"},
                                       {{"pilot_example.csv", file_bytes(std::string(ORTAVIN_DOCS) + "/pilot_example.csv")}});
    ASSERT_EQ(pilot.status, 0) << pilot.errors;
    const std::string table = pilot.files["pilot_table.csv"];
    const std::vector<std::string> header = split(split(table, '\n').at(0), ',');
    // Columns are found by name, so the test does not depend on their order. An unknown name gives
    // header.size(), for which at() in field_of_row throws.
    auto column = [&header](const char *name) {
        return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
    };
    char rates[64];
    // The 4 and 3 fit the genotypes below: Ma01 has the alleles 152, 156, 160 and 164 over three
    // samples. The rates are the complements of the estimates to five decimals, so an estimate of
    // 0.9 would read 0.10000. The leading newline ties the text to the start of a row.
    std::snprintf(rates, sizeof rates, "\nMa01\t4\t3\t%0.5f\t%0.5f\t",
                  1 - std::stod(field_of_row(table, "Ma01,", column("r1_estimate"))),
                  1 - std::stod(field_of_row(table, "Ma01,", column("r2_estimate"))));
    program_run run = run_match({"--estimates", "pilot_table.csv", "g.csv"},
                                {{"pilot_table.csv", table},
                                 {"g.csv", "sample,Ma01a,Ma01b,Ma07a,Ma07b,Ma12a,Ma12b\nS1,156,164,201,207,98,102\n"
                                           "S2,156,156,201,207,98,102\nS3,152,160,207,207,96,98\n"}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find(rates), std::string::npos) << rates << run.console;
}

// One set of genotypes in the layouts the table reader knows gives the same
// loci, pairs and individuals.
TEST(Match, EveryLayoutOfOneTableGivesTheSameTables)
{
    // The layouts differ in separators, line ends, the suffixes of the paired columns, the codes
    // for missing data (empty, NA or 0) and in having one row per sample or one per sample and
    // locus. The last one also swaps alleles (2,1 and 5,4) and has no row at all for S4 at L, all
    // of which must make no difference.
    const char *layouts[] = {
        "sample,La,Lb,M.1,M.2\nS1,1,2,3,3\nS2,1,2,3,\nS3,2,2,4,5\nS4,,,3,4\n",
        "Sample;L_A;L_B;M_1;M_2\r\nS1;1;2;3;3\r\nS2;1;2;3;NA\r\nS3;2;2;4;5\r\nS4;0;0;3;4\r\n",
        "sample,locus,allele1,allele2\nS1,L,1,2\nS1,M,3,3\nS2,L,2,1\nS2,M,3,\nS3,L,2,2\nS3,M,5,4\nS4,M,3,4\n",
    };
    std::string first;
    for (const char *table : layouts) {
        SCOPED_TRACE(table);
        program_run run = run_match({"--csv", "s.csv", "--pairs", "p.csv", "--loci-csv", "l.csv", "g.csv"},
                                    {{"g.csv", table}});
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::string tables = run.files["s.csv"] + run.files["p.csv"] + run.files["l.csv"];
        // The first layout sets the tables that the later ones are held to.
        if (first.empty())
            first = tables;
        EXPECT_EQ(tables, first);
    }
    // Equal tables could still be equally wrong, so two rows are checked by value. S1 and S4 can
    // be compared at M alone, as S4 has nothing at L, and 3/3 against 3/4 is a mismatch: hence one
    // compared and one differing.
    EXPECT_NE(first.find("S4,S4,1\n"), std::string::npos) << first;
    EXPECT_NE(first.find("S1,S4,1,1,"), std::string::npos) << first;
}

// What is expected depends on how the tests were built: with PNG figures the run must write the
// file, and without them --plot must be refused as a usage error with status 2.
TEST(Match, DrawsTheCumulativeProbabilitiesAndTheMismatches)
{
    program_run run = run_match({"--plot", "match.png", "match_example.csv"});
#ifdef ORTAVIN_TEST_PNG_FIGURES
    ASSERT_EQ(run.status, 0) << run.errors;
    // These eight bytes are the signature that opens every PNG file; the drawing itself is not
    // examined.
    EXPECT_EQ(run.files["match.png"].substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(run.files.size(), 4u); // the two tables, output.txt and match.png: no partial file left
#else
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("ortavin_match: --plot: "), std::string::npos) << run.errors;
#endif
}

// A usage error ends with status 2, while a table that cannot be used ends with 1, as the next
// test expects.
TEST(Match, UsageErrorsTouchNothing)
{
    struct usage_case {
        std::vector<std::string> arguments;
        const char *message;
    };
    // Among the cases, \"inf\" is refused although it is above 1, \"-1\" must be read as the value
    // of --max-mismatch and not as another option, and \"./g.csv\" must be recognised as the same
    // file as \"g.csv\".
    const usage_case cases[] = {
        {{}, "GENOTYPES is required"},
        {{"--lr", "0.5", "g.csv"}, "--lr: the likelihood ratio should be a number of 1 or more, not \"0.5\""},
        {{"--lr", "inf", "g.csv"}, "--lr: the likelihood ratio should be a number of 1 or more, not \"inf\""},
        {{"--max-mismatch", "-1", "g.csv"},
         "--max-mismatch: the mismatches should be a whole number from 0 to 1000, not \"-1\""},
        {{"--max-mismatch", "1.5", "g.csv"},
         "--max-mismatch: the mismatches should be a whole number from 0 to 1000, not \"1.5\""},
        {{"--pairs", "./g.csv", "g.csv"}, "--pairs and GENOTYPES name the same file."},
        {{"--csv", "x.csv", "--loci-csv", "x.csv", "g.csv"}, "--csv and --loci-csv name the same file."},
        {{"--plot", "m.txt", "g.csv"}, "--plot: 'm.txt' should end in .png, .svg or .pdf."},
        {{"--threads", "2", "g.csv"}, "The following arguments were not expected: g.csv --threads"},
    };
    for (const usage_case &c : cases) {
        SCOPED_TRACE(c.message);
        // The table itself is well formed, so the refusal can come only from the arguments.
        program_run run = run_match(c.arguments, {{"g.csv", "sample,A1,A2\nS1,1,2\n"}});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find(std::string("ortavin_match: ") + c.message), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("Run 'ortavin_match --help' for usage."), std::string::npos);
        EXPECT_EQ(run.console, "");
        // Only the input is left: no output.txt, no table and no partial file was made.
        EXPECT_EQ(run.files.size(), 1u);
    }
}

TEST(Match, BadTablesAreRefusedBeforeAnyFileIsTouched)
{
    // The base table, good by itself: S1 is 1/2 at L and 3/3 at M, S2 is 1/1 and 3/4. Most cases
    // add a second table that disagrees with it or lacks something.
    const std::string genotypes = "sample,La,Lb,Ma,Mb\nS1,1,2,3,3\nS2,1,1,3,4\n";
    struct table_case {
        file_set files;
        std::vector<std::string> arguments;
        const char *message;
    };
    // Where a genotype is given twice in r.csv, the second row has its alleles the other way
    // round, 1,2 after 2,1, so the check must go by sample and locus and not by equal text.
    const table_case cases[] = {
        {{{"g.csv", genotypes + "S1,1,2,,\n"}}, {},
         "g.csv, line 2: sample S1 is given more than once at locus L; a genotypes table has one row per sample."},
        {{{"g.csv", "sample,La,Lb\nS1,1,152/160\n"}}, {},
         "g.csv, line 2, column \"Lb\": \"152/160\" is neither an allele nor a missing-data code"},
        {{{"g.csv", genotypes}, {"e.csv", "locus,r1_estimate\nL,0.9\n"}}, {"--estimates", "e.csv"},
         "e.csv: no column \"r2_estimate\"; the table of ortavin_pilot --csv has it."},
        {{{"g.csv", genotypes}, {"e.csv", "locus,r1_estimate,r2_estimate\nL,0.9,0.95\n"}}, {"--estimates", "e.csv"},
         "e.csv: no row of locus M, which the genotypes have."},
        {{{"g.csv", genotypes}, {"e.csv", "locus,r1_estimate,r2_estimate\nL,0.9,1.5\nM,1,1\n"}},
         {"--estimates", "e.csv"}, "e.csv, line 2: column \"r2_estimate\": \"1.5\" is not a probability."},
        {{{"g.csv", genotypes}, {"r.csv", "sample,locus,allele1,allele2,posterior\nS2,M,3,5,0.9\n"}},
         {"--reliability", "r.csv"}, "r.csv, line 2: sample S2 at locus M is 3/5 here but 3/4 in g.csv."},
        {{{"g.csv", genotypes}, {"r.csv", "sample,locus,allele1,allele2,posterior\nS1,L,2,1,0.9\nS1,L,1,2,0.8\n"}},
         {"--reliability", "r.csv"}, "r.csv, line 3: the genotype of sample S1 at locus L is given twice."},
        {{{"g.csv", genotypes}, {"r.csv", "sample,locus,allele1,allele2\n"}}, {"--reliability", "r.csv"},
         "r.csv: no column \"posterior\"; the table of ortavin_call --csv has it."},
    };
    for (const table_case &c : cases) {
        SCOPED_TRACE(c.message);
        file_set files = c.files;
        // A results file from an earlier run is put in place first, so the test can tell whether
        // the program overwrote it before finding the error.
        files["output.txt"] = "kept\n";
        std::vector<std::string> arguments = c.arguments;
        // Asking for s.csv gives the program an output it could wrongly create; the genotypes file
        // comes last, after the case's own options.
        arguments.insert(arguments.end(), {"--csv", "s.csv", "g.csv"});
        program_run run = run_match(arguments, files);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_EQ(run.console, "");
        EXPECT_EQ(run.results, "kept\n");
        // count looks for the name without adding it, which operator[] on a map would do.
        EXPECT_EQ(run.files.count("s.csv"), 0u);
    }
}

} // namespace
