// Which file a figure becomes, and whether this build draws figures at all.
#ifndef ORTAVIN_FIGURES_FIGURE_FORMAT_H
#define ORTAVIN_FIGURES_FIGURE_FORMAT_H

#include <string>

enum class figure_format { none, png, svg, pdf };

// The format named by the path's extension, in any case: ".png", ".svg" or
// ".pdf"; none for any other path.
figure_format figure_format_of(const std::string &path);

// True when this build was made with PLplot and its cairo driver.
bool figures_available();

// What a build without figures says when one is asked for.
extern const char *const NO_FIGURES_MESSAGE;

// True when this build draws figures of the format: on Windows, SVG alone.
bool figure_format_drawn(figure_format format);

// What the Windows build says of a PNG or PDF figure.
extern const char *const WINDOWS_SVG_ONLY_MESSAGE;

#endif
