// Kruskal's walk over the links, strongest first: each link that joins two
// groups is a link of the greatest spanning tree, and, as the links come
// weakening, the last one to join a group is its weakest.
#include "engine/matches/sample_groups.h"

#include <algorithm>

namespace {

std::size_t root_of(std::vector<std::size_t> &parent, std::size_t sample)
{
    while (parent[sample] != sample) {
        parent[sample] = parent[parent[sample]];
        sample = parent[sample];
    }
    return sample;
}

} // namespace

sample_groups group_samples(std::size_t samples, std::vector<sample_link> links)
{
    std::stable_sort(links.begin(), links.end(),
                     [](const sample_link &a, const sample_link &b) { return a.strength > b.strength; });
    std::vector<std::size_t> parent(samples);
    for (std::size_t s = 0; s < samples; s++)
        parent[s] = s;
    std::vector<bool> linked(samples, false);
    std::vector<sample_link> weakest_of(samples);
    for (const sample_link &link : links) {
        std::size_t a = root_of(parent, link.first), b = root_of(parent, link.second);
        if (a == b)
            continue;
        // The smaller index is the root, so each group's root is its first sample.
        if (b < a)
            std::swap(a, b);
        parent[b] = a;
        linked[a] = true;
        weakest_of[a] = link;
    }
    sample_groups groups;
    groups.individual.resize(samples);
    for (std::size_t s = 0; s < samples; s++) {
        groups.individual[s] = root_of(parent, s);
        if (groups.individual[s] == s && linked[s])
            groups.weakest.push_back(weakest_of[s]);
    }
    return groups;
}

std::size_t individual_count(const sample_groups &groups)
{
    std::size_t count = 0;
    for (std::size_t s = 0; s < groups.individual.size(); s++)
        count += groups.individual[s] == s;
    return count;
}
