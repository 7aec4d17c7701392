// The expected numbers of replicates of the multiple-step method, and its
// reliabilities, as the reports print them: the five decimals of the exact sum
// over the stopping sequences, for the doubles R1 and R2 the program read.
//
// A sum is formed in doubles, sequence by sequence (the walk) or class by class
// (the class counts, model/replicate_class_counts.h), and is off the exact sum
// by its rounding. With u = 2^-53 and g(n) = n u / (1 - n u), a sum of M
// non-negative terms, each within a relative g(t) of its exact value, is within
//   (g(M - 1) + g(t) / (1 - g(t))) / (1 - g(M - 1)) of its own size
// (plus a subnormal's worth per term; a reliability's terms are the same
// probabilities without the depth): for the walk M is the number of stopping
// sequences (taken as that of the partial sequences it visits, which is
// larger) and t = 2 ns + 1 (the factors, the running product, depth times
// it); for the class sums M is the number of classes and t = ns + 5 (the
// factor, its correctly rounded power, the other power, two products and the
// depth). Where no five-decimal rounding boundary lies within that distance of
// the double, its five decimals are the exact sum's and it is reported as it
// is. Otherwise the class sums are formed (after a walk), and where they do not
// settle it either, the exact sum, a dyadic number, from the class counts.
#ifndef ORTAVIN_MODEL_REPORTED_EXPECTED_REPLICATES_H
#define ORTAVIN_MODEL_REPORTED_EXPECTED_REPLICATES_H

#include <cstdint>
#include <optional>

#include "model/replicate_stop_rules.h"
#include "numerics/exact_dyadic.h"

struct model_workspace;

enum genotype_half { HETEROZYGOTE_HALF, HOMOZYGOTE_HALF };
enum sum_order { WALK_ORDER, CLASS_ORDER };
enum genotype_quantity { EXPECTED_REPLICATES, RELIABILITY };

// The quantity of one half of a run (1 <= ms <= ns <= 31), whose
// per-replicate probability is r (R1 or R2) and whose sum in order came out as
// computed: computed wherever it shows the exact sum's five decimals, else the
// double nearest the exact sum (or, should that one show other decimals, the
// next double towards the exact sum). nullopt when the memory for the class
// counts cannot be had.
std::optional<double> reported_sum(model_workspace &workspace, genotype_quantity quantity, genotype_half half,
                                   run_limits run, double r, double computed, sum_order order);

// The exact sum of the quantity over the stopping sequences of one half of a
// run, a dyadic number (the probabilities are those of the double r exactly);
// nullopt when the memory for the class counts cannot be had.
std::optional<dyadic> exact_multiple_step_sum(model_workspace &workspace, genotype_quantity quantity,
                                              genotype_half half, run_limits run, double r);

// How far the value reported_sum gave, reported, can lie from the exact sum
// in either order: the larger of the two orders' bounds above, and four units
// in the last place of reported for the doubles it may have been moved by.
// nullopt when the memory for the class counts cannot be had.
std::optional<double> reported_sum_bound(model_workspace &workspace, genotype_half half, run_limits run,
                                         double reported);

// reported_sum of the expected replicates.
std::optional<double> reported_expected_replicates(model_workspace &workspace, genotype_half half, run_limits run,
                                                   double r, double computed, sum_order order);

#endif
