// Both programs run from their command lines: usage errors, --help and
// --version, one run from arguments against the report the dialogue saves, the
// results file named by -o, the CSV tables and the figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/calculator_texts.h"
#include "tests/program_run.h"
#include "tests/scan_texts.h"
#ifdef ORTAVIN_TEST_PNG_FIGURES
#include "tests/decoded_png.h"
#endif

namespace {

using arguments = std::vector<std::string>;

// The text each test with the default preparation puts in output.txt beforehand. A run that
// rewrites, extends or removes the file no longer matches it.
const std::string KEPT = "an earlier report\n";

// A directory that already holds an output.txt, to see that a run leaves it alone.
void earlier_results(const std::string &directory)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any program can look at it.
    std::ofstream(directory + "/output.txt") << KEPT;
}

// Runs a program with arguments, by default in a directory that holds an earlier output.txt.
// Callers that compare results or count files pass {} instead, an empty function, so that whatever
// is found afterwards came from the run itself.
program_run run_with(const std::string &binary, const arguments &list, const std::string &input = "",
                     const std::function<void(const std::string &)> &prepare = earlier_results)
{
    return run_program(binary, input, prepare, 30, {}, 0, list);
}

// The run left the directory as earlier_results made it.
void expect_nothing_touched(const program_run &run, const std::string &context)
{
    // The whole map is compared, so a stray extra file fails the check just as a changed or
    // missing output.txt does.
    EXPECT_EQ(run.files, (std::map<std::string, std::string>{{"output.txt", KEPT}})) << context;
}

// The arguments as one line for failure messages. A space follows each argument, the last too, so
// an empty argument shows only as a doubled space.
std::string joined(const arguments &list)
{
    std::string text;
    for (const std::string &argument : list)
        text += argument + " ";
    return text;
}

// A command line that cannot be understood ends with status 2, its reason and the usage hint on
// the error stream, and nothing on the console. Both texts are compared whole, so an additional
// warning line fails as well.
TEST(CommandLine, UsageErrors)
{
    const std::string calculator_usage = "Run 'ortavin --help' for usage.\n";
    const std::string scan_usage = "Run 'ortavin_scan --help' for usage.\n";
    // Here what holds only the reason; the loop puts the program's name before it and the hint
    // after it.
    struct {
        const char *binary;
        arguments list;
        std::string what;
    } const cases[] = {
        {ORTAVIN_PATH, {"--bogus"}, "The following argument was not expected: --bogus"},
        {ORTAVIN_PATH, {"-x", "2"}, "The following argument was not expected: -x"},
        {ORTAVIN_PATH, {"7"}, "there is no function '7': choose 1 to 6."},
        {ORTAVIN_PATH, {"0"}, "there is no function '0': choose 1 to 6."},
        {ORTAVIN_PATH, {"-1", "40", "50", "0.95"}, "there is no function '-1': choose 1 to 6."},
        {ORTAVIN_PATH, {"5.0", "40", "50", "0.95"}, "there is no function '5.0': choose 1 to 6."},
        {ORTAVIN_PATH, {"2", "5", "20", "1", "3", "0.9", "0.95"},
         "Function 2 takes 7 values (nmin nmax mmin mmax R1 R2 confidence), not 6."},
        {ORTAVIN_PATH, {"6", "0.8", "0.9", "2", "3", "4"}, "Function 6 takes 4 values (R1 R2 ms ns), not 5."},
        {ORTAVIN_PATH, {"1", "5", "20", "1", "3.5", "0.95"}, "mmax should be a whole number, not '3.5'."},
        {ORTAVIN_PATH, {"5", "40", "50", "nan"}, "confidence should be a number, not 'nan'."},
        {ORTAVIN_PATH, {"6", "0.9x", "0.9", "2", "3"}, "R1 should be a number, not '0.9x'."},
        {ORTAVIN_PATH, {"6", "-", "0.9", "2", "3"}, "R1 should be a number, not '-'."},
        {ORTAVIN_PATH, {"-o"}, "--output: 1 required FILE missing"},
        {ORTAVIN_PATH, {"-o", ""}, "-o/--output needs a file name."},
        {ORTAVIN_PATH, {"--csv", "t.csv"}, "--csv needs a run from arguments: give a function and its values."},
        {ORTAVIN_PATH, {"--csv", "same", "-o", "same", "5", "40", "50", "0.95"},
         "--csv and --output name the same file."},
        {ORTAVIN_SCAN_PATH, {"1", "0", "1", "0.5"}, "The scan takes 5 values (R1_max R1_min R2_max R2_min step), not 4."},
        {ORTAVIN_SCAN_PATH, {"1", "0", "1", "0.5", "step"}, "step should be a number, not 'step'."},
        {ORTAVIN_SCAN_PATH, {"--output"}, "--output: 1 required FILE missing"},
        {ORTAVIN_SCAN_PATH, {"--figure", "a.png"}, "The following argument was not expected: --figure"},
        {ORTAVIN_SCAN_PATH, {"--threads", "0", "1", "0", "1", "0.5", "0.1"}, "--threads: Value 0 not in range 1 to 1024"},
        {ORTAVIN_SCAN_PATH, {"--threads", "two"}, "--threads: Value two not in range 1 to 1024"},
        {ORTAVIN_PATH, {"--threads", "2", "5", "40", "50", "0.95"}, "The following argument was not expected: --threads"},
    };
    for (const auto &c : cases) {
        // The input 0 is what leaves the calculator's menu in the dialogues below, so a run that
        // wrongly opened the dialogue would end there, and fail on its status and console text
        // instead of waiting for more.
        program_run run = run_with(c.binary, c.list, "0\n");
        // Making one side a std::string compares the characters of the paths; two bare pointers
        // would compare addresses, which need not be equal for equal literals.
        bool scan = std::string(c.binary) == ORTAVIN_SCAN_PATH;
        std::string program = scan ? "ortavin_scan: " : "ortavin: ";
        EXPECT_EQ(run.status, 2) << joined(c.list);
        EXPECT_EQ(run.errors, program + c.what + "\n" + (scan ? scan_usage : calculator_usage)) << joined(c.list);
        EXPECT_EQ(run.console, "") << joined(c.list);
        expect_nothing_touched(run, joined(c.list));
    }
}

