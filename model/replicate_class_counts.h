// The sequences of the multiple-step method counted by class instead of walked
// one by one.
//
// Whether a sequence stops, and whether it stops with the correct call, depends
// only on its depth and on its outcome counts, never on their order. So every
// sequence of one depth with the same counts meets the same stop decisions at
// every shorter depth as well, and the sequences can be counted per class, with
// exact integers, depth by depth. The sequences that stop at one depth with the
// same number of outcomes of one kind also share their probability, so the
// stopping classes are kept merged that far:
//   heterozygote: by depth and the replicates that show both alleles, with
//                 probability ((1 - R1) * 0.5)^(depth - both) * R1^both;
//   homozygote:   by depth and the replicates with a false allele, with
//                 probability R2^(depth - false) * (1 - R2)^false.
// Every count is at most 3^31 (about 6.2e14) and every total of visited partial
// sequences below 3^32 / 2, far inside 64 bits and exact as doubles.
#ifndef ORTAVIN_MODEL_REPLICATE_CLASS_COUNTS_H
#define ORTAVIN_MODEL_REPLICATE_CLASS_COUNTS_H

#include <cstdint>

#include "model/replicate_stop_rules.h"

enum {
    CLASS_COUNTS_MAX_NS = 31,
    // Each depth d holds at most d + 1 stopping classes (marked from 0 to d).
    CLASS_COUNTS_MAX_CLASSES = (CLASS_COUNTS_MAX_NS + 1) * (CLASS_COUNTS_MAX_NS + 2) / 2,
};

// The sequences that stop at one depth holding the same number of marked
// outcomes (both alleles shown for a heterozygote, a false allele for a homozygote).
struct sequence_class {
    std::int32_t depth;
    std::int32_t marked;
    std::int64_t sequences;          // how many sequences stop in the class
    std::int64_t reliable_sequences; // how many of them stop with the correct call
};

struct class_counts {
    const sequence_class *classes; // ascending depth, within a depth ascending marked
    std::int32_t class_total;
    // The partial sequences the exhaustive enumeration visits, the empty one
    // included: what running it would cost.
    std::int64_t partial_sequences;
};

// Counts the classes of run (1 <= ms <= ns <= 31) into classes, which has room
// for (ns + 1)(ns + 2) / 2 of them. A workspace (model/model_workspace.h) keeps them.
class_counts count_heterozygote_classes(run_limits run, sequence_class *classes);
class_counts count_homozygote_classes(run_limits run, sequence_class *classes);

#endif
