// The report of a scan: its header, the rows, a block of them at a time as
// soon as they are formed (scan/row_blocks.h), and the dashes.
#include "scan/grid_scan.h"

#include <cstdint>

#include "console/progress_line.h"
#include "console/results_log.h"
#include "console/run_ending.h"
#include "scan/grid_walk.h"
#include "scan/row_blocks.h"

// Each block of rows goes to the results file and the console as soon as it
// is formed; they write rows out in batches of whole lines within a twentieth
// of a second (a terminal shows them at once), so a long scan shows its
// progress, through a pipe too, and one that is interrupted keeps every row
// it has shown.
bool write_grid_scan(model_workspace &workspace, const scan_parameters &p, const scan_consumers &consumers)
{
    results_log("Calculate the estimated number of replicates of multiple-steps method:\n"
                "R1_max = %0.5lf, R1_min = %0.5lf, R2_max = %0.5lf, R2_min = %0.5lf, Increasement = %0.5lf\n\n",
                p.r1_max, p.r1_min, p.r2_max, p.r2_min, p.step);
    results_log("R1\tR2\tEstimated number of replicates of heterozygotes\t"
                "Estimated number of replicates of Homozygotes\tns\tms\n");
    progress_start(grid_point_count(p));
    row_block_forming forming;
    forming.threads = consumers.threads;
    forming.table_lines = bool(consumers.table_text);
    forming.row_values = bool(consumers.each_row);
    bool complete = form_row_blocks(workspace, p, forming, [&consumers](const row_block &block) {
        results_log_text(block.report.data(), block.report.size());
        if (consumers.table_text)
            consumers.table_text(block.table);
        if (consumers.each_row)
            for (const scan_row &row : block.rows)
                consumers.each_row(row);
        progress_rows_done(block.points);
        if (consumers.rows_written)
            consumers.rows_written(block.points);
    });
    if (!complete)
        return false;
    progress_end();
    close_report();
    return true;
}
