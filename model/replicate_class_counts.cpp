// Class counts of the multiple-step method, depth by depth.
//
// At depth d the live classes are the sequences that no stop rule has ended at
// any depth up to d - 1, grouped by their outcome counts. Each live class meets
// the stop rules of depth d (model/replicate_stop_rules.h, the same the walk
// applies); a class that stops joins the stopping classes of depth d, one that
// goes on passes its count to each class one outcome further.
#include "model/replicate_class_counts.h"

#include <cstring>

#include "model/replicate_enumeration.h"
#include "model/replicate_stop_rules.h"

namespace {

constexpr std::int64_t power_of_three(std::int32_t exponent)
{
    return exponent == 0 ? 1 : 3 * power_of_three(exponent - 1);
}

// No class holds more sequences than a depth has (3^depth), and the visited
// partial sequences of all depths together are fewer than 3^(ns + 1) / 2.
static_assert(power_of_three(CLASS_COUNTS_MAX_NS + 1) < INT64_MAX / 2,
              "class counts must stay exact in 64 bits");

const std::int32_t SIDE = CLASS_COUNTS_MAX_NS + 1;
const std::int32_t PAIRS = CLASS_COUNTS_MAX_NS * (CLASS_COUNTS_MAX_NS + 1) / 2;
// Each depth d holds at most d + 1 stopping classes (marked from 0 to d).
const std::int32_t CLASSES_PER_PAIR = (CLASS_COUNTS_MAX_NS + 1) * (CLASS_COUNTS_MAX_NS + 2) / 2;

struct counted_kind {
    bool counted[PAIRS];
    class_counts counts[PAIRS];
    sequence_class classes[PAIRS][CLASSES_PER_PAIR];
};

counted_kind heterozygote_kind;
counted_kind homozygote_kind;

// Live classes of the current and of the next depth by two of their outcome
// counts (the third, if any, is the rest of the depth), and the stopping classes
// of the current depth by marked count.
std::int64_t live[SIDE + 1][SIDE + 1];
std::int64_t next_live[SIDE + 1][SIDE + 1];
std::int64_t stopping[SIDE + 1];
std::int64_t stopping_reliable[SIDE + 1];

std::int32_t pair_index(std::int32_t ms, std::int32_t ns)
{
    return (ns - 1) * ns / 2 + (ms - 1);
}

// Appends the stopping classes of depth to counts and clears them.
void close_depth(std::int32_t depth, class_counts &counts, sequence_class *classes)
{
    for (std::int32_t marked = 0; marked <= depth; marked++) {
        if (stopping[marked] == 0)
            continue;
        classes[counts.class_total++] = {depth, marked, stopping[marked], stopping_reliable[marked]};
        stopping[marked] = 0;
        stopping_reliable[marked] = 0;
    }
}

void start_counting(class_counts &counts, sequence_class *classes)
{
    std::memset(live, 0, sizeof live);
    std::memset(stopping, 0, sizeof stopping);
    std::memset(stopping_reliable, 0, sizeof stopping_reliable);
    live[0][0] = 1;
    counts.classes = classes;
    counts.class_total = 0;
    counts.partial_sequences = 0;
}

void finish_depth()
{
    std::memcpy(live, next_live, sizeof live);
    std::memset(next_live, 0, sizeof next_live);
}

// Counts a live class of sequences that stops by rule into the stopping class
// of its marked count; false, counting nothing, when rule is GO_ON.
bool count_stopping_class(stop_rule rule, std::int32_t marked, std::int64_t sequences)
{
    if (rule == GO_ON)
        return false;
    stopping[marked] += sequences;
    if (rule == STOP_RELIABLE)
        stopping_reliable[marked] += sequences;
    return true;
}

// Live heterozygote classes by (first only, both); the second-only count is the rest.
void count_heterozygote(std::int32_t ns, class_counts &counts, sequence_class *classes)
{
    start_counting(counts, classes);
    for (std::int32_t depth = 0; depth <= ns; depth++) {
        for (std::int32_t first_only = 0; first_only <= depth; first_only++)
            for (std::int32_t both = 0; first_only + both <= depth; both++) {
                std::int64_t sequences = live[first_only][both];
                if (sequences == 0)
                    continue;
                counts.partial_sequences += sequences;
                if (count_stopping_class(heterozygote_stop(depth, first_only + both, depth - first_only), both,
                                         sequences))
                    continue;
                next_live[first_only + 1][both] += sequences;
                next_live[first_only][both + 1] += sequences;
                next_live[first_only][both] += sequences;
            }
        close_depth(depth, counts, classes);
        finish_depth();
    }
}

// Live homozygote classes by (false allele, clean).
void count_homozygote(std::int32_t ns, class_counts &counts, sequence_class *classes)
{
    start_counting(counts, classes);
    for (std::int32_t depth = 0; depth <= ns; depth++) {
        for (std::int32_t f = 0; f <= depth; f++) {
            std::int32_t z = depth - f;
            std::int64_t sequences = live[f][z];
            if (sequences == 0)
                continue;
            counts.partial_sequences += sequences;
            if (count_stopping_class(homozygote_stop(depth, z, f), f, sequences))
                continue;
            next_live[f][z + 1] += sequences;
            next_live[f + 1][z] += sequences;
        }
        close_depth(depth, counts, classes);
        finish_depth();
    }
}

const class_counts &counted(counted_kind &kind, void (*count)(std::int32_t, class_counts &, sequence_class *))
{
    const replicate_enumeration_record &r = replicate_enumeration;
    std::int32_t pair = pair_index(r.ms, r.ns);
    if (!kind.counted[pair]) {
        count(r.ns, kind.counts[pair], kind.classes[pair]);
        kind.counted[pair] = true;
    }
    return kind.counts[pair];
}

} // namespace

const class_counts &heterozygote_class_counts()
{
    return counted(heterozygote_kind, count_heterozygote);
}

const class_counts &homozygote_class_counts()
{
    return counted(homozygote_kind, count_homozygote);
}
