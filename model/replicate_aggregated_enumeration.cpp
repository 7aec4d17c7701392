// Expected replicates and reliability of the multiple-step method from class
// counts:
//
//   expected replicates = sum over stopping classes of depth * (sequences * P)
//   reliability         = sum over stopping classes of reliable_sequences * P
//
// with P the probability of one sequence of the class,
//   heterozygote: ((1 - R1) * 0.5)^(depth - both) * R1^both,
//   homozygote:   R2^(depth - false) * (1 - R2)^false,
// each power from one pow. The classes are summed in ascending depth, so the
// result differs from the walk's sequence-by-sequence sum only by rounding.
#include "model/replicate_aggregated_enumeration.h"

#include <cstdint>

#include "model/correct_call_probabilities.h"
#include "model/replicate_class_counts.h"
#include "model/replicate_enumeration.h"

namespace {

// Adds the sums of the classes of sequences up to ns long, with the factor
// unmarked for each unmarked outcome and marked for each marked one.
void add_class_sums(const class_counts &counts, std::int32_t ns, double unmarked, double marked,
                    double &expected_replicates, double &reliability)
{
    double unmarked_powers[CLASS_COUNTS_MAX_NS + 1];
    double marked_powers[CLASS_COUNTS_MAX_NS + 1];
    for (std::int32_t e = 0; e <= ns; e++) {
        unmarked_powers[e] = power_or_one(unmarked, e);
        marked_powers[e] = power_or_one(marked, e);
    }
    for (std::int32_t c = 0; c < counts.class_total; c++) {
        const sequence_class &group = counts.classes[c];
        double p = unmarked_powers[group.depth - group.marked] * marked_powers[group.marked];
        expected_replicates = expected_replicates + double(group.depth) * (double(group.sequences) * p);
        reliability = reliability + double(group.reliable_sequences) * p;
    }
}

} // namespace

void aggregate_heterozygote()
{
    replicate_enumeration_record &r = replicate_enumeration;
    add_class_sums(heterozygote_class_counts(), r.ns, (1 - r.R1) * 0.5, r.R1, r.het_expected_replicates,
                   r.het_reliability);
}

void aggregate_homozygote()
{
    replicate_enumeration_record &r = replicate_enumeration;
    add_class_sums(homozygote_class_counts(), r.ns, r.R2, 1 - r.R2, r.hom_expected_replicates,
                   r.hom_reliability);
}
