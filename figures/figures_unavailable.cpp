// A build without PLplot: every figure is refused with the one message that
// says how to get figures, and nothing is written.
#include "figures/approach_figure.h"
#include "figures/call_figure.h"
#include "figures/figure_format.h"
#include "figures/multiple_step_figure.h"
#include "figures/pilot_figure.h"
#include "figures/match_figure.h"
#include "figures/plan_figure.h"
#include "figures/scan_figure.h"
#include "figures/threshold_figure.h"

// Each drawer here has the signature that figures_on_demand.cpp also defines, so a program links
// one set or the other; both together would define the same functions twice.
std::string render_scan_figure(const std::string &, const scan_figure_data &, std::string &)
{
    // A non-empty result means failure to the caller, as "" means drawn; the bytes argument keeps
    // whatever it held.
    return NO_FIGURES_MESSAGE;
}

std::string render_threshold_figure(const std::string &, const threshold_figure_data &, std::string &)
{
    return NO_FIGURES_MESSAGE;
}

std::string render_approach_figure(const std::string &, const approach_figure_data &, std::string &)
{
    return NO_FIGURES_MESSAGE;
}

std::string render_pilot_figure(const std::string &, const pilot_figure_data &, std::string &)
{
    // The wording depends on the platform, chosen by _WIN32 where the message is defined.
    return NO_FIGURES_MESSAGE;
}

std::string render_multiple_step_figure(const std::string &, const multiple_step_figure_data &, std::string &)
{
    return NO_FIGURES_MESSAGE;
}

std::string render_plan_figure(const std::string &, const plan_figure_data &, std::string &)
{
    return NO_FIGURES_MESSAGE;
}

std::string render_call_figure(const std::string &, const call_figure_data &, std::string &)
{
    return NO_FIGURES_MESSAGE;
}

// The data is not checked: even empty loci, which match_figure.cpp refuses with its own reason,
// get this same answer.
std::string render_match_figure(const std::string &, const match_figure_data &, std::string &)
{
    return NO_FIGURES_MESSAGE;
}
