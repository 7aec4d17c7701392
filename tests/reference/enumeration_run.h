// One run of the multiple-step enumeration, both halves, in any of its forms:
// the fast walk, the reference form or the class-counted sums.
#ifndef ORTAVIN_TESTS_REFERENCE_ENUMERATION_RUN_H
#define ORTAVIN_TESTS_REFERENCE_ENUMERATION_RUN_H

#include <cstdint>

#include "model/replicate_enumeration.h"

struct model_workspace;

enum enumeration_form { FAST_WALK, REFERENCE_FORM, CLASS_SUMS };

// The four sums of the run, each half enumerated from its prefix of depth
// outcome codes (the class-counted sums take none), the fast forms with the
// stores of workspace. A run that cannot have its memory gives sums that are
// not numbers.
enumeration_sums run_enumeration(model_workspace &workspace, enumeration_form form, std::int32_t ms, std::int32_t ns,
                                 double r1, double r2, std::int32_t depth = 0, const std::int8_t *het_prefix = nullptr,
                                 const std::int8_t *hom_prefix = nullptr);

#endif
