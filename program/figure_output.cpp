#include "program/figure_output.h"

#include <cstdio>

#include "program/program_resources.h"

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
