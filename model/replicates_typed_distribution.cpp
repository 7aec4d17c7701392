/*
 * Turns the class counts of one genotype into a distribution over stopping depths, weighting each
 * class's sequence count by the probability its sequences share.
 */
#include "model/replicates_typed_distribution.h"

#include "model/correct_call_sums.h"
#include "model/model_workspace.h"
#include "model/replicate_class_counts.h"

std::optional<std::vector<double>> replicates_typed_distribution(model_workspace &workspace, genotype_half half,
                                                                 run_limits run, double r)
{
    const class_counts *counts = half == HETEROZYGOTE_HALF ? heterozygote_class_counts(workspace, run)
                                                           : homozygote_class_counts(workspace, run);
    if (counts == nullptr)
        return std::nullopt;
    // The factors of an unmarked and of a marked outcome, as the class sums take them.
    double unmarked = half == HETEROZYGOTE_HALF ? (1 - r) * 0.5 : r;
    double marked = half == HETEROZYGOTE_HALF ? r : 1 - r;
    // Fixed-size tables indexed by exponents 0..ns, so run.ns must not exceed CLASS_COUNTS_MAX_NS;
    // nothing here tests it.
    double unmarked_powers[CLASS_COUNTS_MAX_NS + 1];
    double marked_powers[CLASS_COUNTS_MAX_NS + 1];
    form_powers(unmarked, run.ns, unmarked_powers);
    form_powers(marked, run.ns, marked_powers);
    std::vector<double> distribution(std::size_t(run.ns) + 1, 0.0);
    for (std::int32_t c = 0; c < counts->class_total; c++) {
        const sequence_class &group = counts->classes[c];
        double p = unmarked_powers[group.depth - group.marked] * marked_powers[group.marked];
        // Classes that stop at the same depth add up. Homozygote, ms = 2, ns = 3, r = 0.9: depth 2
        // gets 0.81 + 0.01 = 0.82, depth 3 the remaining 0.18.
        distribution[std::size_t(group.depth)] += double(group.sequences) * p;
    }
    return distribution;
}
