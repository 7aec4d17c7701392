// Each sample-locus's most probable genotype under a pilot's joint fit
// (engine/tables/joint_estimates.h, model/likeliest_genotype.h), at its
// locus's own rates: the genotypes the fit believes, in place of the
// consensus of the replicates. Every sample-locus counts, those a large
// table's fit passed over too, at the parameters of the fit.
#ifndef ORTAVIN_ENGINE_TABLES_FITTED_GENOTYPES_H
#define ORTAVIN_ENGINE_TABLES_FITTED_GENOTYPES_H

#include <vector>

#include "engine/tables/joint_estimates.h"
#include "engine/tables/replicate_tally.h"
#include "engine/tables/sample_genotypes.h"

struct fitted_genotype {
    bool estimated = false; // false where the reference gives it, or no replicate amplified
    name_id first = NO_NAME;
    name_id second = NO_NAME; // NO_NAME for a homozygote
    double probability = 0;   // its posterior probability
};

// One per pair of the tally, in its order.
std::vector<fitted_genotype> fitted_genotypes(const replicate_tally &tally, const pilot_loci &loci,
                                              const fit_parameters &parameters);

struct pilot_summary;

// The fit's genotypes of the pairs of a summary made of tally; empty unless
// its loci were estimated by the joint fit.
std::vector<fitted_genotype> summary_fitted_genotypes(const replicate_tally &tally, const pilot_summary &summary);

// The genotype the table gives pair p of the tally and how its replicates
// stand against it: the reference's where with_reference and it has one,
// else the fit's where fitted (empty without the fit) has one for the pair,
// with its posterior probability in probability, else the consensus; has_probability
// tells whether the fit gave it.
sample_locus_call table_genotype(const replicate_tally &tally, std::size_t p, bool with_reference,
                                 const std::vector<fitted_genotype> &fitted, bool &has_probability,
                                 double &probability);

#endif
