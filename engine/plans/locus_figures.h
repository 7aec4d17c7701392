// One locus of a study under the multiple-step method at (ms, ns): the
// probability that its genotype is called correctly and the PCRs it takes.
//
// With H the share of heterozygous samples at the locus and F the share of
// PCRs that fail to amplify (a failed PCR is typed again, so each replicate
// takes 1 / (1 - F) PCRs on average):
//   P(correct)    = H * (heterozygote reliability) + (1 - H) * (homozygote reliability)
//   expected PCRs = (H * (heterozygote expected replicates)
//                    + (1 - H) * (homozygote expected replicates)) / (1 - F)
// formed in that order.
#ifndef ORTAVIN_ENGINE_PLANS_LOCUS_FIGURES_H
#define ORTAVIN_ENGINE_PLANS_LOCUS_FIGURES_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/replicate_enumeration.h"

struct model_workspace;

// The greatest ns and ms a plan gives a locus, as the scan searches.
enum { PLAN_MAX_NS = 30, PLAN_MAX_MS = 15 };

// Successes x of n replicates, as a pilot counted them.
struct pilot_count {
    std::int64_t successes = 0;
    std::int64_t replicates = 0;
};

// A beta distribution of a reliability, Beta(a, b).
struct beta_posterior {
    double a = 0.5;
    double b = 0.5;
};

// What a plan knows of one locus.
struct locus_values {
    std::string name;
    double r1 = 0;             // a heterozygote replicate shows both alleles
    double r2 = 0;             // a homozygote replicate shows no false allele
    double heterozygosity = 0; // the share of heterozygous samples
    double failure = 0;        // the share of PCRs that fail to amplify
    bool counted = false;      // the pilot's counts behind r1 and r2 are known
    pilot_count r1_count, r2_count;
    beta_posterior r1_posterior, r2_posterior; // with counts: what the pilot knows of R1 and R2
    double typed_per_sample = 0; // with counts: the pilot's PCRs per genotyped sample, failed ones too
};

// The figures of one locus at one (ms, ns).
struct locus_option {
    std::int32_t ms = 0, ns = 0;
    double p_correct = 0;
    double expected_pcrs = 0;
};

// P(correct) from the two reliabilities and expected PCRs from the two
// expected replicates, by the formulas above.
locus_option locus_option_of(const locus_values &locus, std::int32_t ms, std::int32_t ns,
                             const enumeration_sums &sums);

// The four sums from the class counts (model/replicate_aggregated_enumeration.h),
// the same quantities as the walk within rounding, at a cost that grows with
// ns squared: what the search compares. nullopt when memory lacks.
std::optional<enumeration_sums> searched_sums(model_workspace &workspace, std::int32_t ms, std::int32_t ns, double r1,
                                              double r2);

// The four sums as the calculator reports them for the multiple-step method
// (its walk, with the expected replicates' exact five decimals) where it
// accepts ns (up to 20); beyond, the class sums with the expected replicates'
// exact five decimals (model/approach_plan.h). nullopt when memory lacks.
std::optional<enumeration_sums> reported_sums(model_workspace &workspace, std::int32_t ms, std::int32_t ns, double r1,
                                              double r2);

// Each locus's options: every (ms, ns) with ns <= PLAN_MAX_NS and ms <=
// PLAN_MAX_MS, by ns then ms, their figures from the searched sums. Loci of
// the same R1 and R2 share one set of sums. False when memory lacks.
bool locus_options(model_workspace &workspace, const std::vector<locus_values> &loci,
                   std::vector<std::vector<locus_option>> &options);

#endif
