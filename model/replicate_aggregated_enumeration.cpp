// Expected replicates and reliability of the multiple-step method from class
// counts:
//
//   expected replicates = sum over stopping classes of depth * (sequences * P)
//   reliability         = sum over stopping classes of reliable_sequences * P
//
// with P the probability of one sequence of the class,
//   heterozygote: ((1 - R1) * 0.5)^(depth - both) * R1^both,
//   homozygote:   R2^(depth - false) * (1 - R2)^false,
// each power correctly rounded. The classes are summed in ascending depth, so the
// result differs from the walk's sequence-by-sequence sum only by rounding.
#include "model/replicate_aggregated_enumeration.h"

#include "model/correct_call_sums.h"
#include "model/model_workspace.h"
#include "model/replicate_class_counts.h"

namespace {

// The sums of the classes of sequences up to ns long, with the factor unmarked
// for each unmarked outcome and marked for each marked one.
genotype_sums class_sums(const class_counts &counts, std::int32_t ns, double unmarked, double marked)
{
    double unmarked_powers[CLASS_COUNTS_MAX_NS + 1];
    double marked_powers[CLASS_COUNTS_MAX_NS + 1];
    form_powers(unmarked, ns, unmarked_powers);
    form_powers(marked, ns, marked_powers);
    genotype_sums sums = {0, 0};
    for (std::int32_t c = 0; c < counts.class_total; c++) {
        const sequence_class &group = counts.classes[c];
        double p = unmarked_powers[group.depth - group.marked] * marked_powers[group.marked];
        sums.expected_replicates = sums.expected_replicates + double(group.depth) * (double(group.sequences) * p);
        sums.reliability = sums.reliability + double(group.reliable_sequences) * p;
    }
    return sums;
}

} // namespace

std::optional<genotype_sums> aggregate_heterozygote(model_workspace &workspace, std::int32_t ms, std::int32_t ns,
                                                    double r1)
{
    const class_counts *counts = heterozygote_class_counts(workspace, {ms, ns});
    if (counts == nullptr)
        return std::nullopt;
    return class_sums(*counts, ns, (1 - r1) * 0.5, r1);
}

std::optional<genotype_sums> aggregate_homozygote(model_workspace &workspace, std::int32_t ms, std::int32_t ns,
                                                  double r2)
{
    const class_counts *counts = homozygote_class_counts(workspace, {ms, ns});
    if (counts == nullptr)
        return std::nullopt;
    return class_sums(*counts, ns, r2, 1 - r2);
}
