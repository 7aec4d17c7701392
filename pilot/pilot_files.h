// The two input files of a pilot study, read as they stream into the tally.
//
// Replicates file: a long table, one row per PCR replicate of one sample at
// one locus (sample, locus, replicate, two alleles), or a wide one, one row per
// replicate of a sample with two columns per locus (engine/tables/table_layout.h).
// Reference file: the same shapes, one genotype per sample and locus.
// Alleles are labels or sizes, compared as text; missing-data codes stand for
// no allele (engine/tables/replicate_tally.h).
#ifndef ORTAVIN_PILOT_PILOT_FILES_H
#define ORTAVIN_PILOT_PILOT_FILES_H

#include <string>

#include "engine/tables/replicate_tally.h"
#include "engine/tables/table_layout.h"
#include "engine/text_encoding.h"

// Reads the replicates file into the tally, which tally_begin prepared, and
// tells in description how it was read (shape, delimiter, columns; that rows
// number the replicates when no column does; the code page of request's in
// which a file not in UTF-8 was read). False with a message naming the
// file, the line and, for a value, the column, when the file cannot be read
// (engine/tables/table_rows.h), its header cannot be mapped, a name or value is not
// accepted or a replicate is listed twice (engine/tables/replicate_tally.h), a
// replicate shows a third allele, or the file has no replicates.
bool read_pilot_replicates(const std::string &path, const table_request &request, std::string &description,
                           replicate_tally &tally, std::string &error);

// Reads the reference file's genotypes into the tally, after the replicates,
// a file not in UTF-8 in fallback's code page (and in_code_page then true).
// False as above, and when a genotype of a long table has no allele or a
// sample-locus is given twice. A wide table's locus without an allele gives no
// genotype.
bool read_reference_genotypes(const std::string &path, const code_page &fallback, replicate_tally &tally,
                              bool &in_code_page, std::string &error);

#endif
