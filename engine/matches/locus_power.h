// How well the loci of a study tell individuals apart: each locus's PI and
// PIsib (engine/matches/identity_probability.h) and their products over the loci taken
// in order of power, the most telling first, which is the probability that
// two individuals share their genotypes at all of the loci so far (the loci
// taken as independent).
#ifndef ORTAVIN_ENGINE_MATCHES_LOCUS_POWER_H
#define ORTAVIN_ENGINE_MATCHES_LOCUS_POWER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/matches/typed_samples.h"

// The copies of each allele of locus among the samples typed there (a
// homozygote's allele twice), in the order of samples.alleles[locus].
std::vector<std::int64_t> allele_copies(const typed_samples &samples, std::size_t locus);

struct locus_power {
    std::size_t locus = 0;   // index into the table's loci
    std::size_t alleles = 0; // seen among the samples
    std::int64_t typed = 0;  // samples typed
    double pi = 1, pi_sib = 1;
    double cumulative_pi = 1, cumulative_pi_sib = 1; // over this locus and those before it
};

// Every locus, in order of power: PIsib ascending, then PI, then the table's
// order.
std::vector<locus_power> loci_by_power(const typed_samples &samples);

// The fewest loci, taken in that order, whose cumulative PIsib is below
// bound; 0 when all of them do not reach it.
std::size_t loci_needed_below(const std::vector<locus_power> &loci, double bound);

#endif
