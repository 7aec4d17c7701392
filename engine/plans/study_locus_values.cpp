/*
 * Builds the per-locus inputs of a plan, either as identical loci without counts or from one
 * locus's pilot counts, whose successes also give the posteriors of R1 and R2.
 */
#include "engine/plans/study_locus_values.h"

std::vector<locus_values> uniform_loci(std::int32_t count, double r1, double r2, double heterozygosity)
{
    // A negative count gives an empty vector; cast unchecked to size_t it would ask for a huge
    // one.
    std::vector<locus_values> loci(std::size_t(count > 0 ? count : 0));
    for (std::size_t i = 0; i < loci.size(); i++) {
        loci[i].name = "L" + std::to_string(i + 1);
        loci[i].r1 = r1;
        loci[i].r2 = r2;
        loci[i].heterozygosity = heterozygosity;
    }
    return loci;
}

beta_posterior jeffreys_posterior(const pilot_count &count)
{
    const double x = double(count.successes), n = double(count.replicates);
    // The halves keep both parameters above 0 even when x is 0 or n: 10 of 10 gives Beta(10.5,
    // 0.5).
    return {x + 0.5, (n - x) + 0.5};
}

locus_values counted_locus(const std::string &name, const pilot_count &r1_count, const pilot_count &r2_count,
                           double r1, double r2, std::int64_t failed, std::int64_t heterozygous,
                           std::int64_t homozygous)
{
    locus_values locus;
    locus.name = name;
    locus.r1 = r1;
    locus.r2 = r2;
    locus.r1_count = r1_count;
    locus.r2_count = r2_count;
    const std::int64_t amplified = r1_count.replicates + r2_count.replicates;
    locus.heterozygosity = double(heterozygous) / double(heterozygous + homozygous);
    locus.failure = failed + amplified > 0 ? double(failed) / double(failed + amplified) : 0;
    // Failed PCRs count here too, so the replicates that amplified per sample are this times (1 -
    // failure).
    locus.typed_per_sample = double(failed + amplified) / double(heterozygous + homozygous);
    locus.counted = true;
    locus.r1_posterior = jeffreys_posterior(r1_count);
    locus.r2_posterior = jeffreys_posterior(r2_count);
    return locus;
}
