// The figures of one locus, from the multiple-step sums of its R1 and R2.
#include "engine/plans/locus_figures.h"

#include "model/approach_plan.h"
#include "model/model_workspace.h"
#include "model/replicate_aggregated_enumeration.h"

#include <map>
#include <utility>

namespace {

// The greatest ns the calculator's report of the multiple-step method accepts.
const std::int32_t REPORTED_MAX_NS = 20;

using reliability_pair = std::pair<double, double>;

// Appends one entry per option: ns up to 30 and ms up to the smaller of ns and 15 make 345.
// locus_options reads them back by position, so its loops must keep this order. On false, sums
// holds those found before the failure.
bool sums_of_every_option(model_workspace &workspace, double r1, double r2, std::vector<enumeration_sums> &sums)
{
    for (std::int32_t ns = 1; ns <= PLAN_MAX_NS; ns++)
        for (std::int32_t ms = 1; ms <= ns && ms <= PLAN_MAX_MS; ms++) {
            std::optional<enumeration_sums> run = searched_sums(workspace, ms, ns, r1, r2);
            if (!run)
                return false;
            sums.push_back(*run);
        }
    return true;
}

} // namespace

// With heterozygosity 0.4, reliabilities 0.9 and 0.95, expected replicates 3 and 2 and failure
// 0.2, P(correct) is 0.36 + 0.57 = 0.93 and the PCRs (1.2 + 1.2) / 0.8 = 3. The failure share must
// stay below 1.
locus_option locus_option_of(const locus_values &locus, std::int32_t ms, std::int32_t ns,
                             const enumeration_sums &sums)
{
    const double h = locus.heterozygosity;
    locus_option option;
    option.ms = ms;
    option.ns = ns;
    option.p_correct = h * sums.het_reliability + (1 - h) * sums.hom_reliability;
    option.expected_pcrs =
        (h * sums.het_expected_replicates + (1 - h) * sums.hom_expected_replicates) / (1 - locus.failure);
    return option;
}

std::optional<enumeration_sums> searched_sums(model_workspace &workspace, std::int32_t ms, std::int32_t ns, double r1,
                                              double r2)
{
    std::optional<genotype_sums> het = aggregate_heterozygote(workspace, ms, ns, r1);
    std::optional<genotype_sums> hom = aggregate_homozygote(workspace, ms, ns, r2);
    if (!het || !hom)
        return std::nullopt;
    // Filled by position, expected replicates before reliability in each half, so the order must
    // match the members of enumeration_sums.
    return enumeration_sums{het->expected_replicates, het->reliability, hom->expected_replicates, hom->reliability};
}

std::optional<enumeration_sums> reported_sums(model_workspace &workspace, std::int32_t ms, std::int32_t ns, double r1,
                                              double r2)
{
    if (ns <= REPORTED_MAX_NS)
        return reported_multiple_step_sums(workspace, {ms, ns, r1, r2});
    std::optional<genotype_sums> het = half_sums(workspace, HETEROZYGOTE_HALF, {ms, ns}, r1, CLASS_SUMMATION);
    std::optional<genotype_sums> hom = half_sums(workspace, HOMOZYGOTE_HALF, {ms, ns}, r2, CLASS_SUMMATION);
    if (!het || !hom)
        return std::nullopt;
    return enumeration_sums{het->expected_replicates, het->reliability, hom->expected_replicates, hom->reliability};
}

bool locus_options(model_workspace &workspace, const std::vector<locus_values> &loci, std::vector<std::vector<locus_option>> &options)
{
    // Keys match on exact doubles, so reliabilities that differ in the last bit are searched
    // separately.
    std::map<reliability_pair, std::vector<enumeration_sums>> known;
    // Drops what the caller's vector held; after a failure the loci from the failing one on stay
    // empty.
    options.assign(loci.size(), {});
    for (std::size_t i = 0; i < loci.size(); i++) {
        const reliability_pair key = {loci[i].r1, loci[i].r2};
        auto found = known.find(key);
        if (found == known.end()) {
            std::vector<enumeration_sums> sums;
            if (!sums_of_every_option(workspace, key.first, key.second, sums))
                return false;
            found = known.emplace(key, std::move(sums)).first;
        }
        // Counts through the sums in the order they were made: ns = 3, ms = 1 is place 3, after
        // one entry for ns = 1 and two for ns = 2. Heterozygosity and failure belong to the locus,
        // so its figures are formed anew even from shared sums.
        std::size_t at = 0;
        for (std::int32_t ns = 1; ns <= PLAN_MAX_NS; ns++)
            for (std::int32_t ms = 1; ms <= ns && ms <= PLAN_MAX_MS; ms++)
                options[i].push_back(locus_option_of(loci[i], ms, ns, found->second[at++]));
    }
    return true;
}
