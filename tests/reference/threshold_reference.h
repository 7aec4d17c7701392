// The probabilities of the threshold searches taken from the term-by-term
// reference forms, with no estimate: every comparison evaluates the sum afresh.
#ifndef ORTAVIN_TESTS_REFERENCE_THRESHOLD_REFERENCE_H
#define ORTAVIN_TESTS_REFERENCE_THRESHOLD_REFERENCE_H

#include "model/threshold_searches.h"

extern const trial_probability REFERENCE_E1_MULTINOMIAL;
extern const trial_probability REFERENCE_E1_BINOMIAL;
extern const trial_probability REFERENCE_E2_HOMOZYGOTE;

#endif
