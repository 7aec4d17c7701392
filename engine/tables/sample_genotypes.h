// The genotype each replicate of a sample at a locus is compared with: the one
// the reference gives, or else the consensus of the sample's replicates there
// (or the most probable one under a joint fit, engine/tables/fitted_genotypes.h),
// and how the replicates of the sample-locus stand against it.
#ifndef ORTAVIN_ENGINE_TABLES_SAMPLE_GENOTYPES_H
#define ORTAVIN_ENGINE_TABLES_SAMPLE_GENOTYPES_H

#include <cstdint>
#include <string>

#include "engine/tables/replicate_tally.h"

enum class genotype_source { reference, consensus, likelihood, left_out };

// The genotype of one sample-locus: one allele (second is NO_NAME) for a
// homozygote, two for a heterozygote, none when it is left out with the reason.
struct called_genotype {
    genotype_source source = genotype_source::left_out;
    name_id first = NO_NAME;
    name_id second = NO_NAME;
    std::string reason;
};

// A sample-locus against its genotype.
struct sample_locus_call {
    called_genotype genotype;
    std::int64_t amplified = 0;  // replicates with an allele
    std::int64_t agreeing = 0;   // of them, those that show exactly the genotype
    bool shows_reference = true; // some replicate shows an allele of the reference genotype
};

// The consensus of one sample-locus: the alleles that show in at least two of
// its amplified replicates, in the order they first show. Left out, with the
// reason, when no replicate amplified, no allele shows in two replicates or
// more than two alleles do.
called_genotype consensus_genotype(const replicate_tally &tally, const pair_tally &pair);

// True when a replicate showing the pattern counts as a success against the
// genotype: it shows both alleles of a heterozygote, or no allele other than
// that of a homozygote (a replicate shows one or two alleles, so "exactly").
bool pattern_agrees(const called_genotype &genotype, const allele_pattern &pattern);

// The sample-locus against this genotype.
sample_locus_call compare_with_genotype(const replicate_tally &tally, const pair_tally &pair, called_genotype genotype);

// The sample-locus against its reference genotype, where with_reference and
// the reference has one, or else against its consensus.
sample_locus_call call_sample_locus(const replicate_tally &tally, const pair_tally &pair, bool with_reference);

// The short name of a source, as the genotypes table's column `status` has it:
// "reference", "consensus", "likelihood" or "left out".
const char *genotype_source_name(genotype_source source);

// The first sample-locus without a reference genotype, as a message naming the
// replicates file and the line of its first replicate; "" when each has one.
std::string missing_reference(const replicate_tally &tally, const std::string &replicates_path,
                              const std::string &reference_path);

#endif