// Help and version succeed with status 0 and write to the console only, even beside an earlier
// results file.
TEST(CommandLine, HelpAndVersionTouchNothing)
{
    for (const char *binary : {ORTAVIN_PATH, ORTAVIN_SCAN_PATH}) {
        std::string program = std::filesystem::path(binary).stem().string(); // without .exe
        // The last list gives Function 6 just one of its four values: --help has to win over the
        // count of values, which alone would be a usage error.
        for (const arguments &list : {arguments{"--help"}, arguments{"-h"}, arguments{"6", "0.8", "--help"}}) {
            program_run run = run_with(binary, list);
            EXPECT_EQ(run.status, 0) << joined(list);
            // rfind with position 0 can only match at the very start, so this is a prefix test.
            // The texts in the loop below may stand anywhere and in any order.
            EXPECT_EQ(run.console.rfind("Usage: " + program + " [OPTIONS] ", 0), 0u) << run.console;
            for (const char *option :
                 {"--help", "--version", "--output FILE", "--csv FILE", "--plot FILE", "Terms:", "P(E2)", "Examples:"})
                EXPECT_NE(run.console.find(option), std::string::npos) << option;
            EXPECT_EQ(run.errors, "");
            expect_nothing_touched(run, joined(list));
        }
        program_run run = run_with(binary, {"--version"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.console, program + " " + ORTAVIN_VERSION + "\n");
        expect_nothing_touched(run, "--version");
    }
}

// Each run from arguments gives, on the console and in the results file, the
// very lines that the dialogue saves for the same values.
TEST(CommandLine, EveryRunFromArgumentsIsTheReportTheDialogueSaves)
{
    // dialogue_input is the menu's choice, a line of values, an empty line for the press-enter
    // pause and 0 to leave the menu. The scan has no menu, so its input is only the values and the
    // empty line.
    struct {
        const char *binary;
        arguments list;
        std::string dialogue_input;
    } const cases[] = {
        {ORTAVIN_PATH, {"1", "5", "12", "1", "4", "0.95"}, "1\n5 12 1 4 0.95\n\n0\n"},
        {ORTAVIN_PATH, {"2", "5", "20", "1", "3", "0.9", "0.95", "0.99"}, "2\n5 20 1 3 0.9 0.95 0.99\n\n0\n"},
        {ORTAVIN_PATH, {"2", "1", "3", "1", "2", "-0", "1", "0"}, "2\n1 3 1 2 -0 1 0\n\n0\n"},
        {ORTAVIN_PATH, {"3", "1", "10", "1", "2", "1"}, "3\n1 10 1 2 1\n\n0\n"},
        {ORTAVIN_PATH, {"4", "5", "20", "1", "3", "0.9", "0.95", "0.99"}, "4\n5 20 1 3 0.9 0.95 0.99\n\n0\n"},
        {ORTAVIN_PATH, {"5", "40", "50", "0.95"}, "5\n40 50 0.95\n\n0\n"},
        {ORTAVIN_PATH, {"5", "15", "31", "1e-12"}, "5\n15 31 1e-12\n\n0\n"},
        {ORTAVIN_PATH, {"6", "0.8", "0.9", "2", "3"}, "6\n0.8 0.9 2 3\n\n0\n"},
        {ORTAVIN_SCAN_PATH, {"0.9", "0.8", "0.95", "0.9", "0.05"}, "0.9 0.8 0.95 0.9 0.05\n\n"},
        {ORTAVIN_SCAN_PATH, {"0.3", "0", "0.6", "0.5", "0.1"}, "0.3 0 0.6 0.5 0.1\n\n"},
    };
    for (const auto &c : cases) {
        program_run dialogue = run_program(c.binary, c.dialogue_input);
        ASSERT_EQ(dialogue.status, 0) << c.dialogue_input;
        // Without this, a dialogue that saved nothing would agree with a run that printed nothing,
        // and the comparisons below would prove nothing.
        ASSERT_NE(dialogue.results, "") << c.dialogue_input;
        // The empty preparation leaves no earlier output.txt, so run.results can only be what this
        // run wrote.
        program_run run = run_with(c.binary, c.list, "", {});
        EXPECT_EQ(run.status, 0) << joined(c.list);
        // The console is held against the dialogue's saved results, not its console, since the
        // latter also carries the menu and prompts.
        EXPECT_EQ(run.console, dialogue.results) << joined(c.list);
        EXPECT_EQ(run.results, dialogue.results) << joined(c.list);
        EXPECT_EQ(run.errors, "") << joined(c.list);
    }
}

// A value out of range is a usage error: the accepted bounds, in the sentence
// every program gives, not the dialogue's words.
TEST(CommandLine, ValuesOutOfRangeAreUsageErrorsThatSayTheBoundsAndTouchNothing)
{
    // Unlike in UsageErrors, message is the full first line with the program's name. The ns of
    // 99999999999 is beyond a 32-bit int and must still be reported as out of range, not as
    // something other than a whole number.
    struct {
        const char *binary;
        arguments list;
        const char *message;
    } const cases[] = {
        {ORTAVIN_PATH, {"1", "5", "20", "1", "3", "0.4"}, "ortavin: confidence should lie between 0.5 and 1.\n"},
        {ORTAVIN_PATH, {"2", "0", "20", "1", "3", "0.9", "0.95", "0.99"}, "ortavin: nmin should lie between 1 and 100.\n"},
        {ORTAVIN_PATH, {"2", "5", "4", "1", "3", "0.9", "0.95", "0.99"},
         "ortavin: nmax should lie between 1 and 100, and not below nmin.\n"},
        {ORTAVIN_PATH, {"3", "5", "20", "4", "3", "0.95"}, "ortavin: mmin should lie between 1 and 30, and not above mmax.\n"},
        {ORTAVIN_PATH, {"4", "5", "20", "1", "3", "0.9", "inf", "0.99"}, "ortavin: R2 should lie between 0.5 and 1.\n"},
        {ORTAVIN_PATH, {"5", "40", "30", "0.95"}, "ortavin: n should lie between 31 and 2147483647.\n"},
        {ORTAVIN_PATH, {"5", "0", "50", "0.95"}, "ortavin: x should lie between 1 and n.\n"},
        {ORTAVIN_PATH, {"6", "-inf", "0.9", "2", "3"}, "ortavin: R1 should lie between 0 and 1.\n"},
        {ORTAVIN_PATH, {"6", "-.5", "0.9", "2", "3"}, "ortavin: R1 should lie between 0 and 1.\n"},
        {ORTAVIN_PATH, {"6", "0.8", "0.9", "21", "99999999999"}, "ortavin: ns should lie between 1 and 20, and not below ms.\n"},
        {ORTAVIN_SCAN_PATH, {"0.5", "0.6", "1", "0.5", "0.1"},
         "ortavin_scan: R1_max should lie between 0 and 1, and not below R1_min.\n"},
        {ORTAVIN_SCAN_PATH, {"1", "0", "1", "0.5", "0.2"}, "ortavin_scan: step should lie between 0.0001 and 0.1.\n"},
    };
    for (const auto &c : cases) {
        program_run run = run_with(c.binary, c.list);
        const std::string program = c.binary == std::string(ORTAVIN_PATH) ? "ortavin" : "ortavin_scan";
        EXPECT_EQ(run.status, 2) << joined(c.list);
        // The brackets make the right side a std::string first; adding the literal straight to
        // c.message would be a sum of two pointers, which does not compile.
        EXPECT_EQ(run.errors, c.message + ("Run '" + program + " --help' for usage.\n")) << joined(c.list);
        EXPECT_EQ(run.console, "") << joined(c.list);
        expect_nothing_touched(run, joined(c.list));
    }
}

// The file given by -o takes the place of output.txt, whether the values come from the dialogue or
// from arguments.
TEST(CommandLine, OutputNamesTheResultsFileInBothModes)
{
    // The numbers can be checked by hand. For the homozygote, R2 = 0.9: a third replicate is
    // needed unless the first two agree, 1 - 0.81 - 0.01 = 0.18, hence 2.18, and two or three
    // successes in three have chance 0.243 + 0.729 = 0.972. For the heterozygote, R1 = 0.8 with
    // 0.1 for the loss of either allele: 2 + (1 - 0.64 - 0.01 - 0.01) = 2.34, and 1 - 2 x 0.028 =
    // 0.944.
    const std::string report = "Simulate the expected number of replicates\n"
                               "R1 = 0.80000, R2 = 0.90000, ms = 2 and ns = 3;\n\n"
                               "For homozygote: 2.18000 PCR replicates, estimated reliability: 0.97200 \n"
                               "For heterozygote: 2.34000 PCR replicates, estimated reliability: 0.94400 \n" +
                               DASHES;
    // Only the dialogue says where the results went and waits for a key; the run from arguments
    // below must print the report alone.
    const std::string notice = "Results were saved in run1.txt\n" + PRESS_ENTER;
    // output.txt is expected with its earlier text, so a program that wrote to both files would
    // fail.
    const std::map<std::string, std::string> only_run1 = {{"output.txt", KEPT}, {"run1.txt", report}};

    program_run dialogue = run_with(ORTAVIN_PATH, {"-o", "run1.txt"}, "6\n0.8 0.9 2 3\n\n0\n");
    EXPECT_EQ(dialogue.status, 0);
    EXPECT_EQ(dialogue.console, MENU + PROMPT_6 + report + notice + MENU);
    EXPECT_EQ(dialogue.files, only_run1);

    program_run from_arguments = run_with(ORTAVIN_PATH, {"6", "0.8", "0.9", "2", "3", "--output=run1.txt"});
    EXPECT_EQ(from_arguments.status, 0);
    EXPECT_EQ(from_arguments.console, report);
    EXPECT_EQ(from_arguments.files, only_run1);

    // The row runs R1, R2, heterozygote's and homozygote's replicates, then ns before ms: 5
    // replicates at most, 3 of them needed. The same point is given with all its digits in
    // TheScanDialogueWritesACsvTableToo.
    const std::string rows = "0.90000\t0.95000\t3.29779\t3.15604\t5\t3\n";
    const std::string scan_report = scan_results("0.90000", "0.90000", "0.95000", "0.95000", "0.01000", rows);
    program_run scan_dialogue = run_with(ORTAVIN_SCAN_PATH, {"-o", "run1.txt"}, "0.9 0.9 0.95 0.95 0.01\n\n");
    EXPECT_EQ(scan_dialogue.status, 0);
    EXPECT_EQ(scan_dialogue.console, SCAN_PROMPT + scan_report + notice);
    EXPECT_EQ(scan_dialogue.files, (std::map<std::string, std::string>{{"output.txt", KEPT}, {"run1.txt", scan_report}}));

    // Between them the four runs cover the spellings of the option: -o with a separate name, the
    // name joined to -o, and --output= after the values.
    program_run scan = run_with(ORTAVIN_SCAN_PATH, {"-orun1.txt", "0.9", "0.9", "0.95", "0.95", "0.01"});
    EXPECT_EQ(scan.status, 0);
    EXPECT_EQ(scan.console, scan_report);
    EXPECT_EQ(scan.files, scan_dialogue.files);
}

// Splits text at separator. A separator at the very end adds no field, so "a\nb\n" gives two
// lines, which the size checks of the tables count on; empty text gives none. An empty field in
// the middle is kept, but an empty last one is dropped and shows up as a field too few.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    return fields;
}

