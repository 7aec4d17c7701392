// The PCRs of the next round: each sample-locus still to be typed more gets
// the replicates the rule needs at least, or --batch K of them where that is
// more (never beyond its ns), sorted by sample and then locus (as texts), so
// that a lab makes its plate from the list.
#ifndef ORTAVIN_ENGINE_CALLS_NEXT_ROUND_H
#define ORTAVIN_ENGINE_CALLS_NEXT_ROUND_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/calls/locus_setting.h"
#include "engine/calls/study_calls.h"
#include "engine/calls/study_typing.h"

struct next_pcrs {
    std::size_t pair; // index into study_typing::pairs
    std::int32_t replicates;
};

// The round, in the order above.
std::vector<next_pcrs> next_round(const study_typing &study, const study_calls &calls,
                                  const std::vector<locus_setting> &settings, std::int32_t batch);

#endif
