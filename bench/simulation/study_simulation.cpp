/*
 * Simulates a pilot study: draws true genotypes from population frequencies, draws error rates for
 * each locus, types every genotype several times under those rates, and writes the results as
 * tables. Every random step takes the caller's one generator by reference, so the order of the
 * draws is part of the result, and adding or moving a draw changes what a given seed yields. A 0
 * in a typed replicate stands for no allele and becomes an empty field in the table.
 */
#include "study_simulation.h"

#include <algorithm>
#include <cstdio>

namespace {

int draw_allele(const std::vector<double> &frequencies, const locus_alleles &alleles,
                std::mt19937_64 &random)
{
    // The weights must run parallel to alleles.sizes, since the drawn index is used directly in
    // it.
    std::discrete_distribution<size_t> pick(frequencies.begin(), frequencies.end());
    return alleles.sizes[pick(random)];
}

true_genotype ordered(int a, int b) { return a <= b ? true_genotype{a, b} : true_genotype{b, a}; }

std::string individual_name(int index)
{
    char text[16];
    std::snprintf(text, sizeof text, "I%03d", index + 1);
    return text;
}

// A locus with a single known size has no other allele to offer, so it yields the shortened one
// whatever the kind. That size need not be among the locus's sizes.
int false_allele(int allele, const locus_alleles &alleles, false_allele_kind kind,
                 std::mt19937_64 &random)
{
    bool stutter = kind == false_allele_kind::one_repeat_short ||
                   (kind == false_allele_kind::either && random() % 2 == 0);
    if (stutter || alleles.sizes.size() < 2)
        return allele - alleles.repeat_length;
    // Draws from one fewer index and steps over the true allele. With sizes 120, 122, 124 and true
    // allele 122, own is 1: a pick of 0 gives 120 and a pick of 1 becomes index 2, 124.
    size_t own = size_t(std::lower_bound(alleles.sizes.begin(), alleles.sizes.end(), allele) -
                        alleles.sizes.begin());
    std::uniform_int_distribution<size_t> pick(0, alleles.sizes.size() - 2);
    size_t index = pick(random);
    return alleles.sizes[index >= own ? index + 1 : index]; // any allele but the true one
}

bool close_file(std::FILE *file, const std::string &path, std::string &error)
{
    // The error flag has to be read before fclose releases the stream. Below, fclose stands first
    // in the condition so that the file is closed even after a failed write, and its own result
    // catches a failed flush.
    bool good = std::ferror(file) == 0;
    good = std::fclose(file) == 0 && good;
    if (!good)
        error = "cannot write " + path;
    return good;
}

} // namespace

// Unrelated individuals come first and sibling pairs fill the end: count 10 with 2 pairs gives
// unrelated 0 to 5 and pairs (6, 7) and (8, 9). Twice sibling_pairs must not exceed count, and
// data must hold at least one population.
std::vector<simulated_individual> draw_individuals(const published_populations &data, int count,
                                                   int locus_count, int sibling_pairs,
                                                   std::mt19937_64 &random)
{
    std::vector<simulated_individual> individuals;
    int populations = int(data.populations.size());
    int loci = std::min(locus_count, int(data.loci.size()));
    int unrelated = count - 2 * sibling_pairs;
    for (int i = 0; i < count; i++) {
        simulated_individual one;
        one.name = individual_name(i);
        one.population = i % populations;
        individuals.push_back(one);
    }
    for (int i = 0; i < unrelated; i++)
        for (int l = 0; l < loci; l++) {
            const std::vector<double> &f = data.frequencies[size_t(individuals[size_t(i)].population)][size_t(l)];
            individuals[size_t(i)].loci.push_back(
                ordered(draw_allele(f, data.loci[size_t(l)], random), draw_allele(f, data.loci[size_t(l)], random)));
        }
    for (int i = unrelated; i + 1 < count; i += 2) {
        simulated_individual &a = individuals[size_t(i)], &b = individuals[size_t(i + 1)];
        // The rotation above put the two in successive populations; siblings must share the one
        // their parents are drawn from.
        b.population = a.population;
        a.full_sibling_of = i + 1;
        b.full_sibling_of = i;
        for (int l = 0; l < loci; l++) {
            const std::vector<double> &f = data.frequencies[size_t(a.population)][size_t(l)];
            const locus_alleles &alleles = data.loci[size_t(l)];
            // The parents are drawn once per locus, outside the loop over the children, so both
            // siblings inherit from the same four alleles.
            int mother[2] = {draw_allele(f, alleles, random), draw_allele(f, alleles, random)};
            int father[2] = {draw_allele(f, alleles, random), draw_allele(f, alleles, random)};
            for (simulated_individual *child : {&a, &b})
                child->loci.push_back(ordered(mother[random() % 2], father[random() % 2]));
        }
    }
    return individuals;
}

