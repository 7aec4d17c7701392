// The confirmed genotypes of a study as the exports write them: samples
// grouped by population (in the order the populations first show, the samples
// of each in the order they first show), and each locus's alleles as whole
// numbers where a format needs them.
#ifndef ORTAVIN_ENGINE_CALLS_CONFIRMED_GENOTYPES_H
#define ORTAVIN_ENGINE_CALLS_CONFIRMED_GENOTYPES_H

#include <string>
#include <vector>

#include "engine/calls/study_calls.h"
#include "engine/calls/study_typing.h"

struct population_group {
    std::string name;            // its --population text, "1" without one
    std::vector<std::size_t> samples; // indexes into study_typing::samples
};

std::vector<population_group> population_groups(const study_typing &study);

// The confirmed genotype of every sample at every locus: [sample][locus] the
// two allele indexes (a homozygote's twice), -1 where none is confirmed.
using genotype_grid = std::vector<std::vector<std::pair<int, int>>>;
genotype_grid confirmed_grid(const study_typing &study, const study_calls &calls);

// Each allele of a locus as a whole number: its own where every allele of the
// locus is a whole number from 1 to largest, else its place in the locus's
// order, from 1. False in renumbered when the places are used.
std::vector<long> allele_numbers(const std::vector<std::string> &alleles, long largest, bool &renumbered);

#endif