// Brings a full-precision number of the CSV table to the report's form: 3.2977874999999996 becomes
// 3.29779. Text that is no number, NA for one, would come out as 0.00000, so callers have to deal
// with NA first.
std::string five_decimals(const std::string &csv_number)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.5lf", std::strtod(csv_number.c_str(), nullptr));
    return text;
}

// The numbers of the report's lines of results: the fields of its tab-separated
// rows, or the limits of Function 5, or the sums of Function 6, in report order.
std::vector<std::vector<std::string>> report_numbers(const std::string &report)
{
    std::vector<std::vector<std::string>> rows;
    // Tabs may occur before the table too, so tabbed lines count as rows only once the line of
    // column names has gone by.
    bool after_columns = false;
    for (const std::string &line : split(report, '\n')) {
        // The width 63 in the formats below leaves room for the closing null. A %*s is read but
        // neither stored nor counted, so the results 1 and 2 are the numbers of values really
        // taken: "For homozygote: 2.18000 PCR replicates, estimated reliability: 0.97200" gives
        // 2.18000 and 0.97200.
        char value[64], other[64];
        if (after_columns && line.find('\t') != std::string::npos && line[0] != 'R')
            rows.push_back(split(line, '\t'));
        else if (std::sscanf(line.c_str(), "By %*s method: [%63[^,]", value) == 1)
            rows.push_back({value});
        else if (std::sscanf(line.c_str(), "For %*s %63s PCR replicates, estimated reliability: %63s", value, other) == 2)
            rows.push_back({value, other});
        // Set after the line has been sorted, so that the first line of column names is not itself
        // taken for a row.
        after_columns = after_columns || line.rfind("m\tn\t", 0) == 0 || line.rfind("R1\tR2\t", 0) == 0;
    }
    return rows;
}

