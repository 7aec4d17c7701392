// The drawing module (ortavin_figures.so): the figure drawers of
// scan_figure.h, threshold_figure.h, approach_figure.h, pilot_figure.h and
// multiple_step_figure.h, plan_figure.h, call_figure.h and match_figure.h,
// reached through one table that a program looks up once it has loaded the
// module. They give back the figure's bytes, which the program writes itself:
// the module makes no file.
#ifndef ORTAVIN_FIGURES_FIGURE_MODULE_H
#define ORTAVIN_FIGURES_FIGURE_MODULE_H

#include <string>

#include "figures/approach_figure.h"
#include "figures/call_figure.h"
#include "figures/match_figure.h"
#include "figures/multiple_step_figure.h"
#include "figures/pilot_figure.h"
#include "figures/plan_figure.h"
#include "figures/scan_figure.h"
#include "figures/threshold_figure.h"

struct figure_writers {
    std::string (*scan)(const std::string &path, const scan_figure_data &figure, std::string &bytes);
    std::string (*threshold)(const std::string &path, const threshold_figure_data &figure, std::string &bytes);
    std::string (*approach)(const std::string &path, const approach_figure_data &figure, std::string &bytes);
    std::string (*pilot)(const std::string &path, const pilot_figure_data &figure, std::string &bytes);
    std::string (*multiple_step)(const std::string &path, const multiple_step_figure_data &figure,
                                 std::string &bytes);
    std::string (*plan)(const std::string &path, const plan_figure_data &figure, std::string &bytes);
    std::string (*call)(const std::string &path, const call_figure_data &figure, std::string &bytes);
    std::string (*match)(const std::string &path, const match_figure_data &figure, std::string &bytes);
};

// The name of the table in the module.
const char FIGURE_WRITERS_NAME[] = "ortavin_figure_writers";

#endif
