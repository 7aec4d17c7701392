#ifndef ORTAVIN_CALCULATOR_APPROACH_LISTING_H
#define ORTAVIN_CALCULATOR_APPROACH_LISTING_H

// Functions 2 and 4: the listing of the approaches that reach a level
// (engine/request_checks.h, engine/approach_search.h).
#include <cstdint>
#include <vector>

#include "engine/approach_search.h"

struct model_workspace;

// The report of a request that has passed, from its header to the dashes,
// through results_log; gives back its rows.
std::vector<approach_listing_row> write_approach_listing(model_workspace &workspace,
                                                         const approach_listing_request &request);

// The run of the interactive dialogue: rejected with a pause, or the report and
// the closing notice with a pause.
void run_approach_listing(model_workspace &workspace, std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                          std::int32_t mmax, double r1, double r2, double confidence, bool binomial_e1);

#endif
