// The three exports (call/genotype_exports.h).
#include "call/genotype_exports.h"

#include <algorithm>
#include <cstdio>

#include "engine/calls/confirmed_genotypes.h"

namespace {

// Turns the confirmed genotypes of a study into the text of a Genepop file, the sheet of GenAlEx
// and a plain table. Each export takes its genotypes from confirmed_grid, a pair of places in the
// locus's alleles for each sample and locus, negative where there is no genotype. The first two
// write numbers, found here for each locus under the format's limit; the plain table writes the
// alleles' own names. Their header leaves apart from the rest, so that the caller can open the
// file with it.
std::vector<std::vector<long>> numbers_of_loci(const study_typing &study, long largest)
{
    std::vector<std::vector<long>> numbers;
    for (const std::vector<std::string> &alleles : study.alleles) {
        bool renumbered = false;
        numbers.push_back(allele_numbers(alleles, largest, renumbered));
    }
    return numbers;
}

// A line of texts (names quoted as a CSV field needs), width fields wide.
std::string csv_line(const std::vector<std::string> &fields, std::size_t width)
{
    std::string line;
    for (std::size_t f = 0; f < width; f++) {
        if (f > 0)
            line += ',';
        if (f < fields.size())
            line += csv_field_text(csv_field(fields[f]));
    }
    return line + "\n";
}

} // namespace

// Runs the same numbering as the exports but keeps only its flag. The names match what a file
// holds only if largest is that format's own limit.
std::vector<std::string> renumbered_loci(const study_typing &study, long largest)
{
    std::vector<std::string> loci;
    for (std::size_t l = 0; l < study.loci.size(); l++) {
        bool renumbered = false;
        allele_numbers(study.alleles[l], largest, renumbered);
        if (renumbered)
            loci.push_back(study.loci[l]);
    }
    return loci;
}

export_text genepop_export(const study_typing &study, const study_calls &calls)
{
    export_text text;
    text.header = {"Confirmed genotypes by ortavin_call"};
    for (const std::string &locus : study.loci)
        text.rest += locus + "\n";
    const genotype_grid grid = confirmed_grid(study, calls);
    const std::vector<std::vector<long>> numbers = numbers_of_loci(study, GENEPOP_LARGEST_ALLELE);
    for (const population_group &group : population_groups(study)) {
        text.rest += "Pop\n";
        for (std::size_t s : group.samples) {
            std::string name = study.samples[s];
            // The comma ends the sample's name in this format, so one inside the name would cut it
            // short; "A,1" becomes "A_1".
            std::replace(name.begin(), name.end(), ',', '_');
            text.rest += name + " ,";
            for (std::size_t l = 0; l < study.loci.size(); l++) {
                const std::pair<int, int> genotype = grid[s][l];
                char codes[16];
                // Only the first allele is tested, so a cell of the grid must hold two alleles or
                // none. Each number is padded to three digits, as the pair is written without a
                // gap: 98 and 102 give 098102, and a missing genotype six zeros.
                if (genotype.first < 0)
                    std::snprintf(codes, sizeof codes, " 000000");
                else
                    std::snprintf(codes, sizeof codes, " %03ld%03ld", numbers[l][std::size_t(genotype.first)],
                                  numbers[l][std::size_t(genotype.second)]);
                text.rest += codes;
            }
            text.rest += "\n";
        }
    }
    return text;
}

export_text genalex_export(const study_typing &study, const study_calls &calls)
{
    const std::vector<population_group> groups = population_groups(study);
    // The sheet is as wide as its widest row: two names and two columns per locus, or three counts
    // and one column per population. Three loci and two populations give max(8, 5) = 8; one locus
    // and four populations give max(4, 7) = 7.
    const std::size_t width = std::max(2 + 2 * study.loci.size(), 3 + groups.size());
    export_text text;
    text.header = {std::to_string(study.loci.size()), std::to_string(study.samples.size()),
                   std::to_string(groups.size())};
    // The two blanks put each population's name in the column of its size in the header above,
    // from the fourth on.
    std::vector<std::string> titles = {"Confirmed genotypes by ortavin_call", "", ""};
    for (const population_group &group : groups) {
        text.header.push_back(std::to_string(group.samples.size()));
        titles.push_back(group.name);
    }
    text.header.resize(width);
    text.rest = csv_line(titles, width);
    std::vector<std::string> names = {"Sample", "Pop"};
    for (const std::string &locus : study.loci) {
        names.push_back(locus);
        names.push_back("");
    }
    text.rest += csv_line(names, width);
    const genotype_grid grid = confirmed_grid(study, calls);
    const std::vector<std::vector<long>> numbers = numbers_of_loci(study, GENALEX_LARGEST_ALLELE);
    // The rows go population by population, in the order of the sizes in the header, so that each
    // size covers its own block of rows.
    for (const population_group &group : groups)
        for (std::size_t s : group.samples) {
            std::vector<std::string> row = {study.samples[s], group.name};
            for (std::size_t l = 0; l < study.loci.size(); l++) {
                const std::pair<int, int> genotype = grid[s][l];
                // A missing allele is written as 0, in both columns of the locus.
                for (int allele : {genotype.first, genotype.second})
                    row.push_back(std::to_string(allele < 0 ? 0 : numbers[l][std::size_t(allele)]));
            }
            text.rest += csv_line(row, width);
        }
    return text;
}

// Gives 1 + 2 × loci columns, in the order in which genotypes_table_rows fills them; the two must
// change together.
std::vector<std::string> genotypes_table_columns(const study_typing &study)
{
    std::vector<std::string> columns = {"sample"};
    for (const std::string &locus : study.loci) {
        columns.push_back(locus + "a");
        columns.push_back(locus + "b");
    }
    return columns;
}

std::vector<csv_row> genotypes_table_rows(const study_typing &study, const study_calls &calls)
{
    const genotype_grid grid = confirmed_grid(study, calls);
    std::vector<csv_row> rows;
    for (std::size_t s = 0; s < study.samples.size(); s++) {
        csv_row row = {study.samples[s]};
        for (std::size_t l = 0; l < study.loci.size(); l++) {
            const std::pair<int, int> genotype = grid[s][l];
            // A missing genotype gives two fields without a value, so each row keeps its full
            // number of columns.
            for (int allele : {genotype.first, genotype.second})
                row.push_back(allele < 0 ? csv_field(csv_no_value{})
                                         : csv_field(study.alleles[l][std::size_t(allele)]));
        }
        rows.push_back(row);
    }
    return rows;
}
