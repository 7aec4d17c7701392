// ortavin_call end to end: the worked example of docs/ (a small study typed so
// far, each locus by a plan, the posteriors from the pilot's table), every
// file it writes byte for byte; the Genepop file read back by R's adegenet;
// usage errors and bad input leaving the files alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <string>
#include <vector>

#include "tests/example_pilot_table.h"
#include "tests/program_run.h"
#include "tests/scratch_directory.h"

namespace {

program_run run_call(const std::vector<std::string> &arguments, const file_set &files = {})
{
    return run_with_files(ORTAVIN_CALL_PATH, arguments, files);
}

std::string fixture(const std::string &name)
{
    return file_bytes(std::string(ORTAVIN_CALL_FIXTURES) + "/" + name);
}

std::string example_study()
{
    return file_bytes(std::string(ORTAVIN_DOCS) + "/call_example.csv");
}


program_run example_run()
{
    return run_call({"--ms", "3", "--ns", "6", "--estimates", "pilot_table.csv", "--min-loci", "2", "--batch", "2",
                     "--csv", "calls.csv", "--next", "next.csv", "--genepop", "study.gen", "--genalex",
                     "study_genalex.csv", "--genotypes", "genotypes.csv", "call_example.csv"},
                    {{"call_example.csv", example_study()}, {"pilot_table.csv", example_estimates()}});
}

TEST(Call, WorkedExampleOfTheDocs)
{
    program_run run = example_run();
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console, fixture("example_report.txt"));
    EXPECT_EQ(run.results, run.console);
    for (const char *file : {"calls.csv", "next.csv", "study.gen", "study_genalex.csv", "genotypes.csv"})
        EXPECT_EQ(run.files[file], fixture(file)) << file;
}

// R's adegenet reads the Genepop file as the genotypes the genotypes table
// gives; where R or adegenet is not installed the test says so and is skipped.
// The output of Rscript (this machine's, whatever the programs under test
// are) running script in folder; its status in status, its messages (that
// adegenet leaves out the samples without a genotype, say) in r_errors.txt.
std::string run_r(const std::filesystem::path &folder, const std::string &script, int &status)
{
    std::ofstream(folder / "script.R", std::ios::binary) << script;
    const std::string command = "cd '" + folder.string() + "' && '" + ORTAVIN_RSCRIPT + "' script.R > r_output.txt 2> r_errors.txt";
    const int code = std::system(command.c_str());
    status = code == -1 || !WIFEXITED(code) ? -1 : WEXITSTATUS(code);
    return file_bytes((folder / "r_output.txt").string());
}

// R's adegenet reads the Genepop file as the genotypes the genotypes table
// gives; where R or adegenet is not installed the test says so and is skipped.
TEST(Call, GenepopFileReadByAdegenet)
{
    if (std::string(ORTAVIN_RSCRIPT).empty())
        GTEST_SKIP() << "Rscript is not installed";
    scratch_directory folder;
    int status = 0;
    const std::string probe =
        run_r(folder.path, "quit(status = if (requireNamespace('adegenet', quietly = TRUE)) 0 else 3)", status);
    if (status == 3)
        GTEST_SKIP() << "R's adegenet is not installed (r-cran-adegenet)";
    ASSERT_EQ(status, 0) << probe;
    program_run run = example_run();
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ofstream(folder.path / "study.gen", std::ios::binary) << run.files["study.gen"];
    std::ofstream(folder.path / "genotypes.csv", std::ios::binary) << run.files["genotypes.csv"];
    // Each sample's genotypes from the genotypes table as three-digit codes,
    // and as adegenet has them, "allele/allele" (in order) or NA, one line per
    // sample.
    const std::string script =
        "suppressMessages(library(adegenet))\n"
        "g <- read.genepop('study.gen', ncode = 3L, quiet = TRUE)\n"
        "d <- genind2df(g, sep = '/', usepop = FALSE)\n"
        "t <- read.csv('genotypes.csv', colClasses = 'character')\n"
        "for (i in seq_len(nrow(t))) {\n"
        "  ours <- character(0); theirs <- character(0)\n"
        "  for (l in locNames(g)) {\n"
        "    a <- t[i, paste0(l, 'a')]; b <- t[i, paste0(l, 'b')]\n"
        "    ours <- c(ours, if (is.na(a)) 'NA' else paste(sprintf('%03d', as.integer(c(a, b))), collapse = '/'))\n"
        "    v <- d[t$sample[i], l]\n"
        "    theirs <- c(theirs, if (is.na(v)) 'NA' else paste(sort(strsplit(v, '/')[[1]]), collapse = '/'))\n"
        "  }\n"
        "  cat(t$sample[i], paste(ours, collapse = ' '), '|', paste(theirs, collapse = ' '), '\\n')\n"
        "}\n";
    const std::string output = run_r(folder.path, script, status);
    ASSERT_EQ(status, 0) << output << file_bytes((folder.path / "r_errors.txt").string());
    const std::vector<std::string> lines = split(output, '\n');
    ASSERT_EQ(lines.size(), 6u) << output;
    for (const std::string &line : lines) {
        const std::size_t bar = line.find(" | ");
        ASSERT_NE(bar, std::string::npos) << line;
        const std::string ours = line.substr(line.find(' ') + 1, bar - line.find(' ') - 1);
        std::string theirs = line.substr(bar + 3);
        theirs.erase(theirs.find_last_not_of(' ') + 1);
        EXPECT_EQ(ours, theirs) << line;
    }
}

