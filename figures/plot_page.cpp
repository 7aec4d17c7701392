// A PLplot stream of its own for every figure, drawing into memory: PLplot is
// never given a path, so it can neither fail to open one (where it would end
// the program) nor leave part of a file; figure_file.h writes the finished
// bytes. The device is looked up among the installed drivers before it is
// chosen, since PLplot asks on the console for a device it does not know, and
// PLplot's complaints go to a buffer of the stream, not to standard error.
// On Windows PLplot is built with its own svg driver only (no cairo), draws
// into a temporary file instead of memory, and reads its Hershey fonts and
// colour maps from the folder of the program's own file, where they are
// shipped (PLPLOT_LIB, when set, is looked in first).
#include "figures/plot_page.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <plplot/plplot.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "figures/colour_scale.h"
#include "figures/figure_file.h"
#include "figures/figure_format.h"

namespace {

// The cairo driver takes a device unit for a point: its millimetres are
// 72 / 25.4 device units, and a text PLplot calls 1 mm high is set in a font of
// this many points.
const double FONT_POINTS_PER_MILLIMETRE = 3.8;

// The most pixels a side of a PNG that cairo makes.
const int PNG_MOST_PIXELS = 32767;

// Device units per point of the printed page: 1 for SVG and PDF, 300 / 72 for PNG.
double device_scale()
{
    PLFLT x_dpi = 0, y_dpi = 0;
    PLINT width = 0, height = 0, x_offset = 0, y_offset = 0;
    plgpage(&x_dpi, &y_dpi, &width, &height, &x_offset, &y_offset);
    return x_dpi > 0 ? x_dpi / POINTS_PER_INCH : 1;
}

#ifdef _WIN32
// PLplot's folder of data files, which it looks in after its own places.
extern "C" char *plplotLibDir;

const char *device_of(figure_format format)
{
    return format == figure_format::svg ? "svg" : nullptr;
}

// The folder of the program's own file, with its separator, for PLplot's data
// files; "" when it is not known.
std::string program_folder()
{
    char path[MAX_PATH + 1] = "";
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return "";
    std::string folder(path, length);
    std::size_t separator = folder.find_last_of("\\/");
    return separator == std::string::npos ? "" : folder.substr(0, separator + 1);
}

// A file that PLplot writes the page to; read back, and removed, by take.
struct page_file {
    std::string path;
    std::FILE *file = nullptr;

    // "" or why the file cannot be made.
    std::string open()
    {
        char folder[MAX_PATH + 1] = "";
        char name[MAX_PATH + 1] = "";
        DWORD length = GetTempPathA(MAX_PATH, folder);
        if (length == 0 || length > MAX_PATH || GetTempFileNameA(folder, "ort", 0, name) == 0)
            return "cannot make a temporary file for the drawing";
        path = name;
        file = std::fopen(name, "wb");
        if (file == nullptr) {
            int error = errno;
            std::remove(name);
            return std::strerror(error);
        }
        return "";
    }

    // The bytes PLplot wrote, once it has closed the file.
    std::string take()
    {
        std::string bytes;
        if (std::FILE *written = std::fopen(path.c_str(), "rb")) {
            char block[65536];
            std::size_t count = 0;
            while ((count = std::fread(block, 1, sizeof block, written)) > 0)
                bytes.append(block, count);
            std::fclose(written);
        }
        std::remove(path.c_str());
        return bytes;
    }
};
#else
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

// The page in memory, which PLplot closes at the end of its stream.
struct page_file {
    char *buffer = nullptr;
    std::size_t length = 0;
    std::FILE *file = nullptr;

    // "" or why the memory file cannot be made.
    std::string open()
    {
        file = open_memstream(&buffer, &length);
        return file == nullptr ? std::strerror(errno) : "";
    }

    // The bytes PLplot wrote, once it has closed the file.
    std::string take()
    {
        std::string bytes(buffer == nullptr ? "" : buffer, length);
        std::free(buffer);
        return bytes;
    }
};
#endif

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

// Where PLplot puts what it complains of, instead of standard error. It
// writes its own heading first and needs at least 160 bytes.
struct plplot_errors {
    PLINT code = 0;
    char message[512] = "";

