// Figure formats by extension, and the word of a build that has no figures.
#include "figures/figure_format.h"

#include <cctype>
#include <cstddef>

// What a user of the build can do instead: on Windows, where the figures'
// libraries are not built, the web page and R draw the same figures.
#ifdef _WIN32
const char *const NO_FIGURES_MESSAGE =
    "This Windows build draws no figures: open ortavin.html (the web page) to draw them, or save the rows "
    "with --csv FILE and plot them in R or Excel.";
#else
const char *const NO_FIGURES_MESSAGE =
    "This build has no figures: install libplplot-dev and plplot-driver-cairo, then rebuild.";
#endif

// Windows has PLplot's own SVG driver alone: cairo, which makes its PNG and
// PDF, is not built there.
const char *const WINDOWS_SVG_ONLY_MESSAGE =
    "This Windows build draws figures as SVG only: name the file NAME.svg, or open ortavin.html (the web page, "
    "beside the programs) to save a PNG.";

bool figure_format_drawn(figure_format format)
{
#ifdef _WIN32
    return format == figure_format::svg;
#else
    return format != figure_format::none;
#endif
}

figure_format figure_format_of(const std::string &path)
{
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return figure_format::none;
    std::string extension;
    for (std::size_t i = dot + 1; i < path.size(); i++)
        extension += char(std::tolower(static_cast<unsigned char>(path[i])));
    if (extension == "png")
        return figure_format::png;
    if (extension == "svg")
        return figure_format::svg;
    if (extension == "pdf")
        return figure_format::pdf;
    return figure_format::none;
}

bool figures_available()
{
#ifdef ORTAVIN_HAS_FIGURES
    return true;
#else
    return false;
#endif
}
