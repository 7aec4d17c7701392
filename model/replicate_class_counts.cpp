// Class counts of the multiple-step method, depth by depth.
//
// At depth d the live classes are the sequences that no stop rule has ended at
// any depth up to d - 1, grouped by their outcome counts. Each live class meets
// the stop rules of depth d (model/replicate_stop_rules.h, the same the walk
// applies); a class that stops joins the stopping classes of depth d, one that
// goes on passes its count to each class one outcome further.
#include "model/replicate_class_counts.h"

#include <cstring>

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

// One counting: the live classes of the current and of the next depth by two of
// their outcome counts (the third, if any, is the rest of the depth), the
// stopping classes of the current depth by marked count, and the counts so far.
struct counting {
    std::int64_t live[SIDE + 1][SIDE + 1];
    std::int64_t next_live[SIDE + 1][SIDE + 1];
    std::int64_t stopping[SIDE + 1];
    std::int64_t stopping_reliable[SIDE + 1];
    sequence_class *classes;
    class_counts counts;
};

void start_counting(counting &c, sequence_class *classes)
{
    std::memset(c.live, 0, sizeof c.live);
    std::memset(c.next_live, 0, sizeof c.next_live);
    std::memset(c.stopping, 0, sizeof c.stopping);
    std::memset(c.stopping_reliable, 0, sizeof c.stopping_reliable);
    c.live[0][0] = 1;
    c.classes = classes;
    c.counts = {classes, 0, 0};
}

// Appends the stopping classes of depth to the counts and clears them, then
// makes the next depth's live classes the current ones.
void finish_depth(counting &c, std::int32_t depth)
{
    for (std::int32_t marked = 0; marked <= depth; marked++) {
        if (c.stopping[marked] == 0)
            continue;
        c.classes[c.counts.class_total++] = {depth, marked, c.stopping[marked], c.stopping_reliable[marked]};
        c.stopping[marked] = 0;
        c.stopping_reliable[marked] = 0;
    }
    std::memcpy(c.live, c.next_live, sizeof c.live);
    std::memset(c.next_live, 0, sizeof c.next_live);
}

// Counts a live class of sequences that stops by rule into the stopping class
// of its marked count; false, counting nothing, when rule is GO_ON.
bool count_stopping_class(counting &c, stop_rule rule, std::int32_t marked, std::int64_t sequences)
{
    if (rule == GO_ON)
        return false;
    c.stopping[marked] += sequences;
    if (rule == STOP_RELIABLE)
        c.stopping_reliable[marked] += sequences;
    return true;
}

} // namespace

// Live heterozygote classes by (first only, both); the second-only count is the rest.
class_counts count_heterozygote_classes(run_limits run, sequence_class *classes)
{
    counting c;
    start_counting(c, classes);
    for (std::int32_t depth = 0; depth <= run.ns; depth++) {
        for (std::int32_t first_only = 0; first_only <= depth; first_only++)
            for (std::int32_t both = 0; first_only + both <= depth; both++) {
                std::int64_t sequences = c.live[first_only][both];
                if (sequences == 0)
                    continue;
                c.counts.partial_sequences += sequences;
                stop_rule rule = heterozygote_stop(run, depth, first_only + both, depth - first_only);
                if (count_stopping_class(c, rule, both, sequences))
                    continue;
                c.next_live[first_only + 1][both] += sequences;
                c.next_live[first_only][both + 1] += sequences;
                c.next_live[first_only][both] += sequences;
            }
        finish_depth(c, depth);
    }
    return c.counts;
}

// Live homozygote classes by (false allele, clean).
class_counts count_homozygote_classes(run_limits run, sequence_class *classes)
{
    counting c;
    start_counting(c, classes);
    for (std::int32_t depth = 0; depth <= run.ns; depth++) {
        for (std::int32_t f = 0; f <= depth; f++) {
            std::int32_t z = depth - f;
            std::int64_t sequences = c.live[f][z];
            if (sequences == 0)
                continue;
            c.counts.partial_sequences += sequences;
            if (count_stopping_class(c, homozygote_stop(run, depth, z, f), f, sequences))
                continue;
            c.next_live[f][z + 1] += sequences;
            c.next_live[f + 1][z] += sequences;
        }
        finish_depth(c, depth);
    }
    return c.counts;
}
