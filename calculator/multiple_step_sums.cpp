// Function 6's four sums, both enumerations of the multiple-step method, with
// the expected replicates as the report gives them: the five decimals of the
// exact sums (model/reported_expected_replicates.h).
#include "calculator/multiple_step_report.h"
#include "model/reported_expected_replicates.h"

std::optional<enumeration_sums> reported_replicate_sums(const replicate_run &run)
{
    std::optional<enumeration_sums> sums = enumerate_replicates(run);
    if (!sums)
        return std::nullopt;
    std::optional<double> het = reported_expected_replicates(HETEROZYGOTE_HALF, {run.ms, run.ns}, run.r1,
                                                             sums->het_expected_replicates, WALK_ORDER);
    std::optional<double> hom = reported_expected_replicates(HOMOZYGOTE_HALF, {run.ms, run.ns}, run.r2,
                                                             sums->hom_expected_replicates, WALK_ORDER);
    if (!het || !hom)
        return std::nullopt;
    sums->het_expected_replicates = *het;
    sums->hom_expected_replicates = *hom;
    return sums;
}
