// The figures as files a reader opens: every kind, at a journal's double and
// single column, decodes at its printed size and is not blank, and its texts
// are at least 7 points high; the colours of known cells and of their colour
// bars; the cheapest approach outlined; the joining of cells into blocks; and
// the failures, which leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "figures/approach_figure.h"
#include "figures/call_figure.h"
#include "figures/cell_map.h"
#include "figures/figure_file.h"
#include "figures/figure_layout.h"
#include "figures/multiple_step_figure.h"
#include "figures/pilot_figure.h"
#include "figures/scan_figure.h"
#include "figures/threshold_figure.h"
#include "tests/decoded_png.h"
#include "tests/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// The two ends of the viridis map, and the grey of cells without a value.
const pixel TOP_COLOUR = {253, 231, 37};
const pixel BOTTOM_COLOUR = {68, 1, 84};
const pixel NO_VALUE_GREY = {190, 190, 190};
const pixel WHITE = {255, 255, 255};

using figure_folder = scratch_directory;

std::string file_content(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

::testing::AssertionResult near(pixel found, pixel wanted, int tolerance = 3)
{
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(found.red, wanted.red) && close(found.green, wanted.green) && close(found.blue, wanted.blue))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << found.red << ", " << found.green << ", " << found.blue
                                         << ") instead of (" << wanted.red << ", " << wanted.green << ", "
                                         << wanted.blue << ")";
}

// A scan of three R1 by two R2 values at step 0.1 whose lowest R1 reaches nothing.
// The het values run from 1 (R1 0.8, R2 0.8) to 4 (R1 0.9, R2 0.9); the hom
// values only from 2 to 3, at R1 0.8, R2 0.9 the same 3 as the het value at
// R1 0.9, R2 0.8. The largest n is at R1 0.9, R2 0.8.
scan_figure_data known_scan()
{
    scan_figure_data figure = {0.9, 0.7, 0.9, 0.8, 0.1, {}, {}, {}};
    add_scan_point(figure, 0.9, 0.9, {true, 4.0f, 2.0f, 5});
    add_scan_point(figure, 0.9, 0.8, {true, 3.0f, 2.0f, 9});
    add_scan_point(figure, 0.8, 0.9, {true, 2.0f, 3.0f, 7});
    add_scan_point(figure, 0.8, 0.8, {true, 1.0f, 2.5f, 6});
    add_scan_point(figure, 0.7, 0.9, {false, 2.0f, 1.0f, 31});
    add_scan_point(figure, 0.7, 0.8, {false, 2.0f, 1.0f, 31});
    return figure;
}

scan_figure_data one_point_scan()
{
    scan_figure_data figure = {0.9, 0.9, 0.95, 0.95, 0.01, {}, {}, {}};
    add_scan_point(figure, 0.9, 0.95, {true, 3.29779f, 3.15604f, 5});
    return figure;
}

threshold_figure_data threshold_table(std::int32_t nmin, std::int32_t nmax, std::int32_t mmin, std::int32_t mmax)
{
    threshold_figure_data figure = {nmin, nmax, mmin, mmax, 0.95, true, {}};
    for (std::int32_t m = mmin; m <= mmax; m++)
        for (std::int32_t n = std::max(m, nmin); n <= nmax; n++)
            figure.rows.push_back({m, n, 1.0 * m / (n + 1), 0.5 + 0.5 * m / (n + 1)});
    return figure;
}

// Approaches (1, 5), (1, 6) and (2, 6) at the level 0.99: the first, the
// cheapest, a quarter of the way from the level to the largest smaller
// probability, that of the last.
approach_figure_data known_listing()
{
    return {5, 6, 1, 2, 0.9, 0.95, 0.99, false, {{1, 5, 0.992, 0.995}, {1, 6, 0.996, 0.995}, {2, 6, 0.999, 0.998}}};
}

pilot_figure_data pilot_study()
{
    pilot_figure_data figure = {"Clopper-Pearson", 0.95, {"all loci", reliability_estimate{0.75, 0.7, 90},
                                                          reliability_estimate{0.98, 0.95, 120}}, {}};
    figure.loci.push_back({"Locus1", reliability_estimate{0.8, 0.7, 40}, reliability_estimate{0.97, 0.9, 50}});
    figure.loci.push_back({"a locus name of thirty letters", std::nullopt, reliability_estimate{0.99, 0.93, 70}});
    figure.loci.push_back({"Locus3", reliability_estimate{0.6, std::nullopt, 12}, std::nullopt});
    return figure;
}

