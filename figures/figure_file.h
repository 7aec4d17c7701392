// Writing a finished figure so that its path holds either the whole file or
// what it held before: never part of one.
#ifndef ORTAVIN_FIGURES_FIGURE_FILE_H
#define ORTAVIN_FIGURES_FIGURE_FILE_H

#include <string>

struct failure; // engine/failure.h

// Writes bytes to a new file beside path, forces it to the disk and renames it
// onto path. Gives back "" when done; otherwise the reason ("Cannot write the
// figure DIR/grid.png: No such file or directory"), with nothing left behind.
std::string write_whole_file(const std::string &path, const std::string &bytes);

// "Cannot write the figure PATH: REASON", the one form of every failure: as a
// value, and as the line that says it.
failure figure_write_failure(const std::string &path, const std::string &reason);
std::string figure_failure(const std::string &path, const std::string &reason);

// Draws figure into bytes with render (render_scan_figure and the others),
// then writes them whole to path; "" when done, otherwise what went wrong.
template <typename figure_type>
std::string write_figure_file(const std::string &path, const figure_type &figure,
                              std::string (*render)(const std::string &, const figure_type &, std::string &))
{
    std::string bytes;
    std::string problem = render(path, figure, bytes);
    return problem.empty() ? write_whole_file(path, bytes) : problem;
}

#endif
