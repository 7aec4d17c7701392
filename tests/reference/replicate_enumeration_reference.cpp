/*
 * Walks the tree of outcome sequences depth first and, where a sequence meets a stop rule, adds
 * its length times its probability to the expected replicates and, if the genotype's condition
 * holds, its probability to the reliability. Both entry points start the recursion at the prefix's
 * length, so the sums cover the sequences that begin with the prefix, its own probability
 * included.
 */
#include "tests/reference/replicate_enumeration_reference.h"

namespace {

struct enumeration_record {
    std::int32_t ms, ns;
    double r; // R1 for the heterozygote, R2 for the homozygote
    // Indexed by depth, so neither ns nor the prefix length may exceed 100.
    std::int8_t outcomes[100];
    double expected_replicates, reliability;
};

enumeration_record record_for(std::int32_t ms, std::int32_t ns, double r, outcome_prefix prefix)
{
    enumeration_record record = {ms, ns, r, {}, 0, 0};
    for (std::int32_t i = 0; i < prefix.length; i++)
        record.outcomes[i] = prefix.codes[i];
    return record;
}

void enumerate_heterozygote(enumeration_record &r, std::int32_t depth)
{
    // At smaller depths neither ms outcomes of one kind nor a hopeless shortfall is possible, so
    // no stop can apply.
    if (depth >= r.ms || depth >= r.ns - r.ms + 1) {
        double p = 1;
        std::int32_t a = 0, b = 0;
        for (std::int32_t i = 0; i < depth; i++) {
            std::int8_t code = r.outcomes[i];
            // Code 1 counts for both a and b; 0 for a and 2 for b share the remaining probability
            // equally.
            if (code == 1)
                p = p * r.r;
            else
                p = p * ((1 - r.r) * 0.5);
            if (code == 0 || code == 1)
                a++;
            if (code == 1 || code == 2)
                b++;
        }
        if (a >= r.ms && b >= r.ms) {
            r.expected_replicates = r.expected_replicates + double(depth) * p;
            r.reliability = r.reliability + p;
            return;
        }
        // With a at or below limit, even a gain in each of the ns - depth outcomes left ends short
        // of ms: for ms = 2, ns = 3, depth = 2 the limit is 0, and a = 0 can reach 1 at most.
        std::int32_t limit = r.ms - r.ns + depth - 1;
        if (a <= limit || b <= limit || depth == r.ns) {
            r.expected_replicates = r.expected_replicates + double(depth) * p;
            return;
        }
    }
    for (std::int8_t code = 0; code <= 2; code++) {
        r.outcomes[depth] = code;
        enumerate_heterozygote(r, depth + 1);
    }
}

void enumerate_homozygote(enumeration_record &r, std::int32_t depth)
{
    if (depth >= r.ms || depth >= r.ns - r.ms + 1) {
        double p = 1;
        std::int32_t z = 0, f = 0;
        for (std::int32_t i = 0; i < depth; i++) {
            if (r.outcomes[i] == 0) {
                p = p * r.r;
                z++;
            } else {
                p = p * (1 - r.r);
                f++;
            }
        }
        if (z >= r.ms && f >= r.ms) {
            r.expected_replicates = r.expected_replicates + double(depth) * p;
            return;
        }
        std::int32_t limit = r.ms - r.ns + depth - 1;
        // f settles the reliability: the sequence counts once f can no longer reach ms, whether or
        // not z still can.
        if (z <= limit) {
            if (f <= limit)
                r.reliability = r.reliability + p;
            r.expected_replicates = r.expected_replicates + double(depth) * p;
            return;
        }
        if (f <= limit) {
            r.reliability = r.reliability + p;
            r.expected_replicates = r.expected_replicates + double(depth) * p;
            return;
        }
        if (depth == r.ns) {
            r.expected_replicates = r.expected_replicates + double(depth) * p;
            return;
        }
    }
    for (std::int8_t code = 0; code <= 1; code++) {
        r.outcomes[depth] = code;
        enumerate_homozygote(r, depth + 1);
    }
}

} // namespace

genotype_sums reference_enumerate_heterozygote(std::int32_t ms, std::int32_t ns, double r1, outcome_prefix prefix)
{
    enumeration_record record = record_for(ms, ns, r1, prefix);
    enumerate_heterozygote(record, prefix.length);
    return {record.expected_replicates, record.reliability};
}

genotype_sums reference_enumerate_homozygote(std::int32_t ms, std::int32_t ns, double r2, outcome_prefix prefix)
{
    enumeration_record record = record_for(ms, ns, r2, prefix);
    enumerate_homozygote(record, prefix.length);
    return {record.expected_replicates, record.reliability};
}
