// The confirmed genotypes for the exports (engine/calls/confirmed_genotypes.h).
#include "engine/calls/confirmed_genotypes.h"

#include <cstdlib>
#include <map>

std::vector<population_group> population_groups(const study_typing &study)
{
    std::vector<population_group> groups;
    std::map<std::string, std::size_t> place;
    for (std::size_t s = 0; s < study.samples.size(); s++) {
        // Samples without a population share a group with those whose population is named "1".
        const std::string name = study.populations[s].empty() ? "1" : study.populations[s];
        // A new name gets the index its group is about to take; for a known name emplace changes
        // nothing and returns the earlier entry.
        auto known = place.emplace(name, groups.size());
        if (known.second)
            groups.push_back({name, {}});
        groups[known.first->second].samples.push_back(s);
    }
    return groups;
}

genotype_grid confirmed_grid(const study_typing &study, const study_calls &calls)
{
    genotype_grid grid(study.samples.size(), std::vector<std::pair<int, int>>(study.loci.size(), {-1, -1}));
    for (std::size_t p = 0; p < study.pairs.size(); p++) {
        // The calls are matched to the study's pairs by position, so both lists must have the same
        // order and length.
        const replicate_call &call = calls.pairs[p].call;
        if (call.status == call_status::confirmed)
            grid[study.pairs[p].sample][study.pairs[p].locus] = {call.first, call.second};
    }
    return grid;
}

std::vector<long> allele_numbers(const std::vector<std::string> &alleles, long largest, bool &renumbered)
{
    std::vector<long> numbers;
    renumbered = false;
    for (const std::string &allele : alleles) {
        char *end = nullptr;
        long number = std::strtol(allele.c_str(), &end, 10);
        // The number must use up the whole text: "12a" stops at the "a" and fails.
        bool whole = !allele.empty() && end == allele.c_str() + allele.size() && number >= 1 && number <= largest;
        renumbered = renumbered || !whole;
        numbers.push_back(number);
    }
    // One unfit allele renumbers the whole locus, so that own numbers and places never mix: "120",
    // "X", "124" become 1, 2, 3.
    if (renumbered)
        for (std::size_t i = 0; i < numbers.size(); i++)
            numbers[i] = long(i + 1);
    return numbers;
}
