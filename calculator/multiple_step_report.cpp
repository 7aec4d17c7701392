// Function 6: runs both multiple-step enumerations and reports their four sums,
// the homozygote first.
#include "calculator/multiple_step_report.h"

#include "console/results_log.h"
#include "console/run_ending.h"
#include "model/approach_plan.h"

std::optional<enumeration_sums> write_multiple_step_report(model_workspace &workspace, const replicate_run &run)
{
    // The sums are computed before the first line is written, so when the memory cannot be had the
    // results hold no header without its figures.
    std::optional<enumeration_sums> sums = reported_multiple_step_sums(workspace, run);
    if (!sums)
        return std::nullopt;

    results_log("Simulate the expected number of replicates\nR1 = %0.5lf, R2 = %0.5lf, ms = %ld and ns = %ld;\n\n",
                run.r1, run.r2, long(run.ms), long(run.ns));
    results_log("For homozygote: %0.5lf PCR replicates, estimated reliability: %0.5lf \n",
                sums->hom_expected_replicates, sums->hom_reliability);
    results_log("For heterozygote: %0.5lf PCR replicates, estimated reliability: %0.5lf \n",
                sums->het_expected_replicates, sums->het_reliability);
    close_report();
    return sums;
}

bool run_multiple_step_report(model_workspace &workspace, const replicate_run &run)
{
    // A refused run still counts as handled: false is kept for lack of memory, which makes the
    // menu end the program, so a value out of range must give true.
    if (const std::optional<failure> rejection = multiple_step_rejection(run)) {
        reject_input(*rejection);
        return true;
    }
    // Tests only whether the sums are present; their values have already been reported.
    if (!write_multiple_step_report(workspace, run))
        return false;
    finish_run();
    return true;
}
