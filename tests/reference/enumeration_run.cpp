#include "tests/reference/enumeration_run.h"

#include "model/replicate_enumeration.h"
#include "tests/reference/replicate_enumeration_reference.h"

const enumeration_from FAST_WALK[2] = {enumerate_heterozygote, enumerate_homozygote};
const enumeration_from TRANSCRIPTION[2] = {reference_enumerate_heterozygote, reference_enumerate_homozygote};

enumeration_sums run_enumeration(const enumeration_from enumeration[2], std::int32_t ms, std::int32_t ns,
                                 double r1, double r2, std::int32_t depth, const std::int8_t *het_prefix,
                                 const std::int8_t *hom_prefix)
{
    replicate_enumeration_record &r = replicate_enumeration;
    reset_replicate_enumeration(r1, r2);
    for (std::int32_t i = 0; i < depth; i++) {
        r.het_outcomes[i] = het_prefix[i];
        r.hom_outcomes[i] = hom_prefix[i];
    }
    r.ms = ms;
    r.ns = ns;
    enumeration[0](depth);
    enumeration[1](depth);
    return {r.het_expected_replicates, r.het_reliability, r.hom_expected_replicates, r.hom_reliability};
}
