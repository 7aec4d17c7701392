// The two tables read through the engine's table reader, comma-separated as
// the programs write them.
#include "match/typing_error_rates.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "console/console_input.h"
#include "engine/matches/named_columns.h"
#include "engine/tables/table_rows.h"

namespace {

const double NO_ESTIMATE = std::numeric_limits<double>::quiet_NaN();

// A probability in text, NaN for no value; false with the message when it is
// neither.
bool read_probability(const std::string &path, const table_row &row, const std::string &column,
                      const std::string &text, double &value, std::string &error)
{
    if (is_no_value(text)) {
        value = NO_ESTIMATE;
        return true;
    }
    if (number_from_text(text.c_str(), value) && value >= 0 && value <= 1)
        return true;
    error = input_error(path, row.line, "column \"" + column + "\": \"" + text + "\" is not a probability.");
    return false;
}

// The rows of the table at path after its header, whose columns names finds.
bool read_named_rows(const std::string &path, const std::vector<std::string> &names, const std::string &writer,
                     const std::function<bool(const table_row &, const std::vector<std::size_t> &, std::string &)> &each,
                     std::string &error, const code_page &fallback, bool *read_in_code_page)
{
    bool header = true;
    std::vector<std::size_t> places;
    char delimiter = ',';
    return read_table_rows(
        path, ',',
        [&](const table_row &row, std::string &message) {
            if (!header)
                return each(row, places, message);
            header = false;
            return find_named_columns(path, row, names, writer, places, message);
        },
        delimiter, error, {}, fallback, read_in_code_page);
}

} // namespace

bool read_locus_error_rates(const std::string &path, const std::vector<std::string> &loci,
                            std::vector<locus_typing_errors> &rates, std::string &error, const code_page &fallback,
                            bool *read_in_code_page)
{
    const std::vector<std::string> names = {"locus", "r1_estimate", "r2_estimate"};
    struct estimates {
        double r1, r2;
    };
    std::unordered_map<std::string, estimates> rows;
    estimates all = {NO_ESTIMATE, NO_ESTIMATE};
    bool read = read_named_rows(
        path, names, "ortavin_pilot --csv",
        [&](const table_row &row, const std::vector<std::size_t> &places, std::string &message) {
            estimates locus = {0, 0};
            if (!read_probability(path, row, names[1], field_at(row, places[1]), locus.r1, message) ||
                !read_probability(path, row, names[2], field_at(row, places[2]), locus.r2, message))
                return false;
            const std::string name = field_at(row, places[0]);
            if (name == "all")
                all = locus;
            else
                rows.emplace(name, locus);
            return true;
        },
        error, fallback, read_in_code_page);
    if (!read)
        return false;
    rates.assign(loci.size(), {});
    for (std::size_t l = 0; l < loci.size(); l++) {
        auto found = rows.find(loci[l]);
        if (found == rows.end()) {
            error = path + ": no row of locus " + loci[l] + ", which the genotypes have.";
            return false;
        }
        const double r1 = !std::isnan(found->second.r1) ? found->second.r1 : !std::isnan(all.r1) ? all.r1 : 1;
        const double r2 = !std::isnan(found->second.r2) ? found->second.r2 : !std::isnan(all.r2) ? all.r2 : 1;
        rates[l] = {1 - r1, 1 - r2};
    }
    return true;
}

bool read_genotype_reliability(const std::string &path, const typed_samples &samples,
                               const std::string &genotypes_path, std::vector<std::vector<double>> &posteriors,
                               std::string &error, const code_page &fallback, bool *read_in_code_page)
{
    const std::vector<std::string> names = {"sample", "locus", "allele1", "allele2", "posterior"};
    std::unordered_map<std::string, std::size_t> sample_index, locus_index;
    for (std::size_t s = 0; s < samples.samples.size(); s++)
        sample_index.emplace(samples.samples[s], s);
    for (std::size_t l = 0; l < samples.loci.size(); l++)
        locus_index.emplace(samples.loci[l], l);
    posteriors.assign(samples.samples.size(), std::vector<double>(samples.loci.size(), NO_ESTIMATE));
    std::vector<std::vector<bool>> given(samples.samples.size(), std::vector<bool>(samples.loci.size(), false));
    return read_named_rows(
        path, names, "ortavin_call --csv",
        [&](const table_row &row, const std::vector<std::size_t> &places, std::string &message) {
            const std::string sample = field_at(row, places[0]), locus = field_at(row, places[1]);
            auto s = sample_index.find(sample);
            auto l = locus_index.find(locus);
            if (s == sample_index.end() || l == locus_index.end())
                return true;
            const locus_genotype genotype = samples.genotypes[s->second][l->second];
            if (!is_typed(genotype))
                return true;
            if (given[s->second][l->second]) {
                message = input_error(path, row.line,
                                      "the genotype of sample " + sample + " at locus " + locus + " is given twice.");
                return false;
            }
            given[s->second][l->second] = true;
            const std::vector<std::string> &alleles = samples.alleles[l->second];
            std::string first = field_at(row, places[2]), second = field_at(row, places[3]);
            if (is_no_value(second))
                second = first;
            const std::string &a = alleles[std::size_t(genotype.first)], &b = alleles[std::size_t(genotype.second)];
            if (!((first == a && second == b) || (first == b && second == a))) {
                message = input_error(path, row.line,
                                      "sample " + sample + " at locus " + locus + " is " + first + "/" + second +
                                          " here but " + a + "/" + b + " in " + genotypes_path + ".");
                return false;
            }
            return read_probability(path, row, names[4], field_at(row, places[4]), posteriors[s->second][l->second],
                                    message);
        },
        error, fallback, read_in_code_page);
}
