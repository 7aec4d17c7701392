// The two input files of a pilot study, checked and gathered by sample and locus.
//
// Replicates file, one row per PCR replicate of one sample at one locus:
//   sample,locus,replicate,allele1,allele2
// Reference file, one row per sample and locus, its known genotype:
//   sample,locus,allele1,allele2
// Columns are found by their names in the header row, in any order; other
// columns may stand beside them and are not used. Alleles are labels or sizes,
// compared as text. allele2 is empty when one allele shows (a replicate) or for
// a homozygote (a reference genotype), and an allele given twice ("12,12") is
// one allele; both are empty in a replicate that failed to amplify.
#ifndef ORTAVIN_PILOT_PILOT_FILES_H
#define ORTAVIN_PILOT_PILOT_FILES_H

#include <cstdint>
#include <string>
#include <vector>

// The distinct alleles of a replicate or a genotype, one or two; none for a
// replicate that failed.
using allele_set = std::vector<std::string>;

// The replicates of one sample at one locus.
struct sample_locus {
    std::string sample;
    std::string locus;
    std::int64_t first_line;           // the line of its first replicate
    std::vector<allele_set> amplified; // the alleles of each replicate that amplified
    std::int64_t failed = 0;           // replicates with both alleles empty
};

// Every sample-locus of the replicates file, in the order of their first replicate.
struct pilot_replicates {
    std::vector<sample_locus> sample_loci;
    std::int64_t rows = 0;
};

// A reference genotype, with the line it was given on.
struct reference_genotype {
    std::string sample;
    std::string locus;
    allele_set alleles;
    std::int64_t line;
};

// Reads and checks the replicates file. False with a message naming the file
// and the line when it cannot be read, is empty, lacks a column, has a row with
// the wrong number of fields, an empty sample, locus or replicate, an allele2
// without an allele1, or lists a replicate of a sample at a locus twice.
bool read_pilot_replicates(const std::string &path, pilot_replicates &replicates, std::string &error);

// Reads and checks the reference file, in the order of its rows. False as above,
// and when a genotype has no allele or a sample-locus is given twice.
bool read_reference_genotypes(const std::string &path, std::vector<reference_genotype> &genotypes,
                              std::string &error);

#endif
