// The call's settings of each locus read from the programs' tables: its ms and
// ns from the plan's CSV table (ortavin_plan --csv), and its R1 and R2 from the
// pilot's CSV table (ortavin_pilot --csv), for the posteriors.
#ifndef ORTAVIN_CALL_LOCUS_SETTINGS_H
#define ORTAVIN_CALL_LOCUS_SETTINGS_H

#include <string>
#include <vector>

#include "engine/calls/locus_setting.h"
#include "engine/text_encoding.h"

// Both tables are read as every table is (engine/tables/table_rows.h), one not
// in UTF-8 in fallback's code page, which then sets *read_in_code_page (when
// given) true.

// Reads the plan's table: a row per locus with its ms and ns (the row "all",
// and loci not among loci, are not used), and expected_pcrs where it has them.
// False with the message naming the file and the line when it cannot be read,
// lacks a column, has an ms or ns out of 1 <= ms <= ns <= 30, or has no row
// for one of loci.
bool read_plan_settings(const std::string &path, const std::vector<std::string> &loci,
                        std::vector<locus_setting> &settings, std::string &error, const code_page &fallback = {},
                        bool *read_in_code_page = nullptr);

// Adds the pilot's R1 and R2 to each locus: its own row's, or the row "all"'s
// where it has none (NA). Each is the mean a / (a + b) of the row's posterior
// Beta(a, b) (r1_posterior_a, r1_posterior_b; r2_...) where the table has it,
// else (x + 1/2) / (n + 1) of its successes x of n replicates (r1_successes,
// r1_replicates; r2_...), the mean of their Jeffreys posterior, else
// r1_estimate or r2_estimate. False with the message when the table cannot be read, lacks a
// column or has an estimate that is not a probability.
bool read_estimate_settings(const std::string &path, const std::vector<std::string> &loci,
                            std::vector<locus_setting> &settings, std::string &error, const code_page &fallback = {},
                            bool *read_in_code_page = nullptr);

#endif