std::vector<locus_error_rates> draw_error_rates(int locus_count, const error_rate_ranges &ranges,
                                                std::mt19937_64 &random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<locus_error_rates> rates;
    for (int l = 0; l < locus_count; l++) {
        locus_error_rates r;
        r.dropout = ranges.dropout_low + (ranges.dropout_high - ranges.dropout_low) * unit(random);
        r.false_allele = ranges.false_allele_low + (ranges.false_allele_high - ranges.false_allele_low) * unit(random);
        r.failure = ranges.failure_low + (ranges.failure_high - ranges.failure_low) * unit(random);
        rates.push_back(r);
    }
    return rates;
}

// Failure is decided first; after that a heterozygote can only lose an allele and a homozygote can
// only gain a false one, so one replicate never shows both errors.
typed_replicate type_replicate(const true_genotype &genotype, const locus_error_rates &rates,
                               const locus_alleles &alleles, false_allele_kind kind,
                               std::mt19937_64 &random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (unit(random) < rates.failure)
        return {};
    if (genotype.first != genotype.second) {
        double u = unit(random);
        if (u >= rates.dropout)
            return {genotype.first, genotype.second};
        // Reuses u to choose the surviving allele evenly: at dropout 0.30, u below 0.15 keeps the
        // first and 0.15 to 0.30 the second.
        return {u < rates.dropout / 2 ? genotype.first : genotype.second, 0};
    }
    if (unit(random) >= rates.false_allele)
        return {genotype.first, 0};
    int f = false_allele(genotype.first, alleles, kind, random);
    // The false allele appears beside the true one, smaller first, so 120 with a false 118 reads
    // as the heterozygote 118, 120.
    return f < genotype.first ? typed_replicate{f, genotype.first} : typed_replicate{genotype.first, f};
}

void type_sample(const std::string &sample, const std::vector<true_genotype> &genotype,
                 const published_populations &data, const std::vector<locus_error_rates> &rates,
                 int replicates, false_allele_kind kind, std::mt19937_64 &random,
                 std::vector<replicate_row> &rows)
{
    // Stops at the shorter list: genotypes are capped at the loci in the data, while rates are
    // drawn for as many loci as were asked for.
    for (size_t l = 0; l < genotype.size() && l < rates.size(); l++)
        for (int r = 1; r <= replicates; r++)
            rows.push_back(replicate_row{sample, data.loci[l].locus, r,
                                         type_replicate(genotype[l], rates[l], data.loci[l], kind, random)});
}

// Genotypes are drawn first, then rates, then typings, so for one seed a change in replicates
// alone leaves the genotypes and rates as they were. The rates belong to the locus and hold for
// all samples.
simulated_pilot simulate_pilot(const published_populations &data, int samples, int replicates,
                               int locus_count, const error_rate_ranges &ranges,
                               false_allele_kind kind, std::mt19937_64 &random)
{
    simulated_pilot pilot;
    pilot.individuals = draw_individuals(data, samples, locus_count, 0, random);
    pilot.rates = draw_error_rates(locus_count, ranges, random);
    for (const simulated_individual &one : pilot.individuals)
        type_sample(one.name, one.loci, data, pilot.rates, replicates, kind, random, pilot.rows);
    return pilot;
}

bool write_replicate_table(const std::string &path, const std::vector<replicate_row> &rows,
                           std::string &error)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot open " + path;
        return false;
    }
    std::fputs("sample,locus,replicate,allele1,allele2\n", file);
    for (const replicate_row &row : rows) {
        std::fprintf(file, "%s,%s,%d,", row.sample.c_str(), row.locus.c_str(), row.replicate);
        // A failed replicate still gets its row, with both allele fields empty, and a single
        // allele leaves only the second one empty.
        if (row.alleles.first != 0)
            std::fprintf(file, "%d", row.alleles.first);
        std::fputc(',', file);
        if (row.alleles.second != 0)
            std::fprintf(file, "%d", row.alleles.second);
        std::fputc('\n', file);
    }
    return close_file(file, path, error);
}

// Homozygotes are written with their allele twice, as 120,120, unlike the replicate table, where a
// lone allele has an empty field beside it.
bool write_reference_table(const std::string &path, const published_populations &data,
                           const std::vector<simulated_individual> &individuals,
                           std::string &error)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot open " + path;
        return false;
    }
    std::fputs("sample,locus,allele1,allele2\n", file);
    for (const simulated_individual &one : individuals)
        for (size_t l = 0; l < one.loci.size(); l++)
            std::fprintf(file, "%s,%s,%d,%d\n", one.name.c_str(), data.loci[l].locus.c_str(),
                         one.loci[l].first, one.loci[l].second);
    return close_file(file, path, error);
}
