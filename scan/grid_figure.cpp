/*
 * Starts a scan's figure from its ranges and step, then adds each row to that same figure as one
 * point.
 */
#include "scan/grid_figure.h"

#include <cstdint>

#include "engine/grid_walk.h"

scan_figure_data grid_figure_start(const scan_parameters &parameters, double width_cm)
{
    const scan_parameters &p = parameters;
    return start_scan_figure(p.r1_max, p.r1_min, p.r2_max, p.r2_min, p.step, grid_side_values(p, R1_SIDE),
                             grid_side_values(p, R2_SIDE), width_cm);
}

void grid_figure_add_row(scan_figure_data &figure, const scan_row &row)
{
    const approach &best = row.point.best;
    const enumeration_sums &sums = row.point.sums;
    // The flag is false for a row without an approach; its sums, narrowed to float, and its n are
    // passed all the same.
    add_scan_point(figure, row.r1, row.r2,
                   {!is_no_approach(best), float(sums.het_expected_replicates), float(sums.hom_expected_replicates),
                    best.n});
}
