// The genotype classes of a sample-locus (model/genotype_classes.h): each
// pattern read once under each class by read_replicate, the one rule of the model.
#include "model/genotype_classes.h"

#include <algorithm>

#include "model/replicate_likelihood.h"

namespace {

// Under "a with an unseen allele" the unseen allele never shows: a pattern reads
// as under (a, x) for any x outside U, and an index above every shown one is such an x.
int stand_in(int allele, int stand_in_allele)
{
    return allele == UNSEEN_ALLELE ? stand_in_allele : allele;
}

genotype_class read_class(const std::vector<replicate_pattern> &patterns, int first, int second, int outside)
{
    genotype_class c;
    c.first = first;
    c.second = second;
    const int a = stand_in(first, outside);
    const int b = stand_in(second, outside);
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        const replicate_outcome outcome = read_replicate(std::min(a, b), std::max(a, b), patterns[p].shown);
        const double n = patterns[p].replicates;
        c.stray_alleles += n * outcome.stray_alleles;
        switch (outcome.reading) {
        case BOTH_SHOWN:
            c.both_shown += n;
            break;
        case ONE_SHOWN:
            c.one_shown += n;
            break;
        case ALLELE_ALONE:
            c.allele_alone += n;
            break;
        case FALSE_ALLELE:
            c.false_allele += n;
            c.false_patterns.push_back(static_cast<int>(p));
            break;
        case NONE_OF_THEM:
        case FAILED_PCR:
            break;
        }
    }
    return c;
}

} // namespace

sample_locus_classes classify_genotypes(std::vector<replicate_pattern> patterns)
{
    sample_locus_classes s;
    s.patterns = std::move(patterns);
    int largest = 0;
    for (const replicate_pattern &p : s.patterns)
        for (int allele : p.shown) {
            s.shown_alleles.push_back(allele);
            largest = std::max(largest, allele);
        }
    std::sort(s.shown_alleles.begin(), s.shown_alleles.end());
    s.shown_alleles.erase(std::unique(s.shown_alleles.begin(), s.shown_alleles.end()), s.shown_alleles.end());
    // An index above every shown one stands for the unseen alleles.
    const int outside = largest + 1;
    const std::vector<int> &u = s.shown_alleles;
    for (std::size_t i = 0; i < u.size(); ++i)
        for (std::size_t j = i; j < u.size(); ++j)
            s.classes.push_back(read_class(s.patterns, u[i], u[j], outside));
    for (int a : u)
        s.classes.push_back(read_class(s.patterns, a, UNSEEN_ALLELE, outside));
    s.classes.push_back(read_class(s.patterns, UNSEEN_ALLELE, UNSEEN_ALLELE, outside));
    return s;
}
