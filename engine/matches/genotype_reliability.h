// How sure each typed genotype is: its posterior from a caller's table of
// confirmed genotypes.
#ifndef ORTAVIN_ENGINE_MATCHES_GENOTYPE_RELIABILITY_H
#define ORTAVIN_ENGINE_MATCHES_GENOTYPE_RELIABILITY_H

#include <string>
#include <vector>

#include "engine/matches/typed_samples.h"
#include "engine/tables/genotype_rows.h"

// The posterior of each sample's genotype at each locus, [sample][locus], from
// rows, the table of ortavin_call --csv (sample,locus,...,allele1,allele2,...,
// posterior), named name in every message; NaN where it gives none (NA, or no
// row). Rows of samples or loci not in samples, or of genotypes untyped
// there, are not used; an allele2 of no value is allele1 (a homozygote).
// False with "NAME, line N: what" when the rows cannot be had, a column is
// missing, a posterior is not a probability, a genotype is given twice or
// differs from the one of samples (genotypes_name names their table).
bool read_genotype_reliability_rows(const std::string &name, const table_row_source &rows,
                                    const typed_samples &samples, const std::string &genotypes_name,
                                    std::vector<std::vector<double>> &posteriors, std::string &error);

#endif
