// The reported plan's probabilities with the five decimals of their exact
// values. Each locus's
//   P(correct) = H * (heterozygote reliability) + (1 - H) * (homozygote reliability)
// is formed in doubles from reliabilities that are themselves sums of many
// rounded terms, and the product over the loci, P(all loci correct), gathers
// every locus's rounding: either may lie on the other side of a rounding
// boundary of its fifth decimal than the exact value. The exact value is a
// dyadic number (the reliabilities are exact sums over the classes of
// stopping sequences at the doubles R1 and R2, H and 1 - H exact), so it is
// formed whole, and each figure is kept where it shows the exact value's five
// decimals, else replaced by the double nearest the exact value (or the next
// one towards it, where that one shows other decimals).
#ifndef ORTAVIN_ENGINE_PLANS_SETTLED_PLAN_FIGURES_H
#define ORTAVIN_ENGINE_PLANS_SETTLED_PLAN_FIGURES_H

#include <vector>

#include "engine/plans/locus_figures.h"
#include "engine/plans/plan_search.h"

struct model_workspace;

// plan's P(correct) of each locus and its P(all loci correct) settled so, for
// the loci's values; false when the memory for the exact sums lacks.
bool settle_plan_figures(model_workspace &workspace, const std::vector<locus_values> &loci, study_plan &plan);

#endif