// Each number of a report is looked up in the CSV row for the same result and compared at the
// report's precision, or expected to be NA where the report says there is no result.
TEST(CommandLine, CsvTablesHoldTheReportsNumbers)
{
    // For Function 2 a report row is m, n and two probabilities, while the CSV row begins with r1,
    // r2 and confidence, hence columns 3 to 6. The scan's two reliabilities are not in its report,
    // so nothing maps to them and only their header is checked.
    struct {
        const char *binary;
        arguments list;
        std::string header;
        std::vector<int> report_columns; // the CSV column of each number of a report row
        std::vector<int> na_columns;     // the columns that are NA where a report number says there is none
        bool one_row = false;            // the CSV row holds every number of the report
    } const cases[] = {
        {ORTAVIN_PATH, {"1", "5", "8", "1", "3", "0.95"}, "confidence,m,n,r1_threshold,r2_threshold", {1, 2, 3, 4}, {}},
        {ORTAVIN_PATH, {"3", "1", "10", "1", "1", "0.95"}, "confidence,m,n,r1_threshold,r2_threshold", {1, 2, 3, 4}, {}},
        {ORTAVIN_PATH, {"2", "5", "20", "1", "3", "0.9", "0.95", "0.99"}, "r1,r2,confidence,m,n,p_e1,p_e2", {3, 4, 5, 6}, {}},
        {ORTAVIN_PATH, {"4", "5", "20", "1", "3", "0.9", "0.95", "0.99"}, "r1,r2,confidence,m,n,p_e1,p_e2", {3, 4, 5, 6}, {}},
        {ORTAVIN_PATH, {"5", "40", "50", "0.95"}, "x,n,confidence,method,lower_limit", {4}, {4}},
        {ORTAVIN_PATH, {"5", "10", "40", "1"}, "x,n,confidence,method,lower_limit", {4}, {4}},
        {ORTAVIN_PATH, {"5", "15", "31", "1e-12"}, "x,n,confidence,method,lower_limit", {4}, {4}},
        {ORTAVIN_PATH, {"5", "15", "31", "0"}, "x,n,confidence,method,lower_limit", {4}, {4}},
        {ORTAVIN_PATH, {"6", "0.8", "0.9", "2", "3"},
         "r1,r2,ms,ns,hom_expected_replicates,hom_reliability,het_expected_replicates,het_reliability", {4, 5, 6, 7},
         {}, true},
        {ORTAVIN_SCAN_PATH, {"0.5", "0.3", "0.99", "0.5", "0.1"},
         "r1,r2,het_expected_replicates,hom_expected_replicates,ns,ms,het_reliability,hom_reliability",
         {0, 1, 2, 3, 4, 5}, {2, 3, 4, 5}},
    };
    // Counted over all the cases, so that the test fails if the examples stop producing results
    // that are NA.
    int na_rows = 0;
    for (const auto &c : cases) {
        arguments list = c.list;
        list.insert(list.begin(), {"--csv", "table.csv"});
        program_run run = run_with(c.binary, list, "", {});
        ASSERT_EQ(run.status, 0) << joined(list);
        std::vector<std::string> lines = split(run.files["table.csv"], '\n');
        ASSERT_FALSE(lines.empty()) << joined(list);
        EXPECT_EQ(lines[0], c.header);
        std::vector<std::vector<std::string>> report = report_numbers(run.results);
        // The homozygote's line comes first in the report and its columns come first in the table,
        // so the four numbers in report order match columns 4 to 7.
        if (c.one_row) // Function 6 reports its two genotypes on two lines
            report = {{report[0][0], report[0][1], report[1][0], report[1][1]}};
        // One line more than the report's rows, for the header. It has to be a fatal check because
        // the loop indexes lines by row + 1.
        ASSERT_EQ(lines.size(), report.size() + 1) << joined(list);
        for (std::size_t row = 0; row < report.size(); row++) {
            std::vector<std::string> fields = split(lines[row + 1], ',');
            ASSERT_EQ(fields.size(), split(c.header, ',').size()) << lines[row + 1];
            // The report has no result where a scan row ends in 31 as its ms, or where a limit of
            // Function 5 is nan.
            bool none = report[row].back() == "31" || report[row][0] == "nan";
            for (std::size_t k = 0; k < report[row].size(); k++) {
                const std::string &field = fields[std::size_t(c.report_columns[k])];
                // In a scan row without a result only the replicates, ns and ms turn to NA; r1 and
                // r2 must still give the grid point.
                bool na_column = std::find(c.na_columns.begin(), c.na_columns.end(), c.report_columns[k]) != c.na_columns.end();
                // NA comes first, since five_decimals would make a number of it. Then a point or
                // an exponent on either side marks a real number: 1 in the table against 1.00000
                // in the report is compared at five decimals, while whole numbers such as m are
                // compared as they stand.
                if (none && na_column)
                    EXPECT_EQ(field, "NA") << lines[row + 1];
                else if (field.find('.') != std::string::npos || field.find('e') != std::string::npos ||
                         report[row][k].find('.') != std::string::npos)
                    EXPECT_EQ(five_decimals(field), report[row][k]) << lines[row + 1];
                else
                    EXPECT_EQ(field, report[row][k]) << lines[row + 1];
            }
            na_rows += none;
        }
    }
    EXPECT_GE(na_rows, 4); // the scan's 31 31 rows, the second-order limit at confidence 0
}

