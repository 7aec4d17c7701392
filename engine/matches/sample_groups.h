// Samples grouped into individuals: two samples whose link holds (a
// likelihood ratio above the threshold, or few enough mismatches) are one
// individual, and so, transitively, are the samples linked through others
// (single linkage). Each group's weakest link is the weakest of the links
// that hold it together: the one that, taken away with every weaker one,
// splits it first (the least link of its greatest spanning tree).
#ifndef ORTAVIN_ENGINE_MATCHES_SAMPLE_GROUPS_H
#define ORTAVIN_ENGINE_MATCHES_SAMPLE_GROUPS_H

#include <cstddef>
#include <vector>

// A link between two samples that holds, and how strongly.
struct sample_link {
    std::size_t first = 0, second = 0;
    double strength = 0;
};

struct sample_groups {
    // The individual of each sample: the index of its group's first sample.
    std::vector<std::size_t> individual;
    // The weakest link of each group of two samples or more, in the order of
    // the groups' first samples.
    std::vector<sample_link> weakest;
};

// The groups of samples samples joined by links (in any order).
sample_groups group_samples(std::size_t samples, std::vector<sample_link> links);

// The number of individuals.
std::size_t individual_count(const sample_groups &groups);

#endif
