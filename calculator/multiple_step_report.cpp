// Function 6: runs both multiple-step enumerations and reports their four sums,
// the homozygote first.
#include "calculator/multiple_step_report.h"

#include "console/results_log.h"
#include "console/run_ending.h"
#include "program/memory_exhaustion.h"

enumeration_sums write_multiple_step_report(const replicate_run &run)
{
    std::optional<enumeration_sums> sums = reported_replicate_sums(run);
    if (!sums)
        exit_for_lack_of_memory();

    results_log("Simulate the expected number of replicates\nR1 = %0.5lf, R2 = %0.5lf, ms = %ld and ns = %ld;\n\n",
                run.r1, run.r2, long(run.ms), long(run.ns));
    results_log("For homozygote: %0.5lf PCR replicates, estimated reliability: %0.5lf \n",
                sums->hom_expected_replicates, sums->hom_reliability);
    results_log("For heterozygote: %0.5lf PCR replicates, estimated reliability: %0.5lf \n",
                sums->het_expected_replicates, sums->het_reliability);
    close_report();
    return *sums;
}

void run_multiple_step_report(const replicate_run &run)
{
    if (const char *rejection = multiple_step_rejection(run)) {
        reject_input(rejection);
        return;
    }
    write_multiple_step_report(run);
    finish_run();
}
