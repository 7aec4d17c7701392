// The grid points of a whole scan, with each distinct quantity formed once.
#ifndef ORTAVIN_SCAN_GRID_REUSE_H
#define ORTAVIN_SCAN_GRID_REUSE_H

#include <functional>

#include "scan/grid_scan.h"

// Calls visit for every grid point in scan order with what scan_grid_point
// gives for it, the same approach and the same bits, for as long as visit
// gives true. False, after the points visited so far, when visit has given
// false or the memory for the scan cannot be had.
bool scan_grid_points(const scan_parameters &parameters,
                      const std::function<bool(double r1, double r2, const grid_point &point)> &visit);

#endif
