// The two tables read through the engine's table reader, comma-separated as
// the programs write them, and turned into rates and posteriors by the
// engine's rules for their rows.
#include "match/typing_error_rates.h"

#include "engine/matches/genotype_reliability.h"
#include "engine/matches/locus_error_rates.h"
#include "engine/tables/table_rows.h"

namespace {

// The rows of the comma-separated table at path.
table_row_source file_rows(const std::string &path, const code_page &fallback, bool *read_in_code_page)
{
    return [&path, &fallback, read_in_code_page](const table_row_visitor &visit, std::string &error) {
        char delimiter = ',';
        return read_table_rows(path, ',', visit, delimiter, error, {}, fallback, read_in_code_page);
    };
}

} // namespace

bool read_locus_error_rates(const std::string &path, const std::vector<std::string> &loci,
                            std::vector<locus_typing_errors> &rates, std::string &error, const code_page &fallback,
                            bool *read_in_code_page)
{
    return read_locus_error_rate_rows(path, file_rows(path, fallback, read_in_code_page), loci, rates, error);
}

bool read_genotype_reliability(const std::string &path, const typed_samples &samples,
                               const std::string &genotypes_path, std::vector<std::vector<double>> &posteriors,
                               std::string &error, const code_page &fallback, bool *read_in_code_page)
{
    return read_genotype_reliability_rows(path, file_rows(path, fallback, read_in_code_page), samples,
                                          genotypes_path, posteriors, error);
}
