// The lower part of the heterozygote tree of the multiple-step method: the
// subtrees below a fixed depth near ns, each summed as a whole.
#ifndef ORTAVIN_MODEL_HETEROZYGOTE_TAILS_H
#define ORTAVIN_MODEL_HETEROZYGOTE_TAILS_H

#include <cstdint>

// Sets the tails up for the run in the enumeration record, with the factors
// (1 - R1) * 0.5 and R1, for a walk that starts at start_depth. Returns the
// depth of the tail roots, start_depth or more (ns or more: no tails).
std::int32_t prepare_heterozygote_tails(std::int32_t start_depth, double one_allele_factor,
                                        double both_alleles_factor);

// Adds to the heterozygote accumulators, in their order, the stopping sequences
// below the tail root with the counts a and b and the probability p, a root that
// does not stop itself.
void add_heterozygote_tail(std::int32_t a, std::int32_t b, double p);

// What is done with a sequence that reaches a tail root without stopping.
typedef void (*heterozygote_tail_action)(std::int32_t a, std::int32_t b, double p);

// Walks the heterozygote tree below a sequence of length depth, counts a and b
// and probability p, in the order of the enumeration: adds each sequence that
// stops above tail_depth to the sums, hands each one that reaches tail_depth
// to at_tail, and skips subtrees of probability 0. Uses the factors given to
// prepare_heterozygote_tails.
void walk_heterozygote_tree(std::int32_t depth, double p, std::int32_t a, std::int32_t b,
                            std::int32_t tail_depth, heterozygote_tail_action at_tail);

#endif
