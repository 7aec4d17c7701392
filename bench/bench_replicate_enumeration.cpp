// The multiple-step enumeration at its largest sizes: the fast walk against the
// reference form at ms = 12, ns = 18 (and the two must agree bit for bit), and
// the fast walk alone at the calculator's worst case ms = 12, ns = 20 (target
// under 0.5 s for every R1). The reference form's time does not depend on R1
// and R2; the fast walk's does: at 0.3713 and 0.8, irregular values, nearly
// every tail is summed on the grids; at 0.875, 0.625 and 0.75, whose short
// binary fractions put many terms halfway between the values an accumulator
// can take, most are summed as runs.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "bench/bench_timing.h"
#include "model/model_workspace.h"
#include "tests/reference/enumeration_run.h"

namespace {

enumeration_sums run(model_workspace &workspace, std::int32_t ms, std::int32_t ns, double r1, double r2, bool reference)
{
    enumeration_sums sums = run_enumeration(workspace, reference ? REFERENCE_FORM : FAST_WALK, ms, ns, r1, r2);
    keep(sums.het_expected_replicates);
    return sums;
}

} // namespace

int main()
{
    model_workspace workspace;
    bool met = true;
    for (double r1 : {0.3713, 0.8, 0.875, 0.625, 0.75}) {
        const double r2 = 0.8191;
        enumeration_sums direct_sums{}, fast_sums{};
        double direct = seconds_per_call([&] { direct_sums = run(workspace, 12, 18, r1, r2, true); }, 0);
        double fast = seconds_per_call([&] { fast_sums = run(workspace, 12, 18, r1, r2, false); });
        char what[64];
        std::snprintf(what, sizeof what, "enumerations, ms = 12, ns = 18, R1 = %g", r1);
        met = report_ratio(what, direct, fast, 20) && met;
        if (std::memcmp(&direct_sums, &fast_sums, sizeof direct_sums) != 0) {
            std::printf("the fast walk and the reference form differ\n");
            met = false;
        }

        const double limit = 0.5;
        double worst = seconds_per_call([&] { run(workspace, 12, 20, r1, r2, false); }, 0);
        std::snprintf(what, sizeof what, "enumerations, ms = 12, ns = 20, R1 = %g", r1);
        std::printf("%-48s fast %10.3f s  (target under %g s: %s)\n", what, worst, limit,
                    worst < limit ? "met" : "MISSED");
        met = met && worst < limit;
    }
    return met ? 0 : 1;
}
