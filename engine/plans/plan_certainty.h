// How sure a plan is of its level, given that R1 and R2 of each locus are
// known only as the pilot's posteriors (engine/plans/locus_figures.h: the columns of
// the pilot's table, else the Jeffreys posteriors of its counts), each locus
// and each of R1 and R2 independent.
//
// The assurance of a plan is the posterior probability that its P(all loci
// correct) reaches the level:
//   assurance = P( sum_i log P_i(correct | R1_i, R2_i) >= log level ).
// It is estimated from D draws of every locus's R1 and R2 (Boost.Random's
// beta distribution from a 64-bit Mersenne twister of each locus seeded
// from a fixed seed, so a run gives the same figures every time), the same
// draws for every plan
// compared: the share of draws in which the plan reaches the level, with the
// standard error sqrt(a (1 - a) / D). In each draw a locus's P(correct) at its
// (ms, ns) is formed from the class counts of the model
// (model/replicate_class_counts.h), the powers by repeated multiplication,
// which a draw needs no better, and kept as its logarithm, so that a plan's
// draws are the sums of its loci's.
//
// More replicates: k more pilot replicates of a locus (for R1 or for R2),
// whose successes come in the shares the posterior expects (a + k a / (a + b)
// and b + k b / (a + b)), narrow its posteriors around their means.
#ifndef ORTAVIN_ENGINE_PLANS_PLAN_CERTAINTY_H
#define ORTAVIN_ENGINE_PLANS_PLAN_CERTAINTY_H

#include <cstdint>
#include <vector>

#include "engine/plans/locus_figures.h"

struct model_workspace;

const std::int32_t CERTAINTY_DRAWS = 4000;
const std::uint64_t CERTAINTY_SEED = 20261224;

// D draws of R1 and R2 of every locus: r1[i][d], r2[i][d].
struct posterior_draws {
    std::int32_t draws = 0;
    std::vector<std::vector<double>> r1, r2;
};

// The posterior of a reliability after more replicates in the expected shares.
beta_posterior with_more_replicates(const beta_posterior &posterior, double more);

// More pilot replicates of one locus, for R1 and for R2.
struct more_typing {
    double r1 = 0;
    double r2 = 0;
};

// The draws of locus i's posteriors with more replicates into draws.r1[i]
// and draws.r2[i], from a generator of its own seeded by (seed, i), so that
// the draws of one locus do not depend on the others.
void draw_locus_posteriors(const locus_values &locus, const more_typing &more, std::uint64_t seed, std::size_t i,
                           posterior_draws &draws);

// The draws of each locus's posteriors, more[i] more replicates of locus i
// (none when more is empty), from seed.
posterior_draws draw_posteriors(const std::vector<locus_values> &loci, const std::vector<more_typing> &more,
                                std::int32_t draws, std::uint64_t seed);

// log P(correct) of locus i at (ms, ns) in every draw; false when memory lacks.
bool drawn_log_reliabilities(model_workspace &workspace, const locus_values &locus, const posterior_draws &draws,
                             std::size_t i, std::int32_t ms, std::int32_t ns, std::vector<double> &logs);

struct plan_certainty {
    double probability = 0;    // of the plan reaching its level
    double standard_error = 0; // of that Monte Carlo estimate
    std::int32_t draws = 0;
};

// The assurance from the plan's summed logs of every draw.
plan_certainty certainty_of_sums(const std::vector<double> &sums, double level);

// The assurance of a plan (one option per locus) over draws; false when memory lacks.
bool plan_certainty_over(model_workspace &workspace, const std::vector<locus_values> &loci,
                         const std::vector<locus_option> &plan, const posterior_draws &draws, double level,
                         plan_certainty &certainty);

#endif
