// The figures as files a reader opens: every kind decodes at its stated size
// and is not blank; the colours of known cells and of their colour bars; the
// joining of cells into blocks; and the failures, which leave nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "figures/approach_figure.h"
#include "figures/cell_map.h"
#include "figures/figure_file.h"
#include "figures/figure_layout.h"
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
// The largest het value is at R1 0.9, R2 0.9; the largest hom value at R1 0.8,
// R2 0.8; the largest n at R1 0.9, R2 0.8.
scan_figure_data known_scan()
{
    scan_figure_data figure = {0.9, 0.7, 0.9, 0.8, 0.1, {}, {}, {}};
    add_scan_point(figure, 0.9, 0.9, {true, 4.0f, 1.0f, 5});
    add_scan_point(figure, 0.9, 0.8, {true, 3.0f, 2.0f, 9});
    add_scan_point(figure, 0.8, 0.9, {true, 2.0f, 3.0f, 7});
    add_scan_point(figure, 0.8, 0.8, {true, 1.0f, 4.0f, 6});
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

// Approaches (1, 5), (1, 6) and (2, 6), the last with the largest smaller probability.
approach_figure_data known_listing()
{
    return {5, 6, 1, 2, 0.9, 0.95, 0.99, false, {{1, 5, 0.99, 0.995}, {1, 6, 0.996, 0.995}, {2, 6, 0.999, 0.998}}};
}

pilot_figure_data pilot_study()
{
    pilot_figure_data figure = {"Clopper-Pearson", 0.95, {}};
    figure.loci.push_back({"Locus1", reliability_estimate{0.8, 0.7}, reliability_estimate{0.97, 0.9}});
    figure.loci.push_back({"Locus2", std::nullopt, reliability_estimate{0.99, 0.93}});
    figure.loci.push_back({"Locus3", reliability_estimate{0.6, 0.45}, std::nullopt});
    return figure;
}

struct figure_kind {
    const char *name;
    page_size size;
    std::function<std::string(const std::string &)> write;
};

const figure_kind FIGURE_KINDS[] = {
    {"scan", SCAN_FIGURE_SIZE, [](const std::string &p) { return write_figure_file(p, known_scan(), render_scan_figure); }},
    {"scan_of_one_point", SCAN_FIGURE_SIZE,
     [](const std::string &p) { return write_figure_file(p, one_point_scan(), render_scan_figure); }},
    {"threshold_table", THRESHOLD_FIGURE_SIZE,
     [](const std::string &p) {
         return write_figure_file(p, threshold_table(5, 20, 1, 4), render_threshold_figure);
     }},
    {"threshold_table_without_rows", THRESHOLD_FIGURE_SIZE,
     [](const std::string &p) {
         return write_figure_file(p, threshold_table(1, 10, 20, 30), render_threshold_figure);
     }},
    {"approach_listing", APPROACH_FIGURE_SIZE,
     [](const std::string &p) { return write_figure_file(p, known_listing(), render_approach_figure); }},
    {"approach_listing_without_rows", APPROACH_FIGURE_SIZE,
     [](const std::string &p) {
         approach_figure_data none = known_listing();
         none.rows.clear();
         return write_figure_file(p, none, render_approach_figure);
     }},
    {"pilot_study", pilot_figure_size(3),
     [](const std::string &p) { return write_figure_file(p, pilot_study(), render_pilot_figure); }},
};

struct figure_case {
    const figure_kind *kind;
    const char *extension;
};

std::vector<figure_case> figure_cases()
{
    std::vector<figure_case> cases;
    for (const figure_kind &kind : FIGURE_KINDS) {
        cases.push_back({&kind, "png"});
        cases.push_back({&kind, "svg"});
    }
    cases.push_back({&FIGURE_KINDS[0], "pdf"});
    return cases;
}

// The root element's viewBox and the number of drawn shapes, from expat.
struct svg_outline {
    std::string view_box;
    int shapes = 0;
    bool at_root = true;
};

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
        if (element == "path" || element == "use" || element == "rect")
            o->shapes++;
    });
    well_formed = XML_Parse(parser, text.data(), int(text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return outline;
}

class FigureFiles : public ::testing::TestWithParam<figure_case> {};

TEST_P(FigureFiles, DecodeAtTheirSizeAndAreNotBlank)
{
    const figure_case &c = GetParam();
    figure_folder folder;
    std::string path = (folder.path / (std::string("figure.") + c.extension)).string();
    ASSERT_EQ(c.kind->write(path), "");
    EXPECT_EQ(folder.entries(), std::set<std::string>{fs::path(path).filename().string()});
    page_size size = c.kind->size;
    std::string content = file_content(path);

    if (std::string(c.extension) == "png") {
        decoded_png png = decode_png(path);
        ASSERT_TRUE(png.decoded);
        EXPECT_EQ(png.width, size.width);
        EXPECT_EQ(png.height, size.height);
        EXPECT_GE(png.width, 1000);
        EXPECT_GE(png.height, 700);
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
                             return std::string(info.param.kind->name) + "_" + info.param.extension;
                         });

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
    double width = box.right - box.left;
    int across = int((box.right + (BAR_GAP + BAR_WIDTH / 2) * width) * png.width);
    int down = top ? int((1 - box.top) * png.height) + 3 : int((1 - box.bottom) * png.height) - 3;
    return png.at(across, down);
}