// The command line is right but the folder does not exist, so the status is 1 and not 2. The empty
// console shows that the table is tried before the report is printed.
TEST(CommandLine, ATableThatCannotBeWrittenLeavesTheResultsFileAsItWas)
{
    program_run run = run_with(ORTAVIN_PATH, {"--csv", "missing/table.csv", "5", "40", "50", "0.95"});
    EXPECT_EQ(run.status, 1);
    // Only the beginning is compared, as the words after the colon are the system's reason.
    EXPECT_EQ(run.errors.rfind("ortavin: Cannot write missing/table.csv: ", 0), 0u) << run.errors;
    EXPECT_EQ(run.console, "");
    expect_nothing_touched(run, "missing directory");
}

TEST(CommandLine, TheScanDialogueWritesACsvTableToo)
{
    // At R2 = 0.95 the chance of at most 2 successes in 5 is 0.001158125. The homozygote's
    // reliability is 1 less that, 0.998841875, and the heterozygote's 1 less twice that,
    // 0.99768375, up to rounding. The expected text holds the doubles to their last digits, so
    // even adding the same terms in another order can change it.
    program_run run = run_with(ORTAVIN_SCAN_PATH, {"--csv", "grid.csv"}, "0.9 0.9 0.95 0.95 0.01\n\n", {});
    EXPECT_EQ(run.status, 0);
    // The multiple-step reliabilities are Function 6's at the same point and approach.
    EXPECT_EQ(run.files["grid.csv"],
              "r1,r2,het_expected_replicates,hom_expected_replicates,ns,ms,het_reliability,hom_reliability\n"
              "0.9,0.95,3.2977874999999996,3.1560375,5,3,0.9976837500000009,0.998841875\n");
}

