// The format a figure path names, and what a build without figures answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "figures/figure_file.h"
#include "figures/figure_format.h"
#include "figures/scan_figure.h"

namespace {

TEST(FigureFormat, FromTheExtensionInAnyCase)
{
    // Only what follows the last dot of the file's own name counts: a.b.Pdf is a PDF, grid.png.txt
    // is nothing known, and the dot in the folder figures.png does not reach the file grid.
    struct {
        const char *path;
        figure_format format;
    } const cases[] = {
        {"grid.png", figure_format::png},       {"out/GRID.PNG", figure_format::png},
        {"table.svg", figure_format::svg},      {"a.b.Pdf", figure_format::pdf},
        {"grid.png.txt", figure_format::none},  {"grid", figure_format::none},
        {"png", figure_format::none},           {"figures.png/grid", figure_format::none},
        {"grid.jpeg", figure_format::none},     {"", figure_format::none},
    };
    for (const auto &c : cases)
        EXPECT_EQ(figure_format_of(c.path), c.format) << c.path;
}

TEST(FigureFormat, BuildWithoutFiguresRefusesAndWritesNothing)
{
    if (figures_available())
        GTEST_SKIP() << "this build draws figures";
    // The process id keeps runs that share the temporary directory from seeing each other's file.
    std::string path = ::testing::TempDir() + "no_figure_" + std::to_string(long(getpid())) + ".png";
    scan_figure_data figure = {0.9, 0.9, 0.95, 0.95, 0.1, {}, {}, {}};
    add_scan_point(figure, 0.9, 0.95, {true, 3.3f, 3.2f, 5});
    // The figure holds a valid point and the path a known extension, so the missing drawing
    // support is the only ground for refusal.
    EXPECT_EQ(write_figure_file(path, figure, render_scan_figure), NO_FIGURES_MESSAGE);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