TEST(FigureColours, ScanCellsOfTheLargestValueCarryTheTopColour)
{
    figure_folder folder;
    std::string path = (folder.path / "scan.png").string();
    ASSERT_EQ(write_figure_file(path, known_scan(), render_scan_figure), "");
    decoded_png png = decode_png(path);
    ASSERT_TRUE(png.decoded);
    struct {
        const char *panel;
        double top_r1, top_r2, bottom_r1, bottom_r2;
    } const panels[] = {
        {"heterozygote", 0.9, 0.9, 0.8, 0.8},
        {"homozygote", 0.8, 0.8, 0.9, 0.9},
        {"cheapest approach", 0.9, 0.8, 0.9, 0.9},
    };
    for (int p = 0; p < 3; p++) {
        // R1 cells 0.7 to 0.9 across, R2 cells 0.8 and 0.9 up, each 0.1 wide.
        panel_window window = {SCAN_PANELS[p], 0.65, 0.95, 0.75, 0.95};
        EXPECT_TRUE(near(pixel_at(png, window, panels[p].top_r1, panels[p].top_r2), TOP_COLOUR)) << panels[p].panel;
        EXPECT_TRUE(near(pixel_at(png, window, panels[p].bottom_r1, panels[p].bottom_r2), BOTTOM_COLOUR))
            << panels[p].panel;
        EXPECT_TRUE(near(pixel_at(png, window, 0.7, 0.85), NO_VALUE_GREY)) << panels[p].panel;
        EXPECT_TRUE(near(bar_end(png, SCAN_PANELS[p], true), TOP_COLOUR, BAR_END_TOLERANCE))
            << panels[p].panel << " bar";
        EXPECT_TRUE(near(bar_end(png, SCAN_PANELS[p], false), BOTTOM_COLOUR, BAR_END_TOLERANCE))
            << panels[p].panel << " bar";
    }
}

TEST(FigureColours, ApproachOfTheLargestSmallerProbabilityCarriesTheTopColour)
{
    figure_folder folder;
    std::string path = (folder.path / "listing.png").string();
    ASSERT_EQ(write_figure_file(path, known_listing(), render_approach_figure), "");
    decoded_png png = decode_png(path);
    ASSERT_TRUE(png.decoded);
    // n 5 and 6 across, m 1 and 2 up, one cell each.
    panel_window window = {APPROACH_PANEL, 4.5, 6.5, 0.5, 2.5};
    EXPECT_TRUE(near(pixel_at(png, window, 6, 2), TOP_COLOUR));
    EXPECT_TRUE(near(pixel_at(png, window, 5, 1), BOTTOM_COLOUR));
    EXPECT_TRUE(near(pixel_at(png, window, 5, 2), WHITE)) << "an approach not listed stays blank";
    EXPECT_TRUE(near(bar_end(png, APPROACH_PANEL, true), TOP_COLOUR, BAR_END_TOLERANCE));
    EXPECT_TRUE(near(bar_end(png, APPROACH_PANEL, false), BOTTOM_COLOUR, BAR_END_TOLERANCE));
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
