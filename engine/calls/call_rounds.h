// How a study's calls came about: for each locus, its sample-loci as the rule
// calls them on their first k replicates, for every k from 1 up to the most
// any sample-locus has (a sample-locus with fewer stays as its replicates
// leave it).
#ifndef ORTAVIN_ENGINE_CALLS_CALL_ROUNDS_H
#define ORTAVIN_ENGINE_CALLS_CALL_ROUNDS_H

#include <string>
#include <vector>

#include "engine/calls/locus_setting.h"
#include "engine/calls/study_typing.h"

// One locus: after the first k replicates of each sample-locus (k = 1, 2, ...,
// index k - 1), how many are confirmed, to be typed more and failed.
struct locus_call_rounds {
    std::string name;
    std::vector<int> confirmed, pending, failed;
};

// Every locus of the study, in its order, by its setting's ms and ns.
std::vector<locus_call_rounds> calls_by_replicates(const study_typing &study,
                                                   const std::vector<locus_setting> &settings);

#endif
