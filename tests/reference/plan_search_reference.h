// The first form of the exact search of the cheapest plan, kept as the
// reference that the frontier search is held against.
#ifndef ORTAVIN_TESTS_REFERENCE_PLAN_SEARCH_REFERENCE_H
#define ORTAVIN_TESTS_REFERENCE_PLAN_SEARCH_REFERENCE_H

#include <vector>

#include "engine/plans/plan_search.h"

// The cheapest plan, every partial plan over the first loci formed and sorted.
study_plan reference_cheapest_plan(const std::vector<std::vector<locus_option>> &options, double level);

#endif
