// The typing errors of each locus read from the pilot's estimates, and how
// sure each genotype is, from the caller's posteriors.
#ifndef ORTAVIN_MATCH_TYPING_ERROR_RATES_H
#define ORTAVIN_MATCH_TYPING_ERROR_RATES_H

#include <string>
#include <vector>

#include "engine/matches/locus_typing_errors.h"
#include "engine/matches/typed_samples.h"
#include "engine/text_encoding.h"

// Both tables are read as every table is (engine/tables/table_rows.h), one not
// in UTF-8 in fallback's code page, which then sets *read_in_code_page (when
// given) true.

// The rates of each of loci from the table of ortavin_pilot --csv at path,
// by the rule of engine/matches/locus_error_rates.h; the messages name the
// file.
bool read_locus_error_rates(const std::string &path, const std::vector<std::string> &loci,
                            std::vector<locus_typing_errors> &rates, std::string &error, const code_page &fallback = {},
                            bool *read_in_code_page = nullptr);

// The posterior of each sample's genotype at each locus, [sample][locus], from
// the table of ortavin_call --csv at path, by the rule of
// engine/matches/genotype_reliability.h (genotypes_path names the genotypes'
// table); the messages name the file.
bool read_genotype_reliability(const std::string &path, const typed_samples &samples,
                               const std::string &genotypes_path, std::vector<std::vector<double>> &posteriors,
                               std::string &error, const code_page &fallback = {},
                               bool *read_in_code_page = nullptr);

#endif
