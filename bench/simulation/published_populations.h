// The allele frequencies of real populations, from which every simulation
// study draws its genotypes: the counts of published_allele_counts.csv (made
// by published_allele_counts.R from a published data set of 15 cattle breeds
// typed at 30 microsatellite loci; the script names the source), turned into
// frequencies per population and locus.
#ifndef ORTAVIN_BENCH_PUBLISHED_POPULATIONS_H
#define ORTAVIN_BENCH_PUBLISHED_POPULATIONS_H

#include <string>
#include <vector>

// One locus: every allele size (base pairs) seen in any population, ascending,
// and its repeat length (the greatest common divisor of the size differences,
// 2 for a dinucleotide locus).
struct locus_alleles {
    std::string locus;
    std::vector<int> sizes;
    int repeat_length = 2;
};

struct published_populations {
    std::vector<std::string> populations;
    std::vector<locus_alleles> loci; // in the order of the data set
    // frequencies[population][locus][allele]: allele indexes those of loci[locus].sizes
    std::vector<std::vector<std::vector<double>>> frequencies;
};

// Reads a file of `population,locus,allele,count` rows; the words of what is
// wrong in error and false when it cannot.
bool read_published_populations(const std::string &path, published_populations &out,
                                std::string &error);

// The file shipped beside this one, as the build knows it.
std::string published_allele_counts_path();

#endif
