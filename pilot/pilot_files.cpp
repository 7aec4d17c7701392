// The replicates and reference files: their columns, the checks of each row,
// and the gathering of replicates by sample and locus.
#include "pilot/pilot_files.h"

#include <map>
#include <tuple>
#include <utility>

#include "pilot/csv_records.h"

namespace {

// The records of a file and the field index of each named column.
bool read_columns(const std::string &path, const std::vector<std::string> &names, std::vector<csv_record> &records,
                  std::vector<std::size_t> &columns, std::string &error)
{
    return read_csv_records(path, records, error) && find_csv_columns(path, records.front(), names, columns, error);
}

// The alleles of two allele fields; false when allele2 is given without allele1.
bool alleles_of(const std::string &allele1, const std::string &allele2, allele_set &alleles)
{
    alleles.clear();
    if (allele1.empty())
        return allele2.empty();
    alleles.push_back(allele1);
    if (!allele2.empty() && allele2 != allele1)
        alleles.push_back(allele2);
    return true;
}

const char ALLELE2_ALONE[] = "allele2 is given but allele1 is empty.";

bool check_named(const std::string &path, const csv_record &record, const std::string &value, const char *name,
                 std::string &error)
{
    if (!value.empty())
        return true;
    error = input_error(path, record.line, std::string("the ") + name + " is empty.");
    return false;
}

// "WHAT of sample S at locus L is listed twice (first on line N)."
std::string listed_twice(const char *what, const std::string &sample, const std::string &locus,
                         std::int64_t first_line)
{
    std::string text = what;
    text += " of sample " + sample;
    text += " at locus " + locus;
    text += " is listed twice (first on line " + std::to_string(first_line) + ").";
    return text;
}

} // namespace

bool read_pilot_replicates(const std::string &path, pilot_replicates &replicates, std::string &error)
{
    std::vector<csv_record> records;
    std::vector<std::size_t> c;
    if (!read_columns(path, {"sample", "locus", "replicate", "allele1", "allele2"}, records, c, error))
        return false;

    replicates = pilot_replicates{};
    std::map<std::pair<std::string, std::string>, std::size_t> sample_locus_index;
    std::map<std::tuple<std::string, std::string, std::string>, std::int64_t> replicate_lines;
    for (std::size_t r = 1; r < records.size(); r++) {
        const csv_record &record = records[r];
        const std::string &sample = record.fields[c[0]];
        const std::string &locus = record.fields[c[1]];
        const std::string &replicate = record.fields[c[2]];
        if (!check_named(path, record, sample, "sample", error) || !check_named(path, record, locus, "locus", error) ||
            !check_named(path, record, replicate, "replicate", error))
            return false;
        allele_set alleles;
        if (!alleles_of(record.fields[c[3]], record.fields[c[4]], alleles)) {
            error = input_error(path, record.line, ALLELE2_ALONE);
            return false;
        }
        auto listed = replicate_lines.emplace(std::make_tuple(sample, locus, replicate), record.line);
        if (!listed.second) {
            error = input_error(path, record.line,
                                listed_twice(("replicate " + replicate).c_str(), sample, locus, listed.first->second));
            return false;
        }

        auto known = sample_locus_index.emplace(std::make_pair(sample, locus), replicates.sample_loci.size());
        if (known.second)
            replicates.sample_loci.push_back(sample_locus{sample, locus, record.line, {}, 0});
        sample_locus &group = replicates.sample_loci[known.first->second];
        if (alleles.empty())
            group.failed++;
        else
            group.amplified.push_back(std::move(alleles));
        replicates.rows++;
    }
    if (replicates.rows == 0) {
        error = path + ": the file has a header but no replicates.";
        return false;
    }
    return true;
}

bool read_reference_genotypes(const std::string &path, std::vector<reference_genotype> &genotypes, std::string &error)
{
    std::vector<csv_record> records;
    std::vector<std::size_t> c;
    if (!read_columns(path, {"sample", "locus", "allele1", "allele2"}, records, c, error))
        return false;

    genotypes.clear();
    std::map<std::pair<std::string, std::string>, std::int64_t> genotype_lines;
    for (std::size_t r = 1; r < records.size(); r++) {
        const csv_record &record = records[r];
        const std::string &sample = record.fields[c[0]];
        const std::string &locus = record.fields[c[1]];
        if (!check_named(path, record, sample, "sample", error) || !check_named(path, record, locus, "locus", error))
            return false;
        allele_set alleles;
        if (!alleles_of(record.fields[c[2]], record.fields[c[3]], alleles)) {
            error = input_error(path, record.line, ALLELE2_ALONE);
            return false;
        }
        if (alleles.empty()) {
            error = input_error(path, record.line, "the genotype has no allele.");
            return false;
        }
        auto listed = genotype_lines.emplace(std::make_pair(sample, locus), record.line);
        if (!listed.second) {
            error = input_error(path, record.line,
                                listed_twice("the genotype", sample, locus, listed.first->second));
            return false;
        }
        genotypes.push_back(reference_genotype{sample, locus, std::move(alleles), record.line});
    }
    return true;
}
