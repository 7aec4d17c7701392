#include "tests/reference/replicate_enumeration_reference.h"

#include "model/replicate_enumeration.h"

void reference_enumerate_heterozygote(std::int32_t depth)
{
    replicate_enumeration_record &r = replicate_enumeration;
    if (depth >= r.ms || depth >= r.ns - r.ms + 1) {
        double p = 1;
        std::int32_t a = 0, b = 0;
        for (std::int32_t i = 0; i < depth; i++) {
            std::int8_t code = r.het_outcomes[i];
            if (code == 1)
                p = p * r.R1;
            else
                p = p * ((1 - r.R1) * 0.5);
            if (code == 0 || code == 1)
                a++;
            if (code == 1 || code == 2)
                b++;
        }
        if (a >= r.ms && b >= r.ms) {
            r.het_expected_replicates = r.het_expected_replicates + double(depth) * p;
            r.het_reliability = r.het_reliability + p;
            return;
        }
        std::int32_t limit = r.ms - r.ns + depth - 1;
        if (a <= limit || b <= limit || depth == r.ns) {
            r.het_expected_replicates = r.het_expected_replicates + double(depth) * p;
            return;
        }
    }
    for (std::int8_t code = 0; code <= 2; code++) {
        r.het_outcomes[depth] = code;
        reference_enumerate_heterozygote(depth + 1);
    }
}

void reference_enumerate_homozygote(std::int32_t depth)
{
    replicate_enumeration_record &r = replicate_enumeration;
    if (depth >= r.ms || depth >= r.ns - r.ms + 1) {
        double p = 1;
        std::int32_t z = 0, f = 0;
        for (std::int32_t i = 0; i < depth; i++) {
            if (r.hom_outcomes[i] == 0) {
                p = p * r.R2;
                z++;
            } else {
                p = p * (1 - r.R2);
                f++;
            }
        }
        if (z >= r.ms && f >= r.ms) {
            r.hom_expected_replicates = r.hom_expected_replicates + double(depth) * p;
            return;
        }
        std::int32_t limit = r.ms - r.ns + depth - 1;
        if (z <= limit) {
            if (f <= limit)
                r.hom_reliability = r.hom_reliability + p;
            r.hom_expected_replicates = r.hom_expected_replicates + double(depth) * p;
            return;
        }
        if (f <= limit) {
            r.hom_reliability = r.hom_reliability + p;
            r.hom_expected_replicates = r.hom_expected_replicates + double(depth) * p;
            return;
        }
        if (depth == r.ns) {
            r.hom_expected_replicates = r.hom_expected_replicates + double(depth) * p;
            return;
        }
    }
    for (std::int8_t code = 0; code <= 1; code++) {
        r.hom_outcomes[depth] = code;
        reference_enumerate_homozygote(depth + 1);
    }
}
