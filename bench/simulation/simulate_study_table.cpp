// Writes one simulated pilot as the pilot's long table, with its true
// genotypes and per-locus rates beside it, for a look by hand or a script:
//   simulate_study_table SEED SAMPLES REPLICATES LOCI TABLE.csv [REFERENCE.csv [RATES.csv]]
// False alleles are one repeat short or another allele of the locus, half each.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "study_simulation.h"

int main(int argc, char **argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: simulate_study_table SEED SAMPLES REPLICATES LOCI TABLE.csv "
                             "[REFERENCE.csv [RATES.csv]]\n");
        return 2;
    }
    published_populations data;
    std::string error;
    if (!read_published_populations(published_allele_counts_path(), data, error)) {
        std::fprintf(stderr, "simulate_study_table: %s\n", error.c_str());
        return 1;
    }
    std::mt19937_64 random(std::strtoull(argv[1], nullptr, 10));
    simulated_pilot pilot = simulate_pilot(data, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                                           error_rate_ranges{}, false_allele_kind::either, random);
    bool good = write_replicate_table(argv[5], pilot.rows, error);
    if (good && argc > 6)
        good = write_reference_table(argv[6], data, pilot.individuals, error);
    if (good && argc > 7) {
        std::FILE *file = std::fopen(argv[7], "wb");
        good = file != nullptr;
        if (good) {
            std::fputs("locus,r1,r2,failure\n", file);
            for (size_t l = 0; l < pilot.rates.size(); l++)
                std::fprintf(file, "%s,%.17g,%.17g,%.17g\n", data.loci[l].locus.c_str(), 1 - pilot.rates[l].dropout,
                             1 - pilot.rates[l].false_allele, pilot.rates[l].failure);
            good = std::fclose(file) == 0;
        }
        if (!good)
            error = std::string("cannot write ") + argv[7];
    }
    if (!good) {
        std::fprintf(stderr, "simulate_study_table: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
