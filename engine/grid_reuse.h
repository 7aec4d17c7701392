// The grid points of a scan, with each distinct quantity formed once.
#ifndef ORTAVIN_ENGINE_GRID_REUSE_H
#define ORTAVIN_ENGINE_GRID_REUSE_H

#include <cstdint>
#include <functional>

#include "model/approach_plan.h"
#include "engine/scan_parameters.h"

struct model_workspace;
struct shared_homozygote_sums;

// What every row of a scan shares, formed once and then read by any number of
// threads at once: the R2 of each column, in scan order, and its levels of
// P(E2); and the homozygote sums that any walker has formed of each column,
// which the walkers add to without a lock, each entry written once.
struct scan_columns {
    std::int32_t count = 0;
    double *r2 = nullptr;
    approach_levels *e2 = nullptr;
    shared_homozygote_sums *homozygote = nullptr;
};

// Forms the columns of parameters with the stores of workspace; false when
// their memory cannot be had.
bool form_scan_columns(model_workspace &workspace, const scan_parameters &parameters, scan_columns &columns);
void release_scan_columns(scan_columns &columns);

// What one walker of rows keeps from one grid point to the next. Each thread
// that forms rows has its own.
struct row_reuse;

// A walker of the rows of columns (which outlive it), computing with the
// stores of workspace (its thread's own, which outlives it too); nullptr when
// its memory cannot be had.
row_reuse *start_row_reuse(model_workspace &workspace, const scan_columns &columns);
void end_row_reuse(row_reuse *reuse);

// The grid points of the row at r1, one per column in scan order, into points:
// what plan_at gives for each, the same approach and the same bits,
// whichever rows the walker formed before and in whatever order. False when
// the memory for them cannot be had.
bool scan_row_points(row_reuse &reuse, double r1, approach_plan *points);

// Calls visit for every grid point in scan order, as scan_row_points forms
// them, for as long as visit gives true. False, after the points visited so
// far, when visit has given false or the memory for the scan cannot be had.
bool scan_grid_points(model_workspace &workspace, const scan_parameters &parameters,
                      const std::function<bool(double r1, double r2, const approach_plan &point)> &visit);

#endif
