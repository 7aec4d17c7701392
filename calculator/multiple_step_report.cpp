// Function 6: runs both multiple-step enumerations and reports their four sums,
// the homozygote first.
#include "calculator/multiple_step_report.h"

#include "calculator/reliability_ranges.h"
#include "program/memory_exhaustion.h"
#include "console/results_log.h"
#include "console/run_ending.h"
#include "model/reported_expected_replicates.h"

const char *multiple_step_rejection(const replicate_run &run)
{
    if (const char *rejection = reliability_rejection(run.r1, run.r2))
        return rejection;
    if (run.ns < run.ms || run.ns > 20)
        return "ns should range from ms to 20.\n";
    if (run.ms < 1 || run.ms > 20)
        return "ms should range from 1 to 20.\n";
    return nullptr;
}

enumeration_sums write_multiple_step_report(const replicate_run &run)
{
    std::optional<enumeration_sums> sums = enumerate_replicates(run);
    if (!sums)
        exit_for_lack_of_memory();
    // The expected replicates with the exact sums' five decimals.
    std::optional<double> het = reported_expected_replicates(HETEROZYGOTE_HALF, {run.ms, run.ns}, run.r1,
                                                             sums->het_expected_replicates, WALK_ORDER);
    std::optional<double> hom = reported_expected_replicates(HOMOZYGOTE_HALF, {run.ms, run.ns}, run.r2,
                                                             sums->hom_expected_replicates, WALK_ORDER);
    if (!het || !hom)
        exit_for_lack_of_memory();
    sums->het_expected_replicates = *het;
    sums->hom_expected_replicates = *hom;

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