// The genotypes table is a wide table that the pilot takes as its reference:
// the same genotypes, sample-locus by sample-locus.
TEST(Call, GenotypesTableIsThePilotsReference)
{
    const std::string study = "sample,locus,replicate,allele1,allele2\n"
                              "S1,A,1,100,102\nS1,A,2,100,102\nS1,B,1,7,\nS1,B,2,7,\n"
                              "S2,A,1,104,\nS2,A,2,104,\nS2,B,1,7,9\nS2,B,2,9,\nS2,B,3,7,9\n";
    program_run call = run_call({"--ms", "2", "--ns", "3", "--genotypes", "g.csv", "s.csv"}, {{"s.csv", study}});
    ASSERT_EQ(call.status, 0) << call.errors;
    EXPECT_EQ(call.files["g.csv"], "sample,Aa,Ab,Ba,Bb\nS1,100,102,7,7\nS2,104,104,7,9\n");
    program_run pilot = run_with_files(ORTAVIN_PILOT_PATH, {"--reference", "g.csv", "--genotypes", "checked.csv", "s.csv"},
                                       {{"s.csv", study}, {"g.csv", call.files["g.csv"]}});
    ASSERT_EQ(pilot.status, 0) << pilot.errors;
    EXPECT_EQ(pilot.files["checked.csv"], "sample,locus,allele1,allele2,replicates,amplified,agreeing,status,reason,probability\n"
                                          "S1,A,100,102,2,2,2,reference,NA,NA\n"
                                          "S1,B,7,7,2,2,2,reference,NA,NA\n"
                                          "S2,A,104,104,2,2,2,reference,NA,NA\n"
                                          "S2,B,7,9,3,3,2,reference,NA,NA\n");
}

// A plan gives each locus its ms and ns, and the PCRs it expects per sample.
TEST(Call, PlanGivesEachLocusItsOwnRule)
{
    program_run run = run_call({"--plan", "plan.csv", "--next", "next.csv", "s.csv"},
                               {{"s.csv", example_study()},
                                {"plan.csv", "locus,ms,ns,expected_pcrs\nMa01,2,4,3.5\nMa07,3,6,5.25\nMa12,3,5,4\n"
                                             "all,NA,NA,12.75\n"}});
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char *line : {"Plan: the ms and ns of each locus from plan.csv\n", "\nMa01\t2\t4\t", "\nMa07\t3\t6\t",
                             "\nMa12\t3\t5\t",
                             "; the plan expects 12.75000 per sample, 76.50000 for the study's 6 samples\n"})
        EXPECT_NE(run.console.find(line), std::string::npos) << line;
    // F04 at Ma01, nothing amplified: min(ms, ns - ms + 1, ns) = 2 at (2, 4).
    EXPECT_NE(run.files["next.csv"].find("\nF04,Ma01,2\n"), std::string::npos) << run.files["next.csv"];
}

// The figure: a PNG and nothing else beside the results; in a build without
// figures, a usage error.
TEST(Call, DrawsEachLocusAndThePosteriors)
{
    program_run run = run_call({"--ms", "3", "--ns", "6", "--plot", "calls.png", "s.csv"}, {{"s.csv", example_study()}});
#ifdef ORTAVIN_TEST_PNG_FIGURES
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.files["calls.png"].substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(run.files.size(), 3u); // s.csv, output.txt and calls.png: no partial file left
#else
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("ortavin_call: --plot: "), std::string::npos) << run.errors;
    EXPECT_EQ(run.files.size(), 1u);
#endif
}

