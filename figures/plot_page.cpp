// A PLplot stream of its own for every figure, drawing into memory: PLplot is
// never given a path, so it can neither fail to open one (where it would end
// the program) nor leave part of a file; figure_file.h writes the finished
// bytes. The device is looked up among the installed drivers before it is
// chosen, since PLplot asks on the console for a device it does not know.
#include "figures/plot_page.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <plplot/plplot.h>

#include "figures/colour_scale.h"
#include "figures/figure_file.h"
#include "figures/figure_format.h"

namespace {

const char *device_of(figure_format format)
{
    switch (format) {
    case figure_format::png:
        return "pngcairo";
    case figure_format::svg:
        return "svgcairo";
    case figure_format::pdf:
        return "pdfcairo";
    case figure_format::none:
        break;
    }
    return nullptr;
}

bool device_installed(const char *device)
{
    // PLplot fills arrays of the caller's, told their length.
    enum { MOST_DEVICES = 64 };
    const char *menu[MOST_DEVICES] = {};
    const char *names[MOST_DEVICES] = {};
    const char **menu_entries = menu;
    const char **device_names = names;
    int count = MOST_DEVICES;
    plgDevs(&menu_entries, &device_names, &count);
    for (int i = 0; i < count; i++)
        if (names[i] != nullptr && std::strcmp(names[i], device) == 0)
            return true;
    return false;
}

// What PLplot complained of while the current figure was drawn; PLplot's
// handler takes no context, so the complaint waits here until write_plot reads it.
std::string plplot_complaint;

void keep_complaint(const char *message)
{
    if (plplot_complaint.empty())
        plplot_complaint = message;
}

// The bytes a complete file of the format starts and ends with.
bool looks_complete(figure_format format, const std::string &bytes)
{
    auto ends_with = [&](const std::string &tail) {
        std::size_t end = bytes.find_last_not_of(" \r\n");
        return end != std::string::npos && end + 1 >= tail.size() &&
               bytes.compare(end + 1 - tail.size(), tail.size(), tail) == 0;
    };
    switch (format) {
    case figure_format::png:
        return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && ends_with(std::string("IEND\xae\x42\x60\x82"));
    case figure_format::svg:
        return bytes.find("<svg") != std::string::npos && ends_with("</svg>");
    case figure_format::pdf:
        return bytes.compare(0, 5, "%PDF-") == 0 && ends_with("%%EOF");
    case figure_format::none:
        break;
    }
    return false;
}

void set_page_colours()
{
    plscol0(BACKGROUND_COLOUR, 255, 255, 255);
    plscol0(INK_COLOUR, 0, 0, 0);
    plscol0(NO_VALUE_COLOUR, 190, 190, 190);
    plscol0(MUTED_COLOUR, 90, 90, 90);
}

// Draws the page into bytes; "" or what went wrong.
std::string draw_into(figure_format format, page_size size, const std::function<void()> &draw, std::string &bytes)
{
    char *buffer = nullptr;
    std::size_t length = 0;
    std::FILE *memory = open_memstream(&buffer, &length);
    if (memory == nullptr)
        return std::strerror(errno);

    PLINT stream = 0;
    plmkstrm(&stream);
    plsdev(device_of(format));
    plsfile(memory);
    plspage(0, 0, size.width, size.height, 0, 0);
    set_page_colours();
    plsfont(PL_FCI_SANS, PL_FCI_UPRIGHT, PL_FCI_MEDIUM);
    plplot_complaint.clear();
    plsabort(keep_complaint);
    plinit();
    set_colour_map(1);
    plcol0(INK_COLOUR);
    pladv(0);
    draw();
    // Ending the stream writes the page and closes the memory file.
    plend1();
    plsabort(nullptr);

    bytes.assign(buffer == nullptr ? "" : buffer, length);
    std::free(buffer);
    if (!plplot_complaint.empty())
        return "PLplot could not draw it (" + plplot_complaint + ")";
    if (!looks_complete(format, bytes))
        return "PLplot made no complete file";
    return "";
}

} // namespace

std::string write_plot(const std::string &path, page_size size, const std::function<void()> &draw)
{
    figure_format format = figure_format_of(path);
    if (format == figure_format::none)
        return figure_failure(path, "its name should end in .png, .svg or .pdf");
    if (!device_installed(device_of(format)))
        return figure_failure(path, std::string("PLplot has no ") + device_of(format) +
                                        " driver; install plplot-driver-cairo");
    std::string bytes;
    std::string problem = draw_into(format, size, draw, bytes);
    if (!problem.empty())
        return figure_failure(path, problem);
    return write_whole_file(path, bytes);
}

void set_text(double millimetres)
{
    plschr(millimetres, 1.0);
}
