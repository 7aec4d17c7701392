// The values a plan knows of each locus of a study: the same at every locus,
// or a pilot's counts at a locus, from which its heterozygosity, its share of
// failed PCRs and the posteriors of R1 and R2 follow.
//
// With x1 of n1 replicates of heterozygotes showing both alleles, x2 of n2 of
// homozygotes showing no false allele, f failed PCRs and h heterozygous and
// k homozygous sample-loci:
//   heterozygosity   = h / (h + k)
//   failure          = f / (f + n1 + n2)       (0 without a PCR)
//   typed per sample = (f + n1 + n2) / (h + k)
//   R1 ~ Beta(x1 + 1/2, n1 - x1 + 1/2), R2 ~ Beta(x2 + 1/2, n2 - x2 + 1/2)
// (the Jeffreys posteriors), unless the pilot gives its own.
#ifndef ORTAVIN_ENGINE_PLANS_STUDY_LOCUS_VALUES_H
#define ORTAVIN_ENGINE_PLANS_STUDY_LOCUS_VALUES_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/plans/locus_figures.h"

// The most loci a study may have, for which the search's time and memory are
// stated (engine/plans/plan_search.h, engine/plans/assured_plan.h).
const std::int32_t PLAN_MAX_LOCI = 100;

// count loci named L1, L2, ..., each with r1, r2 and heterozygosity and no
// counts.
std::vector<locus_values> uniform_loci(std::int32_t count, double r1, double r2, double heterozygosity);

// The Jeffreys posterior Beta(x + 1/2, n - x + 1/2) of x successes in n.
beta_posterior jeffreys_posterior(const pilot_count &count);

// The counts of a pilot's locus, planned at r1 and r2 (its lower limits, say),
// with the Jeffreys posteriors; heterozygous + homozygous must be above 0.
locus_values counted_locus(const std::string &name, const pilot_count &r1_count, const pilot_count &r2_count,
                           double r1, double r2, std::int64_t failed, std::int64_t heterozygous,
                           std::int64_t homozygous);

#endif
