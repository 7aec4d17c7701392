// How sure a plan is of its level, given that R1 and R2 of each locus are
// estimates from a pilot's counts: under the Jeffreys posteriors
//   R1 ~ Beta(x1 + 1/2, n1 - x1 + 1/2),  R2 ~ Beta(x2 + 1/2, n2 - x2 + 1/2)
// of every locus, independent, the probability that the plan's P(all loci
// correct) still reaches the level. It is estimated by Monte Carlo: each draw
// takes R1 and R2 of every locus (a beta variate as G1 / (G1 + G2) of two
// gamma variates), forms each locus's P(correct) at its (ms, ns) from the
// class counts of the model (the powers by repeated multiplication, which a
// draw needs no better), and counts the draws whose product reaches the
// level. The
// estimate p of N draws has the standard error sqrt(p (1 - p) / N). The
// generator is a 64-bit Mersenne twister seeded with a fixed number, so a run
// gives the same figures every time.
//
// More replicates: k more replicates of every locus, for R1 and for R2 alike,
// whose successes come in the shares seen (x + k x / n of n + k), narrow the
// posteriors around the estimates. The fewest k at which the probability,
// from the same draws' seed, reaches the wanted one is found by doubling k and
// then halving the interval.
#ifndef ORTAVIN_PLAN_PLAN_CERTAINTY_H
#define ORTAVIN_PLAN_PLAN_CERTAINTY_H

#include <cstdint>
#include <optional>
#include <vector>

#include "plan/locus_figures.h"

struct model_workspace;

const std::int32_t CERTAINTY_DRAWS = 10000;
const std::uint64_t CERTAINTY_SEED = 20261224;
// The most more replicates looked at.
const std::int64_t MOST_MORE_REPLICATES = 1 << 20;

struct plan_certainty {
    double probability = 0;    // of the plan reaching its level
    double standard_error = 0; // of that Monte Carlo estimate
    std::int32_t draws = 0;
};

// The probability that the plan (one option per locus, loci with counts)
// reaches level, with extra more replicates per locus and reliability.
// nullopt when memory lacks.
std::optional<plan_certainty> plan_reaches_level(model_workspace &workspace, const std::vector<locus_values> &loci,
                                                 const std::vector<locus_option> &plan, double level,
                                                 std::int64_t extra = 0);

// Whether the plan reaches level at the shares of successes seen, where many
// more replicates put the posteriors; nullopt when memory lacks.
std::optional<bool> reaches_at_shares_seen(model_workspace &workspace, const std::vector<locus_values> &loci,
                                           const std::vector<locus_option> &plan, double level);

// The fewest more replicates at which the probability reaches wanted: 0 when
// the probability now already does, -1 when the plan falls short at the
// shares seen or no number within MOST_MORE_REPLICATES does it; nullopt when
// memory lacks.
std::optional<std::int64_t> more_replicates_for(model_workspace &workspace, const std::vector<locus_values> &loci,
                                                const std::vector<locus_option> &plan, double level, double wanted,
                                                double now);

#endif
