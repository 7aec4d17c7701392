// The confirmed genotypes in the formats other tools read; each export is its
// header line and the text that follows, written through the programs' CSV
// output (whole or not at all).
//
// Genepop: a title line, the loci one a line, then "Pop" before each
// population's samples, a sample as "NAME , " and each locus as six digits,
// the two alleles as three-digit codes (allele_numbers up to 999), 000000
// where no genotype is confirmed. A comma in a sample name, which would end
// the name, is written as "_".
//
// GenAlEx: its sheet as CSV, every line as wide as the widest: the loci, the
// samples, the populations and each one's size; the title and the populations'
// names; "Sample", "Pop" and each locus over its two columns; then a sample a
// row, its population and two whole-number alleles per locus (allele_numbers),
// 0 where none is confirmed.
//
// Genotypes table: sample, then LOCUSa and LOCUSb for each locus, one row per
// sample, the alleles as the replicates table names them (a homozygote's
// twice), NA where none is confirmed: a wide table that ortavin_pilot reads as
// its reference and ortavin_match as its genotypes.
#ifndef ORTAVIN_CALL_GENOTYPE_EXPORTS_H
#define ORTAVIN_CALL_GENOTYPE_EXPORTS_H

#include <string>
#include <vector>

#include "engine/calls/study_calls.h"
#include "engine/calls/study_typing.h"
#include "files/csv_table.h"

// The largest allele each format takes as itself.
const long GENEPOP_LARGEST_ALLELE = 999;
const long GENALEX_LARGEST_ALLELE = 2147483647;

struct export_text {
    std::vector<std::string> header; // the first line's fields
    std::string rest;                // the lines after it
};

export_text genepop_export(const study_typing &study, const study_calls &calls);
export_text genalex_export(const study_typing &study, const study_calls &calls);

std::vector<std::string> genotypes_table_columns(const study_typing &study);
std::vector<csv_row> genotypes_table_rows(const study_typing &study, const study_calls &calls);

// The loci whose alleles Genepop's three digits or GenAlEx's whole numbers
// take by their place in the locus's order, not as they stand.
std::vector<std::string> renumbered_loci(const study_typing &study, long largest);

#endif
