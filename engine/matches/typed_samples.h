// The genotypes to be matched: one consensus genotype per sample and locus,
// from a table with a sample column and two columns per locus (the wide
// layout), or one row per sample and locus (the long layout), read by the
// engine's table reader (engine/tables/table_layout.h), as the pilot reads its
// tables: the same column names, delimiters and missing-data codes. Each row
// of a sample is read as the one typing of it; a locus without an allele is
// untyped.
#ifndef ORTAVIN_ENGINE_MATCHES_TYPED_SAMPLES_H
#define ORTAVIN_ENGINE_MATCHES_TYPED_SAMPLES_H

#include <cstddef>
#include <string>
#include <vector>

#include "engine/tables/genotype_rows.h"
#include "engine/text_encoding.h"

// A genotype as two indexes into its locus's alleles, first <= second (equal
// for a homozygote); both NO_ALLELE where the locus is untyped.
const int NO_ALLELE = -1;

struct locus_genotype {
    int first = NO_ALLELE;
    int second = NO_ALLELE;
};

inline bool is_typed(const locus_genotype &genotype)
{
    return genotype.first != NO_ALLELE;
}

struct typed_samples {
    std::vector<std::string> samples;              // in the order of the table
    std::vector<std::string> loci;                 // in the order of the table
    std::vector<std::vector<std::string>> alleles; // per locus, in the order they first show
    std::vector<std::vector<locus_genotype>> genotypes; // [sample][locus]
};

// Reads the table whose rows come from rows, named name in every message;
// read tells how (its layout and header). False with a message naming the
// table and the line when a row cannot be read (as the pilot's replicates
// cannot), a sample is given twice at a locus, or it has no locus.
bool read_typed_sample_rows(const std::string &name, const table_row_source &rows, typed_samples &samples,
                            genotype_rows_read &read, std::string &error);

// Reads the table at path. description tells how it was read (its shape,
// delimiter and columns, as the pilot's report says it). False with a message
// Reads the table at path, a table that is not UTF-8 in fallback's code page.
// description tells how it was read (its shape, delimiter and columns, as the
// pilot's report says it, and the code page when it was read in one). False with a message
// naming the file and the line when the table cannot be read (as the pilot's
// replicates cannot), a sample is given twice at a locus, or it has no locus.
bool read_typed_samples(const std::string &path, const code_page &fallback, typed_samples &samples,
                        std::string &description, std::string &error);

// The loci typed in a sample.
inline int typed_loci(const std::vector<locus_genotype> &genotypes)
{
    int typed = 0;
    for (const locus_genotype &genotype : genotypes)
        typed += is_typed(genotype);
    return typed;
}

#endif