// The grid's coordinates in the CSV file are the values the report prints, so
// that an equality filter on a printed R1 or R2 finds its rows: the repeated
// subtraction of the step (0.30000000000000004, 0.0099999999999992473) is not
// carried into the table.
TEST(CommandLine, TheScanTableHoldsTheGridAsPrinted)
{
    program_run run = run_with(ORTAVIN_SCAN_PATH, {"--csv", "grid.csv", "0.05", "0.01", "0.99", "0.96", "0.01"});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> lines = split(run.files["grid.csv"], '\n');
    std::vector<std::vector<std::string>> report = report_numbers(run.results);
    ASSERT_EQ(lines.size(), report.size() + 1);
    // Turns 0.05000 into 0.05 and 1.00000 into 1. It needs text with a decimal point, as the
    // report prints it: a whole number such as 10 would lose a zero that counts.
    auto without_trailing_zeros = [](std::string text) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    };
    std::set<std::string> r1_values;
    for (std::size_t row = 0; row < report.size(); row++) {
        std::vector<std::string> fields = split(lines[row + 1], ',');
        // The field is compared as text, not through five_decimals, which would round
        // 0.0099999999999992473 to 0.01000 and hide the very error looked for.
        EXPECT_EQ(fields[0], without_trailing_zeros(report[row][0])) << lines[row + 1];
        EXPECT_EQ(fields[1], without_trailing_zeros(report[row][1])) << lines[row + 1];
        r1_values.insert(fields[0]);
    }
    // The rows above are only compared with the report; this also catches an R1 missing from both,
    // such as a last 0.01 lost to accumulated rounding.
    EXPECT_EQ(r1_values, (std::set<std::string>{"0.05", "0.04", "0.03", "0.02", "0.01"}));
}