    // The complaint without PLplot's heading.
    std::string reason() const
    {
        std::string text = message;
        std::size_t heading_end = text.rfind("***\n");
        text = heading_end == std::string::npos ? text : text.substr(heading_end + 4);
        std::size_t end = text.find_last_not_of(" \n");
        return end == std::string::npos ? "" : text.substr(0, end + 1);
    }
};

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
    plscol0(SHADE_COLOUR, 232, 232, 232);
}

// Draws the page into bytes on a stream of its own, which ends with it; "" or
// what went wrong.
std::string draw_into(figure_format format, page_points page, const std::function<void()> &draw, std::string &bytes)
{
    PLINT stream = -1;
    plmkstrm(&stream);
    if (stream < 0)
        return "PLplot has no free stream";
    plplot_errors errors;
    plsError(&errors.code, errors.message);
    if (device_of(format) == nullptr) {
        plend1();
        return WINDOWS_SVG_ONLY_MESSAGE;
    }
    if (!device_installed(device_of(format))) {
        plend1();
        std::string reason = errors.reason();
        return std::string("PLplot has no ") + device_of(format) + " driver; install plplot-driver-cairo" +
               (reason.empty() ? "" : " (" + reason + ")");
    }
    const page_size size = device_size(format, page);
    if (format == figure_format::png && (size.width > PNG_MOST_PIXELS || size.height > PNG_MOST_PIXELS)) {
        plend1();
        return "a PNG holds at most " + std::to_string(PNG_MOST_PIXELS) + " pixels a side, and this figure is " +
               std::to_string(size.width) + " x " + std::to_string(size.height) +
               " at 300 pixels per inch; write it as .svg or .pdf, which have no such limit";
    }
    page_file page_bytes;
    std::string unopened = page_bytes.open();
    if (!unopened.empty()) {
        plend1();
        return unopened;
    }
#ifdef _WIN32
    std::string data_folder = program_folder();
    plplotLibDir = data_folder.empty() ? nullptr : &data_folder[0];
#endif

    plsdev(device_of(format));
    plsfile(page_bytes.file);
    // The device's units per inch, which set_text reads back from the stream.
    double dots_per_inch = format == figure_format::png ? PNG_DOTS_PER_INCH : POINTS_PER_INCH;
    plspage(dots_per_inch, dots_per_inch, size.width, size.height, 0, 0);
    set_page_colours();
    plsfont(PL_FCI_SANS, PL_FCI_UPRIGHT, PL_FCI_MEDIUM);
    plinit();
    set_colour_map(1);
    plcol0(INK_COLOUR);
    pladv(0);
    draw();
    // Ending the stream writes the page and closes the file.
    plend1();
#ifdef _WIN32
    plplotLibDir = nullptr;
#endif

    bytes = page_bytes.take();
    if (errors.code != 0)
        return "PLplot could not draw it (" + errors.reason() + ")";
    if (!looks_complete(format, bytes))
        return "PLplot made no complete file";
    return "";
}

} // namespace

std::string draw_plot(const std::string &path, page_points page, const std::function<void()> &draw, std::string &bytes)
{
    figure_format format = figure_format_of(path);
    if (format == figure_format::none)
        return figure_failure(path, "its name should end in .png, .svg or .pdf");
    std::string problem = draw_into(format, page, draw, bytes);
    return problem.empty() ? "" : figure_failure(path, problem);
}

void set_text(double points)
{
    plschr(points / FONT_POINTS_PER_MILLIMETRE * device_scale(), 1.0);
}

double page_width_points()
{
    PLFLT x_dpi = 0, y_dpi = 0;
    PLINT width = 0, height = 0, x_offset = 0, y_offset = 0;
    plgpage(&x_dpi, &y_dpi, &width, &height, &x_offset, &y_offset);
    return width / device_scale();
}

void set_line_width(double points)
{
    plwidth(points * device_scale());
}

void set_dashes(double mark, double space)
{
    // PLplot takes them in micrometres of its millimetres.
    PLINT marks[] = {PLINT(std::lround(mark * 1000 * device_scale()))};
    PLINT spaces[] = {PLINT(std::lround(space * 1000 * device_scale()))};
    plstyl(mark > 0 ? 1 : 0, marks, spaces);
}

void set_symbol_height(double millimetres)
{
    plssym(millimetres * device_scale(), 1.0);
}
