// The model's computations that the faces call themselves, through the engine:
// the workspace of one thread's stores, P(E1) and P(E2) of an approach (as the
// listings report them: engine/approach_search.h), the
// thresholds of Functions 1 and 3, the multiple-step sums and the plan at
// (R1, R2). The R package and the page include engine/ headers alone; this is
// the one that brings them the model's.
#ifndef ORTAVIN_ENGINE_COMPUTATIONS_H
#define ORTAVIN_ENGINE_COMPUTATIONS_H

#include "model/approach_plan.h"
#include "model/correct_call_probabilities.h"
#include "model/model_workspace.h"
#include "model/replicate_enumeration.h"
#include "model/threshold_searches.h"

#endif
