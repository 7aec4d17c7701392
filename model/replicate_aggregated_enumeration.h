// The sums of the multiple-step enumeration formed from class counts: the same
// quantities as the exhaustive walk, at a cost that grows with ns squared
// instead of threefold per replicate.
#ifndef ORTAVIN_MODEL_REPLICATE_AGGREGATED_ENUMERATION_H
#define ORTAVIN_MODEL_REPLICATE_AGGREGATED_ENUMERATION_H

// For the ms, ns and R1 of replicate_enumeration (1 <= ms <= ns <= 31), adds to
// het_expected_replicates and het_reliability what enumerate_heterozygote(0)
// adds, equal to it within rounding.
void aggregate_heterozygote();

// The same for the homozygote, with R2, hom_expected_replicates and hom_reliability.
void aggregate_homozygote();

#endif