// A figure that cannot be drawn is refused before any file is touched: the
// results file, the CSV table and the figure itself. A build without figures
// refuses every figure that the command line lets through.
TEST(CommandLine, RefusedFiguresTouchNothing)
{
    // Values that are valid by themselves, so that the figure's options are the only reason for a
    // refusal.
    const arguments listing = {"2", "5", "20", "1", "3", "0.9", "0.95", "0.99"};
    const arguments scan = {"0.9", "0.8", "0.95", "0.9", "0.05"};
    // Puts options before values; options is taken by value, so the caller's list is copied and
    // the shared values stay as they are.
    auto with = [](arguments options, const arguments &values) {
        options.insert(options.end(), values.begin(), values.end());
        return options;
    };
    struct {
        const char *binary;
        arguments list;
        std::string what;
        // Where it is true, a build without figures gives its own message in place of what, which
        // is why the two cases kept for that build can leave what empty.
        bool drawable; // passes the command line, so refused by a build without figures
    } const cases[] = {
        {ORTAVIN_PATH, {"--plot", "f.svg", "--csv", "t.csv", "5", "40", "50", "0.95"},
         "Function 5 has no figure: --plot is for Functions 1 to 4 and 6.", true},
        {ORTAVIN_PATH, {"6", "0.8", "0.9", "2", "3", "--plot", "f.svg", "--plot-width", "4"},
         "--plot-width: the width should lie between 5 and 60 cm, not '4'", false},
        {ORTAVIN_PATH, {"--plot", "f.svg"}, "--plot needs a run from arguments: give Function 1, 2, 3, 4 or 6 and its values.",
         true},
        {ORTAVIN_PATH, with({"--plot", "f.txt", "--csv", "t.csv"}, listing), "--plot: 'f.txt' should end in .png, .svg or .pdf.",
         false},
        {ORTAVIN_PATH, with({"--plot", "png"}, listing), "--plot: 'png' should end in .png, .svg or .pdf.", false},
        {ORTAVIN_PATH, with({"--plot", ""}, listing), "--plot needs a file name.", false},
        {ORTAVIN_PATH, with({"--plot", "r.png", "-o", "r.png"}, listing), "--plot and --output name the same file.", false},
        {ORTAVIN_SCAN_PATH, with({"--plot", "grid.jpeg", "--csv", "grid.csv"}, scan),
         "--plot: 'grid.jpeg' should end in .png, .svg or .pdf.", false},
        {ORTAVIN_SCAN_PATH, {"--plot", "grid"}, "--plot: 'grid' should end in .png, .svg or .pdf.", false},
        {ORTAVIN_SCAN_PATH, with({"--plot", "g.pdf", "--csv", "g.pdf"}, scan), "--plot and --csv name the same file.", false},
        {ORTAVIN_SCAN_PATH, {"--plot"}, "--plot: 1 required FILE missing", false},
#ifndef ORTAVIN_HAS_FIGURES
        {ORTAVIN_SCAN_PATH, with({"--plot", "grid.png"}, scan), "", true},
        {ORTAVIN_PATH, with({"--plot", "f.pdf"}, listing), "", true},
#endif
    };
    for (const auto &c : cases) {
        // The dialogue's values too, for the runs that would otherwise ask for them.
        program_run run = run_with(c.binary, c.list, "0.9 0.8 0.95 0.9 0.05\n\n0\n");
        std::string program = std::filesystem::path(c.binary).stem().string(); // without .exe
#ifdef ORTAVIN_HAS_FIGURES
        const std::string what = c.what;
#else
        // Even Function 5 and a run without values get this message here, so the lack of figures
        // is reported before those two reasons, but after the checks of the file's name, its
        // ending and the width.
        const std::string what = c.drawable ? "--plot: " + no_figures_message() : c.what;
#endif
        const std::string refusal = program + ": " + what + "\nRun '" + program + " --help' for usage.\n";
        EXPECT_EQ(run.status, 2) << joined(c.list);
        EXPECT_EQ(run.errors, refusal) << joined(c.list);
        EXPECT_EQ(run.console, "") << joined(c.list);
        expect_nothing_touched(run, joined(c.list));
    }
}

#ifdef ORTAVIN_TEST_PNG_FIGURES

// The figure decodes as a PNG of its printed width at 300 pixels per inch, on
// a white page with more than frames and text drawn on it.
void expect_figure(const program_run &run, const std::string &name, double width_cm, const std::string &context)
{
    // A fatal check leaves only this function, which is enough to keep files.at below from
    // throwing; the calling test goes on with its next figure.
    ASSERT_EQ(run.files.count(name), 1u) << context;
    std::string path = make_test_directory() + "/" + name;
    std::ofstream(path, std::ios::binary) << run.files.at(name);
    decoded_png png = decode_png(path);
    // Removed before the decoding is checked, so a figure that fails leaves no directory behind.
    // The parent is the whole test directory, which holds as long as name has no folder in it.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(png.decoded) << context;
    // For 17 cm: 17 / 2.54 * 300 = 2007.87, so 2008 pixels; 8.5 cm gives 1004 and 12 cm gives
    // 1417.
    EXPECT_EQ(png.width, std::lround(width_cm / 2.54 * 300)) << context;
    EXPECT_GT(png.height, png.width / 4) << context;
    EXPECT_EQ(png.at(0, 0).red + png.at(0, 0).green + png.at(0, 0).blue, 3 * 255) << context;
    // Pixels with red below 200 count as ink, so light greys are left out. More than one pixel in
    // 200 has to be inked.
    long inked = 0;
    for (int y = 0; y < png.height; y++)
        for (int x = 0; x < png.width; x++)
            inked += png.at(x, y).red < 200 ? 1 : 0;
    EXPECT_GT(inked, long(png.width) * png.height / 200) << context;
}

