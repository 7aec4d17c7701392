// The searches of the threshold table over the whole range (n = 1..100,
// m = 1..30: 2565 rows), Function 1 at confidence 0.95 and Function 3 at 0.99:
// the program's searches against the same searches over the term-by-term
// reference forms. Both must give the same thresholds, bit for bit.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/bench_timing.h"
#include "model/model_workspace.h"
#include "model/threshold_searches.h"
#include "tests/reference/threshold_reference.h"

namespace {

// R1 and R2 of every row of the full range, in the order of the table.
std::vector<double> full_range_thresholds(model_workspace &workspace, const trial_probability &e1,
                                          const trial_probability &e2, double confidence)
{
    std::vector<double> thresholds;
    for (std::int32_t m = 1; m <= 30; m++)
        for (std::int32_t n = std::max(1, m); n <= 100; n++) {
            thresholds.push_back(r1_threshold(workspace, e1, m, n, confidence));
            thresholds.push_back(r2_threshold(workspace, e2, m, n, confidence));
        }
    return thresholds;
}

bool compare_table(model_workspace &workspace, const char *what, const trial_probability &e1,
                   const trial_probability &direct_e1, double confidence)
{
    std::vector<double> fast_thresholds, direct_thresholds;
    double direct = seconds_per_call(
        [&] { direct_thresholds = full_range_thresholds(workspace, direct_e1, REFERENCE_E2_HOMOZYGOTE, confidence); });
    double fast =
        seconds_per_call([&] { fast_thresholds = full_range_thresholds(workspace, e1, E2_HOMOZYGOTE, confidence); });
    bool same = fast_thresholds.size() == direct_thresholds.size() &&
                std::memcmp(fast_thresholds.data(), direct_thresholds.data(),
                            fast_thresholds.size() * sizeof(double)) == 0;
    if (!same)
        std::printf("%s: the thresholds DIFFER from the direct searches\n", what);
    return report_ratio(what, direct, fast, 10) && same;
}

} // namespace

int main()
{
    model_workspace workspace;
    bool met = compare_table(workspace, "Function 1 table, full range, confidence 0.95", E1_MULTINOMIAL,
                             REFERENCE_E1_MULTINOMIAL, 0.95);
    met = compare_table(workspace, "Function 3 table, full range, confidence 0.99", E1_BINOMIAL, REFERENCE_E1_BINOMIAL,
                        0.99) &&
          met;
    return met ? 0 : 1;
}
