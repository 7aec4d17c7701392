#include "program/figure_output.h"

#include <cstdio>

#include "program/program_resources.h"
#include "files/replacement_file.h"

bool figure_output_check(bool requested, const std::string &path)
{
    std::string reason;
    if (!requested || replacement_target_usable(path, reason))
        return true;
    std::fprintf(stderr, "Cannot write the figure %s: %s\n", path.c_str(), reason.c_str());
    return false;
}

bool figure_output_write(bool requested, const std::string &path,
                         const std::function<std::string(const std::string &path)> &write_figure)
{
    if (!requested)
        return true;
    write_out_program_output();
    std::string problem = write_figure(path);
    if (problem.empty())
        return true;
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
}