multiple_step_figure_data multiple_step_run()
{
    return {2, 4, 0.5, 0.75, {{0, 0, 0.25, 0.5, 0.25}, 3.03125}, {{0, 0, 0.5, 0.25, 0.25}, 3.5625}};
}

// Two loci after up to three replicates, one with a failed sample-locus, and
// posteriors in three classes; and a study without posteriors.
call_figure_data typed_study()
{
    return {{{"Ma01", {0, 2, 3}, {4, 2, 1}, {0, 0, 0}}, {"a locus name of thirty letters", {0, 1, 2}, {4, 3, 1}, {0, 0, 1}}},
            {0.95, 0.9995, 0.9999995, 1.0},
            DEFAULT_FIGURE_WIDTH_CM};
}

call_figure_data study_without_posteriors()
{
    call_figure_data figure = typed_study();
    figure.posteriors.clear();
    return figure;
}

template <typename figure_type>
figure_type at_width(figure_type figure, double width_cm)
{
    figure.width_cm = width_cm;
    return figure;
}

// Every kind of figure: its page at a width, and the figure written at that width.
struct figure_kind {
    const char *name;
    std::function<page_points(double)> page;
    std::function<std::string(const std::string &, double)> write;
};

template <typename figure_type>
figure_kind kind_of(const char *name, figure_type (*make)(), page_layout (*layout)(const figure_type &),
                    std::string (*render)(const std::string &, const figure_type &, std::string &))
{
    return {name, [=](double width) { return layout(at_width(make(), width)).page; },
            [=](const std::string &path, double width) { return write_figure_file(path, at_width(make(), width), render); }};
}

threshold_figure_data known_thresholds()
{
    return threshold_table(5, 20, 1, 4);
}

threshold_figure_data thresholds_without_rows()
{
    return threshold_table(1, 10, 20, 30);
}

approach_figure_data listing_without_rows()
{
    approach_figure_data none = known_listing();
    none.rows.clear();
    return none;
}

const figure_kind FIGURE_KINDS[] = {
    kind_of("scan", known_scan, scan_figure_layout, render_scan_figure),
    kind_of("scan_of_one_point", one_point_scan, scan_figure_layout, render_scan_figure),
    kind_of("threshold_table", known_thresholds, threshold_figure_layout, render_threshold_figure),
    kind_of("threshold_table_without_rows", thresholds_without_rows, threshold_figure_layout,
            render_threshold_figure),
    kind_of("approach_listing", known_listing, approach_figure_layout, render_approach_figure),
    kind_of("approach_listing_without_rows", listing_without_rows, approach_figure_layout, render_approach_figure),
    kind_of("pilot_study", pilot_study, pilot_figure_layout, render_pilot_figure),
    kind_of("multiple_step", multiple_step_run, multiple_step_figure_layout, render_multiple_step_figure),
    kind_of("typed_study", typed_study, call_figure_layout, render_call_figure),
    kind_of("typed_study_without_posteriors", study_without_posteriors, call_figure_layout, render_call_figure),
};

struct figure_case {
    const figure_kind *kind;
    const char *extension;
    double width_cm;
};

std::vector<figure_case> figure_cases()
{
    std::vector<figure_case> cases;
    for (const figure_kind &kind : FIGURE_KINDS)
        for (double width : {17.0, 8.5}) {
            cases.push_back({&kind, "png", width});
            cases.push_back({&kind, "svg", width});
        }
    cases.push_back({&FIGURE_KINDS[0], "pdf", 17});
    return cases;
}

// The root element's viewBox, the number of drawn shapes and, for each font
// and size of the text (the glyphs that cairo keeps as symbols "glyphF-G"),
// the height of its tallest letter or digit standing on the baseline, from expat.
struct svg_outline {
    std::string view_box;
    int shapes = 0;
    bool at_root = true;
    std::string symbol; // the id of the symbol being read
    std::map<std::string, double> tallest_on_baseline;
};

