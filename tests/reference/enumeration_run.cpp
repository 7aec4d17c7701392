/*
 * Runs the heterozygote half and the homozygote half in one chosen form and packs their two pairs
 * of sums into a single result, heterozygote first.
 */
#include "tests/reference/enumeration_run.h"

#include <cmath>

#include "model/replicate_aggregated_enumeration.h"
#include "tests/reference/replicate_enumeration_reference.h"

enumeration_sums run_enumeration(model_workspace &workspace, enumeration_form form, std::int32_t ms, std::int32_t ns,
                                 double r1, double r2, std::int32_t depth, const std::int8_t *het_prefix,
                                 const std::int8_t *hom_prefix)
{
    const outcome_prefix het = {het_prefix, depth}, hom = {hom_prefix, depth};
    // Takes the place of a half whose optional comes back empty; NaN compares unequal to
    // everything, so the failure cannot pass for a sum.
    const genotype_sums none = {NAN, NAN};
    genotype_sums heterozygote, homozygote;
    switch (form) {
    case FAST_WALK:
        heterozygote = enumerate_heterozygote(workspace, ms, ns, r1, het).value_or(none);
        homozygote = enumerate_homozygote(ms, ns, r2, hom);
        break;
    case REFERENCE_FORM:
        heterozygote = reference_enumerate_heterozygote(ms, ns, r1, het);
        homozygote = reference_enumerate_homozygote(ms, ns, r2, hom);
        break;
    // het and hom are not passed on here, so a prefix given by the caller has no effect.
    case CLASS_SUMS:
        heterozygote = aggregate_heterozygote(workspace, ms, ns, r1).value_or(none);
        homozygote = aggregate_homozygote(workspace, ms, ns, r2).value_or(none);
        break;
    }
    return {heterozygote.expected_replicates, heterozygote.reliability, homozygote.expected_replicates,
            homozygote.reliability};
}
