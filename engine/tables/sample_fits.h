// How each sample's replicates fit the joint fit of a pilot (engine/tables/joint_estimates.h):
// the screen for bad samples (of faeces or hair, say), whose replicates drop
// out or show false alleles more than the others'.
//
// At the fit, each sample-locus's most probable genotype class gives the
// replicates that agree with it (a heterozygote's showing both alleles, a
// homozygote's showing its allele alone; none under a class with an unseen
// allele). The sample's own R1 and R2 are one EM step from its genotype
// posteriors at the pooled rates of all loci (its expected replicates of each
// kind at all its loci); the likelihood ratio
//   LR = 2 (log L_sample(own R1, R2) - log L_sample(pooled R1, R2)),
// at least 0 by the EM step, tells how much better its own rates explain it,
// the genotype frequencies those of the fit; the sample is flagged
// when LR exceeds the 0.999 quantile of chi-squared with 2 degrees of freedom
// (13.8) and one of its own rates is below that of all loci pooled. No
// multiprecision: a sum and an exponential per genotype class. Every
// sample-locus counts, those a large table's fit passed over too, at the
// parameters of the fit.
#ifndef ORTAVIN_ENGINE_TABLES_SAMPLE_FITS_H
#define ORTAVIN_ENGINE_TABLES_SAMPLE_FITS_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tables/joint_estimates.h"

struct sample_fit {
    std::string sample;
    std::int64_t sample_loci = 0;
    std::int64_t left_out = 0; // sample-loci without an amplified replicate
    double amplified = 0;
    double agreeing = 0;  // with the most probable genotypes
    bool has_r1 = false, has_r2 = false;
    double r1 = 0, r2 = 0; // its own
    double likelihood_ratio = 0;
    bool flagged = false;
};

const double BAD_SAMPLE_RATIO = 13.815510557964274; // chi-squared, 2 degrees of freedom, 0.999

// Every sample of the pilot, worst first: by LR, where one of its own rates is
// below the pooled one, then by -LR (the samples that fit better than the
// rest last); the most probable genotypes at each locus's own rates.
std::vector<sample_fit> fit_samples(const replicate_tally &tally, const pilot_loci &loci, const fit_result &fit,
                                    const typing_rates &pooled);

#endif
