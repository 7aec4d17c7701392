// The replicates of a study as the multiple-step method walks them: for each
// sample at each locus, its replicates in their order, each as the indexes of
// the alleles it showed among its locus's alleles; read by the engine's table
// reader (every layout the pilot reads) and, with --population, the population of
// each sample from a column of the same table.
#ifndef ORTAVIN_ENGINE_CALLS_STUDY_TYPING_H
#define ORTAVIN_ENGINE_CALLS_STUDY_TYPING_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tables/genotype_rows.h"
#include "engine/tables/replicate_tally.h"
#include "engine/tables/table_layout.h"

// One sample at one locus.
struct typed_sample_locus {
    std::size_t sample; // index into study_typing::samples
    std::size_t locus;  // index into study_typing::loci
    // Its replicates in order: by their labels where the table numbers them
    // (numbers by value, before any other label, which keep the order of the
    // table), else in the order of the table; an empty one failed to amplify.
    std::vector<std::vector<int>> replicates;
};

struct study_typing {
    std::string description;              // how the table was read
    std::vector<std::string> samples;     // in the order they first show
    std::vector<std::string> populations; // of each sample ("" without --population)
    std::vector<std::string> loci;        // in the order they first show
    // Each locus's alleles, sizes by value and before other labels, which go
    // in text order: an allele's index is its place here.
    std::vector<std::vector<std::string>> alleles;
    std::vector<typed_sample_locus> pairs; // in the order of their first replicate
};

// How the replicates file is read: as the pilot reads it (its delimiter and
// layout, missing codes, bins and codes kept), and population_column, when not
// empty, the column (as the header has it, or regardless of case, spaces, dots
// and underscores) that gives each sample's population.
struct study_reading {
    table_request request;
    std::vector<std::string> missing_codes = DEFAULT_MISSING_CODES;
    double allele_bin = 1.0;
    bool keep_codes = false;
    std::string population_column;
};

// Reads the replicates table whose rows come from rows (named name in every
// message) as the pilot reads its replicates; read tells how (its layout and
// header). False with the message when a row cannot be had or read as the
// pilot's reader says, the population column is not in the header, or a
// sample is given two populations. The description is left to the caller.
bool read_study_typing_rows(const std::string &name, const table_row_source &rows, const study_reading &reading,
                            study_typing &study, genotype_rows_read &read, std::string &error);

// Reads the replicates file as the pilot does (a GenAlEx sheet's count and
// title lines passed over), and says how in the description; false as above,
// or when the file cannot be read.
bool read_study_typing(const std::string &path, const study_reading &reading, study_typing &study,
                       std::string &error);

#endif