// values may carry --plot-width, and width_cm then has to agree with it; where it is not given, 17
// cm is expected.
struct figure_run {
    const char *binary;
    arguments values;
    double width_cm;
};

// AFigureThatCannotBeWrittenIsFoundBeforeTheReport picks entries 2 and 4 by position, so a row
// added before them changes what that test runs.
const figure_run FIGURE_RUNS[] = {
    {ORTAVIN_PATH, {"1", "1", "30", "1", "10", "0.95"}, 17},
    {ORTAVIN_PATH, {"3", "5", "12", "1", "4", "0.99", "--plot-width", "8.5"}, 8.5},
    {ORTAVIN_PATH, {"2", "5", "20", "1", "3", "0.9", "0.95", "0.99"}, 17},
    {ORTAVIN_PATH, {"4", "1", "30", "1", "10", "0.9", "0.95", "0.99", "--plot-width=12"}, 12},
    {ORTAVIN_SCAN_PATH, {"0.5", "0.3", "0.99", "0.5", "0.1"}, 17},
    {ORTAVIN_PATH, {"6", "0.8", "0.9", "2", "5", "--plot-width", "8.5"}, 8.5},
};

// A run with --plot FIGURE and the same run without it, which must succeed.
struct plotted_run {
    program_run plain, plotted;
    std::string context;
    std::string binary;
};

// Runs the same values and input twice, without and with the figure. Both start without an
// output.txt, so the file counts compared later hold only what was there after each run.
plotted_run run_plotted(const char *binary, const std::string &figure, const arguments &list,
                        const std::string &input = "")
{
    plotted_run both;
    both.plain = run_with(binary, list, input, {});
    // Not a fatal check, since GoogleTest allows those only in functions that return void.
    EXPECT_EQ(both.plain.status, 0) << joined(list);
    arguments with_plot = {"--plot", figure};
    with_plot.insert(with_plot.end(), list.begin(), list.end());
    both.plotted = run_with(binary, with_plot, input, {});
    both.context = joined(with_plot) + input;
    both.binary = binary;
    return both;
}

// The same report on the console and in the results file, and the figure.
void expect_report_and_figure(const plotted_run &run, const std::string &figure, double width_cm)
{
    EXPECT_EQ(run.plotted.status, 0) << run.context;
    EXPECT_EQ(run.plotted.errors, "") << run.context;
    EXPECT_EQ(run.plotted.console, run.plain.console) << run.context;
    EXPECT_EQ(run.plotted.results, run.plain.results) << run.context;
    // Exactly one file more than the plain run: the figure, with no temporary file left beside it.
    EXPECT_EQ(run.plotted.files.size(), run.plain.files.size() + 1) << run.context;
    expect_figure(run.plotted, figure, width_cm, run.context);
}

// A figure that cannot be written is found before anything else is done:
// no report, no results file, no CSV table.
void expect_figure_refused_at_start(const plotted_run &run, const std::string &figure)
{
    EXPECT_EQ(run.plotted.status, 1) << run.context;
    EXPECT_EQ(run.plotted.errors, said_by(run.binary, "Cannot write the figure " + figure + ": No such file or directory\n"))
        << run.context;
    EXPECT_EQ(run.plotted.console, "") << run.context;
    // The directory began empty, so zero files means that neither output.txt nor the table asked
    // for by --csv was even created.
    EXPECT_EQ(run.plotted.files.size(), 0u) << run.context;
}

TEST(CommandLine, PlotDrawsTheFigureOfEachKindAfterTheSameReport)
{
    for (const figure_run &c : FIGURE_RUNS)
        expect_report_and_figure(run_plotted(c.binary, "figure.png", c.values), "figure.png", c.width_cm);
}

TEST(CommandLine, AFigureThatCannotBeWrittenIsFoundBeforeTheReport)
{
    for (const figure_run &c : {FIGURE_RUNS[2], FIGURE_RUNS[4]}) {
        // A copy, because the table of runs is constant and the --csv option is added in front.
        arguments list = c.values;
        list.insert(list.begin(), {"--csv", "table.csv"});
        expect_figure_refused_at_start(run_plotted(c.binary, "missing/figure.png", list), "missing/figure.png");
    }
}

TEST(CommandLine, TheScanDialogueDrawsItsFigure)
{
    // One line of values and the empty line for the pause. With no values among the arguments the
    // scan reads these, and the refusal below must still come with an empty console, before even
    // the prompt.
    const std::string input = "0.9 0.8 0.95 0.9 0.05\n\n";
    expect_report_and_figure(run_plotted(ORTAVIN_SCAN_PATH, "grid.png", {}, input), "grid.png", 17);
    expect_figure_refused_at_start(run_plotted(ORTAVIN_SCAN_PATH, "missing/grid.png", {}, input), "missing/grid.png");
}

#endif

} // namespace