// The height of a glyph's outline, when it stands on the baseline: y = 0 with
// up negative, or x = 0 with up towards negative x for a text that reads upwards.
void measure_glyph(svg_outline &o, const char *path)
{
    std::vector<double> xs, ys;
    std::string spaced = path; // the path's commands (letters) become spaces between its numbers
    for (char &c : spaced)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            c = ' ';
    std::istringstream numbers(spaced);
    int index = 0;
    for (double value = 0; numbers >> value; index++)
        (index % 2 == 1 ? ys : xs).push_back(value);
    std::size_t dash = o.symbol.find('-');
    if (ys.empty() || dash == std::string::npos || o.symbol.substr(dash + 1) == "0") // glyph 0: the box of no glyph
        return;
    auto standing = [](const std::vector<double> &along, double &height) {
        double low = *std::min_element(along.begin(), along.end()), high = *std::max_element(along.begin(), along.end());
        height = high - low;
        return std::fabs(high) <= 0.05 * height + 0.1;
    };
    double height = 0;
    if (standing(xs, height) || standing(ys, height)) {
        double &tallest = o.tallest_on_baseline[o.symbol.substr(0, dash)];
        tallest = std::max(tallest, height);
    }
}

svg_outline parse_svg(const std::string &text, bool &well_formed)
{
    svg_outline outline;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &outline);
    XML_SetStartElementHandler(parser, [](void *data, const XML_Char *name, const XML_Char **attributes) {
        auto *o = static_cast<svg_outline *>(data);
        std::string element = name;
        if (o->at_root && element == "svg")
            for (int i = 0; attributes[i] != nullptr; i += 2)
                if (std::string(attributes[i]) == "viewBox")
                    o->view_box = attributes[i + 1];
        o->at_root = false;
        if (element == "symbol")
            for (int i = 0; attributes[i] != nullptr; i += 2)
                if (std::string(attributes[i]) == "id")
                    o->symbol = attributes[i + 1];
        if (element == "path" && o->symbol.compare(0, 5, "glyph") == 0)
            for (int i = 0; attributes[i] != nullptr; i += 2)
                if (std::string(attributes[i]) == "d")
                    measure_glyph(*o, attributes[i + 1]);
        if (element == "path" || element == "use" || element == "rect")
            o->shapes++;
    });
    XML_SetEndElementHandler(parser, [](void *data, const XML_Char *name) {
        if (std::string(name) == "symbol")
            static_cast<svg_outline *>(data)->symbol.clear();
    });
    well_formed = XML_Parse(parser, text.data(), int(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return outline;
}

class FigureFiles : public ::testing::TestWithParam<figure_case> {};

// Capitals and digits are 0.73 of the size of the sans-serif text, letters
// with an ascender 0.76: at 7 points the tallest on the baseline is at least this high.
const double LEAST_TEXT_HEIGHT = 0.73 * 7;

TEST_P(FigureFiles, DecodeAtTheirPrintedSizeWithTextOfSevenPoints)
{
    const figure_case &c = GetParam();
    figure_folder folder;
    std::string path = (folder.path / (std::string("figure.") + c.extension)).string();
    ASSERT_EQ(c.kind->write(path, c.width_cm), "");
    EXPECT_EQ(folder.entries(), std::set<std::string>{fs::path(path).filename().string()});
    page_points page = c.kind->page(c.width_cm);
    EXPECT_NEAR(page.width, c.width_cm / 2.54 * 72, 1e-9);
    std::string content = file_content(path);
    page_size size = device_size(figure_format_of(path), page);

    if (std::string(c.extension) == "png") {
        decoded_png png = decode_png(path);
        ASSERT_TRUE(png.decoded);
        EXPECT_EQ(png.width, std::lround(c.width_cm / 2.54 * 300)) << "300 pixels per inch";
        EXPECT_EQ(png.width, size.width);
        EXPECT_EQ(png.height, size.height);
        EXPECT_TRUE(near(png.at(0, 0), WHITE)) << "the background is white";
        long inked = 0;
        for (int y = 0; y < png.height; y++)
            for (int x = 0; x < png.width; x++)
                inked += png.at(x, y).red < 200 ? 1 : 0;
        EXPECT_GT(inked, long(png.width) * png.height / 200) << "no more than frames and text";
    } else if (std::string(c.extension) == "svg") {
        bool well_formed = false;
        svg_outline outline = parse_svg(content, well_formed);
        EXPECT_TRUE(well_formed);
        EXPECT_EQ(outline.view_box, "0 0 " + std::to_string(size.width) + " " + std::to_string(size.height));
        EXPECT_GT(outline.shapes, 50);
        EXPECT_GE(outline.tallest_on_baseline.size(), 3u) << "the titles, labels and numbers";
        for (const auto &font : outline.tallest_on_baseline)
            EXPECT_GE(font.second, LEAST_TEXT_HEIGHT) << "the text of " << font.first;
    } else {
        EXPECT_EQ(content.compare(0, 5, "%PDF-"), 0);
        EXPECT_NE(content.find("/MediaBox [ 0 0 " + std::to_string(size.width) + " " + std::to_string(size.height) +
                               " ]"),
                  std::string::npos);
        EXPECT_NE(content.find("%%EOF", content.size() - 8), std::string::npos);
        EXPECT_GT(content.size(), 5000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FigureFiles, ::testing::ValuesIn(figure_cases()),
                         [](const ::testing::TestParamInfo<figure_case> &info) {
                             return std::string(info.param.kind->name) + "_" + info.param.extension + "_" +
                                    (info.param.width_cm == 17 ? "double_column" : "single_column");
                         });

// The figure drawn as a PNG in a folder of its own, decoded.
template <typename figure_type>
decoded_png drawn_png(const figure_type &figure,
                      std::string (*render)(const std::string &, const figure_type &, std::string &))
{
    figure_folder folder;
    std::string path = (folder.path / "figure.png").string();
    if (write_figure_file(path, figure, render) != "")
        return {};
    return decode_png(path);
}

// The pixel at (x, y) of a panel's window, with the window's extent.
struct panel_window {
    panel_box box;
    double x_low, x_high, y_low, y_high;
};

pixel pixel_at(const decoded_png &png, const panel_window &w, double x, double y)
{
    double across = w.box.left + (x - w.x_low) / (w.x_high - w.x_low) * (w.box.right - w.box.left);
    double up = w.box.bottom + (y - w.y_low) / (w.y_high - w.y_low) * (w.box.top - w.box.bottom);
    return png.at(int(across * png.width), int((1 - up) * png.height));
}

// The colour bar's middle, 3 pixels inside its top or its bottom; where the bar
// is a gradient, its colour there is a few steps from the end of the map.
const int BAR_END_TOLERANCE = 12;

pixel bar_end(const decoded_png &png, const panel_box &box, bool top)
{
    const double pixels_per_point = PNG_DOTS_PER_INCH / POINTS_PER_INCH;
    int across = int(box.right * png.width + (BAR_GAP_POINTS + BAR_WIDTH_POINTS / 2) * pixels_per_point);
    int down = top ? int((1 - box.top) * png.height) + 3 : int((1 - box.bottom) * png.height) - 3;
    return png.at(across, down);
}

TEST(FigureColours, BothExpectedReplicatesPanelsShareOneScale)
{
    scan_figure_data scan = known_scan();
    value_scale scale = {0, 0};
    ASSERT_TRUE(expected_replicates_scale(scan, scale));
    EXPECT_EQ(scale.low, 1);
    EXPECT_EQ(scale.high, 4);
    decoded_png png = drawn_png(scan, render_scan_figure);
    ASSERT_TRUE(png.decoded);
    std::vector<panel_box> panels = scan_figure_layout(scan).panels;
    // R1 cells 0.7 to 0.9 across, R2 cells 0.8 and 0.9 up, each 0.1 wide.
    auto cell = [&](int panel, double r1, double r2) {
        return pixel_at(png, {panels[std::size_t(panel)], 0.65, 0.95, 0.75, 0.95}, r1, r2);
    };
    enum { HET, HOM, N };
    EXPECT_TRUE(near(cell(HET, 0.9, 0.9), TOP_COLOUR));
    EXPECT_TRUE(near(cell(HET, 0.8, 0.8), BOTTOM_COLOUR));
    EXPECT_TRUE(near(cell(HOM, 0.8, 0.9), cell(HET, 0.9, 0.8), 2)) << "3 replicates in both panels";
    EXPECT_FALSE(near(cell(HOM, 0.8, 0.9), TOP_COLOUR, 30)) << "the homozygote's most is not the scale's top";
    EXPECT_TRUE(near(bar_end(png, panels[HOM], true), TOP_COLOUR, BAR_END_TOLERANCE));
    EXPECT_TRUE(near(bar_end(png, panels[HOM], false), BOTTOM_COLOUR, BAR_END_TOLERANCE));
    EXPECT_TRUE(near(cell(N, 0.9, 0.8), TOP_COLOUR)) << "n on its own scale";
    EXPECT_TRUE(near(cell(N, 0.9, 0.9), BOTTOM_COLOUR));
    EXPECT_TRUE(near(bar_end(png, panels[N], true), TOP_COLOUR, BAR_END_TOLERANCE));
    for (int panel : {HET, HOM, N})
        EXPECT_TRUE(near(cell(panel, 0.7, 0.85), NO_VALUE_GREY)) << panel;
}

TEST(FigureColours, ApproachesRunFromTheLevelAndTheCheapestIsOutlined)
{
    approach_figure_data listing = known_listing();
    ASSERT_NE(cheapest_approach(listing), nullptr);
    EXPECT_EQ(cheapest_approach(listing)->m, 1);
    EXPECT_EQ(cheapest_approach(listing)->n, 5);
    decoded_png png = drawn_png(listing, render_approach_figure);
    ASSERT_TRUE(png.decoded);
    panel_box box = approach_figure_layout(listing).panels[0];
    // n 5 and 6 across, m 1 and 2 up, one cell each.
    panel_window window = {box, 4.5, 6.5, 0.5, 2.5};
    EXPECT_TRUE(near(pixel_at(png, window, 6, 2), TOP_COLOUR));
    EXPECT_FALSE(near(pixel_at(png, window, 5, 1), BOTTOM_COLOUR, 30)) << "the bottom colour is the level's";
    EXPECT_TRUE(near(pixel_at(png, window, 5, 2), WHITE)) << "an approach not listed stays blank";
    EXPECT_TRUE(near(bar_end(png, box, true), TOP_COLOUR, BAR_END_TOLERANCE));
    EXPECT_TRUE(near(bar_end(png, box, false), BOTTOM_COLOUR, BAR_END_TOLERANCE));
    const pixel BLACK = {0, 0, 0};
    EXPECT_TRUE(near(pixel_at(png, window, 5, 1.5), BLACK, 40)) << "the cheapest cell's top edge";
    EXPECT_TRUE(near(pixel_at(png, window, 5.5, 1), BLACK, 40)) << "the cheapest cell's right edge";
    EXPECT_FALSE(near(pixel_at(png, window, 6, 1.5), BLACK, 40)) << "between two cells that are not the cheapest";
}

TEST(FigureColours, CellsOfMAboveNAreHatchedApart)
{
    approach_figure_data listing = {1, 3, 1, 3, 0.9, 0.95, 0.99, false, {{1, 3, 0.995, 0.995}}};
    decoded_png png = drawn_png(listing, render_approach_figure);
    ASSERT_TRUE(png.decoded);
    panel_window window = {approach_figure_layout(listing).panels[0], 0.5, 3.5, 0.5, 3.5};
    auto grey_in_cell = [&](double n, double m) {
        int grey = 0;
        for (int step = -20; step <= 20; step++)
            grey += near(pixel_at(png, window, n + 0.02 * step, m), NO_VALUE_GREY, 40) ? 1 : 0;
        return grey;
    };
    EXPECT_GT(grey_in_cell(1, 3), 0) << "m = 3 above n = 1";
    EXPECT_GT(grey_in_cell(2, 3), 0) << "m = 3 above n = 2";
    EXPECT_EQ(grey_in_cell(2, 2), 0) << "m = n = 2 is an approach, not listed: blank";
    EXPECT_TRUE(near(pixel_at(png, window, 2, 2), WHITE));
}

TEST(FigureColours, ThresholdsOfR2BelowTheAcceptedRangeLieInAShade)
{
    // One m, R2 thresholds from 0.3 at n = 5 to 0.9 at n = 10: the window runs
    // from 0.3 - 0.024 to 0.9 + 0.024 up and from 4.5 to 10.5 across.
    threshold_figure_data figure = {5, 10, 1, 1, 0.95, false, {}};
    for (std::int32_t n = 5; n <= 10; n++)
        figure.rows.push_back({1, n, 0.5, 0.3 + 0.12 * (n - 5)});
    decoded_png png = drawn_png(figure, render_threshold_figure);
    ASSERT_TRUE(png.decoded);
    panel_window r2 = {threshold_figure_layout(figure).panels[1], 4.5, 10.5, 0.276, 0.924};
    const pixel SHADE = {232, 232, 232};
    EXPECT_TRUE(near(pixel_at(png, r2, 4.8, 0.47), SHADE)) << "R2 below 0.5";
    EXPECT_TRUE(near(pixel_at(png, r2, 4.8, 0.73), WHITE)) << "R2 above 0.5";
}

TEST(FigureLayout, PilotNamesAreNeverCut)
{
    // The margin at the left of the first panel holds the longest name, of 30 letters.
    for (double width : {17.0, 8.5}) {
        pilot_figure_data figure = at_width(pilot_study(), width);
        page_layout layout = pilot_figure_layout(figure);
        EXPECT_GE(layout.panels[0].left * layout.page.width, pilot_names_width(figure)) << width << " cm";
        EXPECT_GE(pilot_names_width(figure), 30 * 0.6 * NUMBER_TEXT);
        EXPECT_NEAR(layout.panels[0].right - layout.panels[0].left, layout.panels[1].right - layout.panels[1].left,
                    1e-12)
            << "one scale, one width";
    }
}

TEST(CellBlocks, CoverEveryCellOnceInItsColour)
{
    struct {
        const char *grid;
        int x_count, y_count;
        int (*colour)(int x, int y);
        std::size_t blocks; // 0: not checked
    } const cases[] = {
        {"colour rising across", 7, 5, [](int x, int) { return x * 10; }, 7},
        {"colour rising up", 7, 5, [](int, int y) { return y * 10; }, 5},
        {"one colour with a hole", 6, 4, [](int x, int y) { return x == 2 && y == 1 ? int(EMPTY_CELL) : 3; }, 0},
        {"speckled, with empty and grey cells", 9, 8,
         [](int x, int y) { return (x * 7 + y * 3) % 5 - 2; }, 0},
    };
    for (const auto &c : cases) {
        cell_grid grid;
        grid.x_count = c.x_count;
        grid.y_count = c.y_count;
        for (int x = 0; x < c.x_count; x++)
            for (int y = 0; y < c.y_count; y++)
                grid.colours.push_back(c.colour(x, y));
        std::vector<int> covered(grid.colours.size(), 0);
        std::vector<cell_block> blocks = merge_cells(grid);
        for (const cell_block &b : blocks)
            for (int x = b.x_first; x <= b.x_last; x++)
                for (int y = b.y_first; y <= b.y_last; y++) {
                    std::size_t i = std::size_t(x) * std::size_t(c.y_count) + std::size_t(y);
                    covered[i]++;
                    EXPECT_EQ(b.colour, grid.colours[i]) << c.grid << " at " << x << ", " << y;
                }
        for (std::size_t i = 0; i < covered.size(); i++)
            EXPECT_EQ(covered[i], grid.colours[i] == EMPTY_CELL ? 0 : 1) << c.grid << " cell " << i;
        if (c.blocks != 0) {
            EXPECT_EQ(blocks.size(), c.blocks) << c.grid;
        }
    }
}

TEST(FigureFailures, LeaveNothingBehind)
{
    figure_folder folder;
    fs::create_directory(folder.path / "taken.png");
    struct {
        const char *name;
        const char *reason;
    } const cases[] = {
        {"missing/figure.png", "No such file or directory"},
        {"figure.txt", "its name should end in .png, .svg or .pdf"},
        {"taken.png", "Is a directory"},
    };
    for (const auto &c : cases) {
        std::string path = (folder.path / c.name).string();
        EXPECT_EQ(write_figure_file(path, known_scan(), render_scan_figure), "Cannot write the figure " + path + ": " + c.reason);
        EXPECT_EQ(folder.entries(), std::set<std::string>{"taken.png"}) << c.name;
        EXPECT_TRUE(fs::is_empty(folder.path / "taken.png")) << c.name;
    }
}

TEST(FigureFailures, FullDiskKeepsTheEarlierFigure)
{
    figure_folder folder;
    fs::path path = folder.path / "scan.png";
    std::ofstream(path) << "the earlier figure";
    // Files may not grow past 4 kB: writes beyond fail as on a full disk.
    rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string problem = write_figure_file(path.string(), known_scan(), render_scan_figure);
    setrlimit(RLIMIT_FSIZE, &before);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(problem, "Cannot write the figure " + path.string() + ": File too large");
    EXPECT_EQ(file_content(path), "the earlier figure");
    EXPECT_EQ(folder.entries(), std::set<std::string>{"scan.png"});
}

} // namespace
