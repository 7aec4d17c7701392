// One row of the scan: a grid point and its plan (model/approach_plan.h).
#ifndef ORTAVIN_SCAN_SCAN_ROW_H
#define ORTAVIN_SCAN_SCAN_ROW_H

#include "model/approach_plan.h"

// The grid point and what it gives (the minimal approach NO_APPROACH where
// none reaches the level).
struct scan_row {
    double r1, r2;
    approach_plan point;
};

#endif
