// The approaches of Functions 2 and 4 that reach their level.
#ifndef ORTAVIN_ENGINE_APPROACH_SEARCH_H
#define ORTAVIN_ENGINE_APPROACH_SEARCH_H

#include <vector>

#include "engine/request_checks.h"

struct model_workspace;

// The approaches of a request that has passed that reach its level, m
// ascending, then n.
std::vector<approach_listing_row> find_approaches(model_workspace &workspace, const approach_listing_request &request);

#endif
