/*
 * Fills a matrix of posteriors, sample by locus, from a table of called genotypes, and checks on
 * the way that the table agrees with the genotypes already read. Names are first turned into
 * indices, then read_named_rows hands over the rows one at a time. A row that does not concern
 * these samples is passed over, while a contradiction or a repeated genotype ends the reading with
 * a message.
 */
#include "engine/matches/genotype_reliability.h"

#include <limits>
#include <unordered_map>

#include "engine/matches/named_columns.h"

bool read_genotype_reliability_rows(const std::string &name, const table_row_source &rows,
                                    const typed_samples &samples, const std::string &genotypes_name,
                                    std::vector<std::vector<double>> &posteriors, std::string &error)
{
    const std::vector<std::string> names = {"sample", "locus", "allele1", "allele2", "posterior"};
    std::unordered_map<std::string, std::size_t> sample_index, locus_index;
    for (std::size_t s = 0; s < samples.samples.size(); s++)
        sample_index.emplace(samples.samples[s], s);
    for (std::size_t l = 0; l < samples.loci.size(); l++)
        locus_index.emplace(samples.loci[l], l);
    // Cells that no row reaches keep this NaN, which belief_of takes as "use the locus's rates
    // alone".
    posteriors.assign(samples.samples.size(),
                      std::vector<double>(samples.loci.size(), std::numeric_limits<double>::quiet_NaN()));
    // Kept apart from posteriors because a NaN there cannot tell a row whose posterior is NA from
    // no row at all.
    std::vector<std::vector<bool>> given(samples.samples.size(), std::vector<bool>(samples.loci.size(), false));
    return read_named_rows(
        name, rows, names, "ortavin_call --csv",
        [&](const table_row &row, const std::vector<std::size_t> &places, std::string &message) {
            const std::string sample = field_at(row, places[0]), locus = field_at(row, places[1]);
            auto s = sample_index.find(sample);
            auto l = locus_index.find(locus);
            // True here means go on to the next row; only false stops the reading. These skips
            // come before the checks below, so an unused row is not tested for a repeat, for its
            // alleles or for its posterior.
            if (s == sample_index.end() || l == locus_index.end())
                return true;
            const locus_genotype genotype = samples.genotypes[s->second][l->second];
            if (!is_typed(genotype))
                return true;
            if (given[s->second][l->second]) {
                message = input_error(name, row.line,
                                      "the genotype of sample " + sample + " at locus " + locus + " is given twice.");
                return false;
            }
            given[s->second][l->second] = true;
            const std::vector<std::string> &alleles = samples.alleles[l->second];
            std::string first = field_at(row, places[2]), second = field_at(row, places[3]);
            if (is_no_value(second))
                second = first;
            const std::string &a = alleles[std::size_t(genotype.first)], &b = alleles[std::size_t(genotype.second)];
            // The two alleles are compared as names and in either order, so 120/124 agrees with
            // 124/120.
            if (!((first == a && second == b) || (first == b && second == a))) {
                message = input_error(name, row.line,
                                      "sample " + sample + " at locus " + locus + " is " + first + "/" + second +
                                          " here but " + a + "/" + b + " in " + genotypes_name + ".");
                return false;
            }
            return probability_in_field(name, row, names[4], field_at(row, places[4]),
                                        posteriors[s->second][l->second], message);
        },
        error);
}
