#include "program/figure_output.h"

#include <cstdio>

#include "figures/figure_file.h"
#include "program/program_resources.h"

namespace {

bool cannot_write(const std::string &problem)
{
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
}

} // namespace

bool figure_output_begin(bool requested, const std::string &path, figure_output &output)
{
    output.requested = requested;
    std::string reason;
    if (!requested)
        return true;
    if (replacement_file_begin(path, output.file, reason)) {
        output.file.crlf_line_ends = false; // a figure's bytes go out as they are
        return true;
    }
    output.requested = false;
    return cannot_write(figure_failure(path, reason));
}

bool figure_output_write(figure_output &output,
                         const std::function<std::string(const std::string &path, std::string &bytes)> &render)
{
    if (!output.requested)
        return true;
    output.requested = false;
    write_out_program_output();
    std::string bytes, reason;
    std::string problem = render(output.file.target, bytes);
    if (!problem.empty()) {
        replacement_file_abandon(output.file);
        return cannot_write(problem);
    }
    replacement_file_write(output.file, bytes.data(), bytes.size());
    if (!replacement_file_commit(output.file, reason))
        return cannot_write(figure_failure(output.file.target, reason));
    return true;
}

void figure_output_abandon(figure_output &output)
{
    if (output.requested)
        replacement_file_abandon(output.file);
    output.requested = false;
}