TEST(Call, UsageErrorsTouchNothing)
{
    struct usage_case {
        std::vector<std::string> arguments;
        const char *message;
    };
    const usage_case cases[] = {
        {{"s.csv"}, "give --plan, or --ms and --ns"},
        {{"--ms", "3", "s.csv"}, "give --plan, or --ms and --ns"},
        {{"--plan", "p.csv", "--ms", "3", "s.csv"}, "give --plan, or --ms and --ns"},
        {{"--ms", "4", "--ns", "3", "s.csv"}, "--ms should not exceed --ns"},
        {{"--ms", "0", "--ns", "3", "s.csv"}, "--ms: \"0\" should be a whole number from 1 to 30"},
        {{"--ms", "3", "--ns", "31", "s.csv"}, "--ns: \"31\" should be a whole number from 1 to 30"},
        {{"--ms", "3", "--ns", "6", "--batch", "x", "s.csv"}, "--batch: \"x\" should be a whole number from 1 to 30"},
        {{"--ms", "3", "--ns", "6", "--columns", "colour=x", "s.csv"}, "--columns: "},
        {{"--ms", "3", "--ns", "6", "--csv", "s.csv", "s.csv"}, "--csv and REPLICATES name the same file."},
        {{"--ms", "3", "--ns", "6", "--next", "n.csv", "--genotypes", "n.csv", "s.csv"},
         "--next and --genotypes name the same file."},
        {{"--ms", "3", "--ns", "6", "--plot", "f.txt", "s.csv"}, "--plot: 'f.txt' should end in .png, .svg or .pdf."},
        {{"--ms", "3", "--ns", "6"}, "REPLICATES is required"},
    };
    for (const usage_case &c : cases) {
        SCOPED_TRACE(c.message);
        program_run run = run_call(c.arguments, {{"s.csv", example_study()}});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find(std::string("ortavin_call: ") + c.message), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("Run 'ortavin_call --help' for usage."), std::string::npos);
        EXPECT_EQ(run.console, "");
        EXPECT_EQ(run.files.size(), 1u);
    }
}

TEST(Call, BadInputIsRefusedBeforeAnyFileIsTouched)
{
    const std::string study = "sample,locus,replicate,allele1,allele2\nS1,A,1,100,102\nS1,B,1,7,\n";
    struct input_case {
        std::vector<std::string> arguments;
        file_set files;
        const char *message;
    };
    const input_case cases[] = {
        {{"--ms", "3", "--ns", "6", "s.csv"},
         {{"s.csv", "sample,locus,replicate,allele1,allele2\nS1,A,1,100,102\nS1,A,1,100,\n"}},
         "s.csv, line 3: replicate 1 of sample S1 at locus A is listed twice."},
        {{"--plan", "p.csv", "s.csv"}, {{"s.csv", study}, {"p.csv", "locus,ms,ns\nA,3,6\n"}}, "p.csv: no plan for locus B."},
        {{"--plan", "p.csv", "s.csv"}, {{"s.csv", study}, {"p.csv", "locus,m,n\nA,3,6\n"}},
         "p.csv: no column \"ms\"; the table of ortavin_plan --csv has it."},
        {{"--plan", "p.csv", "s.csv"}, {{"s.csv", study}, {"p.csv", "locus,ms,ns\nA,3,6\nB,7,6\n"}},
         "p.csv, line 3: locus B: ms is greater than ns."},
        {{"--plan", "p.csv", "s.csv"}, {{"s.csv", study}, {"p.csv", "locus,ms,ns\nA,3,NA\nB,3,6\n"}},
         "p.csv, line 2: column \"ns\": \"NA\" is not a whole number from 1 to 30."},
        {{"--ms", "3", "--ns", "6", "--estimates", "e.csv", "s.csv"},
         {{"s.csv", study}, {"e.csv", "locus,r1_estimate,r2_estimate\nall,0.9,1.2\n"}},
         "e.csv, line 2: column \"r2_estimate\": \"1.2\" is not a probability."},
        {{"--ms", "3", "--ns", "6", "--population", "site", "s.csv"}, {{"s.csv", study}},
         "s.csv, line 1: no column \"site\" for --population."},
    };
    for (const input_case &c : cases) {
        SCOPED_TRACE(c.message);
        file_set files = c.files;
        files["output.txt"] = "kept\n";
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), {"--csv", "calls.csv", "--next", "next.csv"});
        program_run run = run_call(arguments, files);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, said_by(ORTAVIN_CALL_PATH, std::string(c.message) + "\n"));
        EXPECT_EQ(run.results, "kept\n");
        EXPECT_EQ(run.files.count("calls.csv") + run.files.count("next.csv"), 0u);
    }
}

} // namespace
