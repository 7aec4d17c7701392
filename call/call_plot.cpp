#include "call/call_plot.h"

std::string render_call_plot(const std::string &path, const call_options &, const call_summary &, std::string &)
{
    return "Cannot write the figure " + path + ": not drawn yet";
}
