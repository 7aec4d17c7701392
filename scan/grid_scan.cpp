// The report of a scan: its header, one row per grid point as soon as it is
// done, and the dashes.
#include "scan/grid_scan.h"

#include <cstdint>

#include "console/number_text.h"
#include "console/progress_line.h"
#include "console/results_log.h"
#include "console/run_ending.h"
#include "program/memory_exhaustion.h"
#include "scan/grid_reuse.h"

namespace {

// Each row goes to the results file and the console as soon as it is made; they
// write rows out in batches of whole lines within a twentieth of a second (a
// terminal shows each row at once), so a long scan shows its progress, through
// a pipe too, and one that is interrupted keeps every row it has shown. The
// row is "%0.5lf\t%0.5lf\t%0.5lf\t%0.5lf\t%ld\t%ld\n" of R1, R2, the two
// expected numbers of replicates, ns and ms, written number by number.
void write_grid_row(double r1, double r2, const grid_point &point)
{
    char row[4 * NUMBER_TEXT_ROOM + 2 * 24];
    char *end = write_fixed5(row, r1);
    *end++ = '\t';
    end = write_fixed5(end, r2);
    *end++ = '\t';
    end = write_fixed5(end, point.sums.het_expected_replicates);
    *end++ = '\t';
    end = write_fixed5(end, point.sums.hom_expected_replicates);
    *end++ = '\t';
    end = write_long(end, long(point.best.n));
    *end++ = '\t';
    end = write_long(end, long(point.best.m));
    *end++ = '\n';
    results_log_text(row, std::size_t(end - row));
}

} // namespace

void write_grid_scan(const scan_parameters &p, const std::function<void(const scan_row &row)> &each_row)
{
    results_log("Calculate the estimated number of replicates of multiple-steps method:\n"
                "R1_max = %0.5lf, R1_min = %0.5lf, R2_max = %0.5lf, R2_min = %0.5lf, Increasement = %0.5lf\n\n",
                p.r1_max, p.r1_min, p.r2_max, p.r2_min, p.step);
    results_log("R1\tR2\tEstimated number of replicates of heterozygotes\t"
                "Estimated number of replicates of Homozygotes\tns\tms\n");
    std::int64_t rows = 1;
    for (grid_side side : {R1_SIDE, R2_SIDE}) {
        std::int64_t values = 0;
        walk_grid_side(p, side, [&](double) { values++; });
        rows *= values;
    }
    progress_start(rows);
    bool complete = scan_grid_points(p, [&each_row](double r1, double r2, const grid_point &point) {
        write_grid_row(r1, r2, point);
        each_row({r1, r2, point});
        progress_row_done();
        return true;
    });
    if (!complete)
        exit_for_lack_of_memory();
    progress_end();
    close_report();
}
