// The figures of the Windows programs, drawn by PLplot's own SVG driver: each
// program's --plot NAME.svg writes an SVG that expat parses whole and that
// holds the figure's title as text; a PNG or a PDF is refused as a usage
// error before anything is written.
#include <expat.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/program_run.h"

namespace {

// The root element's name, and all the text of the <text> elements, one line
// each, when the document is well-formed.
struct svg_text {
    bool well_formed = false;
    std::string root;
    std::string lines;
    // Number of open elements counted from the outermost text element inward; zero means the
    // parser is outside any text.
    int depth_in_text = 0;
};

// Runs expat over the whole document in one call, while three handlers fill the result through a
// pointer. Root and lines keep whatever was gathered before an error, so they mean little unless
// well_formed is true.
svg_text parse_svg(const std::string &document)
{
    svg_text parsed;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    // The handlers capture nothing, as expat takes plain C function pointers, so the result
    // reaches them as user data and must outlive the XML_Parse call.
    XML_SetUserData(parser, &parsed);
    XML_SetElementHandler(
        parser,
        [](void *data, const XML_Char *name, const XML_Char **) {
            auto *p = static_cast<svg_text *>(data);
            // Elements open from the outside in, so the first name seen is the root's; later ones
            // find it filled.
            if (p->root.empty())
                p->root = name;
            // Once inside a text element, children of any name are counted too, so that their end
            // tags balance. With a tspan inside a text, the depth goes 1, 2, 1, 0.
            if (std::string(name) == "text" || p->depth_in_text > 0)
                p->depth_in_text++;
        },
        [](void *data, const XML_Char *name) {
            auto *p = static_cast<svg_text *>(data);
            // The line ends only when the outermost text element closes, so a title split over
            // several tspans stays on one line and can be found whole.
            if (p->depth_in_text > 0 && --p->depth_in_text == 0 && std::string(name) == "text")
                p->lines += '\n';
        });
    XML_SetCharacterDataHandler(parser, [](void *data, const XML_Char *text, int length) {
        auto *p = static_cast<svg_text *>(data);
        // Expat may hand over one stretch of text in several calls, without a terminating zero,
        // hence the append by length.
        if (p->depth_in_text > 0)
            p->lines.append(text, std::size_t(length));
    });
    // The final 1 says that no more input follows, so a document cut short is an error as well.
    parsed.well_formed = XML_Parse(parser, document.data(), int(document.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

std::string docs_file(const char *name)
{
    return file_bytes(std::string(ORTAVIN_WINDOWS_FIGURE_DOCS) + "/" + name);
}

struct figure_case {
    const char *binary;
    // Must not be empty: the first value labels the case in failure messages.
    std::vector<std::string> values; // the arguments after --plot NAME
    file_set files;
    const char *title;
};

// The scan and calculator cases are always there; each other program joins only when the build
// defines its path.
std::vector<figure_case> figure_cases()
{
    std::vector<figure_case> cases = {
        {ORTAVIN_PATH, {"1", "1", "30", "1", "10", "0.95"}, {}, "Smallest R1 and R2 that reach the 95.00 % confidence level"},
        {ORTAVIN_PATH, {"6", "0.8", "0.9", "2", "5"}, {}, "Heterozygote"},
        {ORTAVIN_SCAN_PATH, {"0.5", "0.3", "0.99", "0.5", "0.1"}, {}, "Multiple-step method: expected replicates"},
    };
#ifdef ORTAVIN_PILOT_PATH
    cases.push_back({ORTAVIN_PILOT_PATH, {"pilot.csv"}, {{"pilot.csv", docs_file("pilot_example.csv")}},
                     "Reliabilities of all loci and per locus"});
#endif
#ifdef ORTAVIN_PLAN_PATH
    cases.push_back({ORTAVIN_PLAN_PATH,
                     {"--r1", "0.8", "--r2", "0.9", "--loci", "4", "--heterozygosity", "0.6", "--samples", "50"},
                     {},
                     "Cheapest plan against the level"});
#endif
#ifdef ORTAVIN_CALL_PATH
    cases.push_back({ORTAVIN_CALL_PATH, {"--ms", "3", "--ns", "6", "s.csv"}, {{"s.csv", docs_file("call_example.csv")}},
                     "The calls of the study by the multiple-step method"});
#endif
#ifdef ORTAVIN_MATCH_PATH
    cases.push_back({ORTAVIN_MATCH_PATH,
                     {"match_example.csv"},
                     {{"match_example.csv", docs_file("match_example.csv")},
                      {"match_example_estimates.csv", docs_file("match_example_estimates.csv")}},
                     "How well the loci tell individuals apart"});
#endif
    return cases;
}

std::vector<std::string> plotted(const std::string &figure, const std::vector<std::string> &values)
{
    std::vector<std::string> list = {"--plot", figure};
    list.insert(list.end(), values.begin(), values.end());
    return list;
}

TEST(WindowsFigures, EachProgramDrawsAnSvgWithItsTitle)
{
    for (const figure_case &c : figure_cases()) {
        const std::string context = program_name(c.binary) + " " + c.values.front();
        program_run run = run_with_files(c.binary, plotted("figure.svg", c.values), c.files);
        ASSERT_EQ(run.status, 0) << context << "\n" << run.errors;
        EXPECT_EQ(run.errors, "") << context;
        // Stops the test here if the figure is missing, since at() below would throw.
        ASSERT_EQ(run.files.count("figure.svg"), 1u) << context;
        // For a case with one input file this expects three files, so a leftover side file fails
        // it.
        EXPECT_EQ(run.files.size(), c.files.size() + 2) << context << ": the inputs, output.txt and the figure";
        svg_text svg = parse_svg(run.files.at("figure.svg"));
        EXPECT_TRUE(svg.well_formed) << context;
        EXPECT_EQ(svg.root, "svg") << context;
        EXPECT_NE(svg.lines.find(c.title), std::string::npos) << context << "\n" << svg.lines;
    }
}

TEST(WindowsFigures, PngAndPdfAreRefusedBeforeAnythingIsWritten)
{
    for (const figure_case &c : figure_cases()) {
        // The capitals in the second name check that the ending is recognised whatever its case.
        for (const char *figure : {"figure.png", "figure.PDF"}) {
            const std::string context = program_name(c.binary) + " " + figure;
            program_run run = run_with_files(c.binary, plotted(figure, c.values), c.files);
            EXPECT_EQ(run.status, 2) << context;
            EXPECT_EQ(run.errors, program_name(c.binary) + ": --plot: " + no_figures_message() + "\nRun '" +
                                      program_name(c.binary) + " --help' for usage.\n")
                << context;
            EXPECT_EQ(run.console, "") << context;
            // Equality with the inputs rules out output.txt as well as the figure, and any change
            // to an input.
            EXPECT_EQ(run.files, c.files) << context << ": nothing written";
        }
    }
}

} // namespace
