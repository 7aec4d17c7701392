// The ranges of approaches that Functions 1 to 4 walk: n from nmin to nmax, m from mmin to mmax.
#ifndef ORTAVIN_ENGINE_APPROACH_RANGES_H
#define ORTAVIN_ENGINE_APPROACH_RANGES_H

#include <cstdint>
#include <optional>

#include "engine/failure.h"

// The refusal of the first range check that fails, in the order nmin, nmax,
// mmax, mmin; nothing when all pass. Accepted: 1 <= nmin <= 100,
// nmin <= nmax <= 100, 1 <= mmax <= 30, 1 <= mmin <= mmax.
std::optional<failure> approach_range_rejection(std::int32_t nmin, std::int32_t nmax, std::int32_t mmin,
                                                std::int32_t mmax);

#endif
