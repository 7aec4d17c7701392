// Genotypes to compare replicates with. The consensus counts each allele once
// per replicate it shows in; an allele that shows in two replicates or more is
// taken as real, so one false allele or one dropout does not change the call.
#include "pilot/sample_genotypes.h"

#include <cstdint>
#include <map>
#include <utility>

#include "pilot/csv_records.h"

// An empty set means that no genotype could be called, and reason then says why; on success reason
// is left as it was. One amplified replicate is never enough, since an allele must show twice.
allele_set consensus_genotype(const sample_locus &replicates, std::string &reason)
{
    if (replicates.amplified.empty()) {
        reason = "no replicate amplified";
        return {};
    }
    std::vector<std::pair<std::string, std::int64_t>> shown; // in the order they first show
    for (const allele_set &alleles : replicates.amplified)
        for (const std::string &allele : alleles) {
            std::size_t i = 0;
            while (i < shown.size() && shown[i].first != allele)
                i++;
            // A new allele enters with 0 and is raised just below, so its first showing counts as
            // 1.
            if (i == shown.size())
                shown.emplace_back(allele, 0);
            shown[i].second++;
        }
    // Replicates showing A and B, A, and A and C give A 3, B 1 and C 1: only A is confirmed, and
    // the genotype is homozygous.
    allele_set confirmed;
    for (const auto &allele : shown)
        if (allele.second >= 2)
            confirmed.push_back(allele.first);
    if (confirmed.empty()) {
        reason = "no allele shows in two replicates";
        return {};
    }
    if (confirmed.size() > 2) {
        reason = std::to_string(confirmed.size()) + " alleles show in two replicates or more (";
        for (std::size_t i = 0; i < confirmed.size(); i++)
            reason += (i > 0 ? ", " : "") + confirmed[i];
        reason += ")";
        return {};
    }
    return confirmed;
}

// Genotypes stay parallel to sample_loci: one without a call keeps an empty entry, because
// count_successes pairs the two by index.
sample_genotypes consensus_genotypes(const pilot_replicates &replicates)
{
    sample_genotypes result;
    for (const sample_locus &group : replicates.sample_loci) {
        std::string reason;
        result.genotypes.push_back(consensus_genotype(group, reason));
        if (result.genotypes.back().empty())
            result.left_out.push_back(left_out_sample_locus{group.sample, group.locus, reason});
    }
    return result;
}

bool reference_genotypes(const pilot_replicates &replicates, const std::string &replicates_path,
                         const std::vector<reference_genotype> &reference, const std::string &reference_path,
                         sample_genotypes &genotypes, std::string &error)
{
    // The map points into reference, which must outlive it, and does so within this call. For a
    // sample and locus given twice, emplace keeps the first.
    std::map<std::pair<std::string, std::string>, const allele_set *> known;
    for (const reference_genotype &genotype : reference)
        known.emplace(std::make_pair(genotype.sample, genotype.locus), &genotype.alleles);
    genotypes = sample_genotypes{};
    for (const sample_locus &group : replicates.sample_loci) {
        auto found = known.find(std::make_pair(group.sample, group.locus));
        // The first sample-locus without a reference ends the search, leaving genotypes filled
        // only up to there. Reference entries that match no replicate are ignored.
        if (found == known.end()) {
            error = input_error(replicates_path, group.first_line,
                                "no genotype of sample " + group.sample + " at locus " + group.locus + " in " +
                                    reference_path + ".");
            return false;
        }
        genotypes.genotypes.push_back(*found->second);
    }
    return true;
}
