// The table-reading options, by CLI11 (program/table_options.h).
#include "program/table_options.h"

#include <CLI/CLI.hpp>

#include "files/system_code_page.h"

#include "engine/tables/replicate_tally.h"

namespace {

// The codes of --missing: a comma-separated list, spaces around each removed.
std::vector<std::string> missing_codes_of(const std::string &list)
{
    std::vector<std::string> codes;
    std::size_t from = 0;
    // The bound is <= so that an empty last field still gets its turn, and size + 1 ends the loop.
    // With "0, NA," (6 characters) from goes 0, 2, 6, 7: the fields "0", " NA" and "" give the
    // codes 0 and NA.
    while (from <= list.size()) {
        std::size_t comma = list.find(',', from);
        std::string code = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // For a code of spaces alone find_first_not_of gives npos, so everything is erased;
        // find_last_not_of then gives npos too, and npos + 1 wraps to 0, which erases from the
        // start of an empty string.
        code.erase(0, code.find_first_not_of(' '));
        code.erase(code.find_last_not_of(' ') + 1);
        if (!code.empty())
            codes.push_back(code);
        from = comma == std::string::npos ? list.size() + 1 : comma + 1;
    }
    return codes;
}

// The codes as --missing takes them, comma-separated.
std::string joined_codes(const std::vector<std::string> &codes)
{
    std::string joined;
    for (const std::string &code : codes)
        joined += (joined.empty() ? "" : ",") + code;
    return joined;
}

} // namespace

void add_table_options(CLI::App &app, table_option_texts &texts)
{
    // CLI11 calls the function while it parses, after add_table_options has returned, so texts
    // must live until then. missing_given sets an empty list apart from no list: the first gives
    // no codes, the second DEFAULT_MISSING_CODES.
    app.add_option_function<std::string>(
           "--missing",
           [&texts](const std::string &list) {
               texts.missing = list;
               texts.missing_given = true;
           },
           "The codes of a missing allele, comma-separated, besides an empty field (default " +
               joined_codes(DEFAULT_MISSING_CODES) + ")")
        ->type_name("LIST");
    app.add_option("--bin", texts.allele_bin,
                   "Allele sizes within one bin of this many base pairs are one allele (default 1: equal after "
                   "rounding to the nearest whole base pair)")
        ->check(CLI::PositiveNumber)
        ->type_name("W");
    app.add_flag("--keep-codes", texts.keep_codes,
                 "Read the codes OL, OB and OS (off-ladder, off-bin, off-scale) as alleles, not as codes left out");
    app.add_option("--delimiter", texts.delimiter, "The replicates file's delimiter (default: the one its header shows)")
        ->check(CLI::IsMember({"comma", "tab", "semicolon"}))
        ->type_name("NAME");
    app.add_option("--layout", texts.layout, "The replicates file's shape (default: long when it has a locus column)")
        ->check(CLI::IsMember({"long", "wide"}))
        ->type_name("SHAPE");
    app.add_option("--columns", texts.columns,
                   "Columns of the replicates file by name, e.g. \"sample=Sample Name,locus=Marker\" "
                   "(roles sample, locus, replicate, allele1, allele2)")
        ->type_name("MAP");
}

bool read_table_options(const table_option_texts &texts, table_request &request,
                        std::vector<std::string> &missing_codes, std::string &error)
{
    missing_codes = texts.missing_given ? missing_codes_of(texts.missing) : DEFAULT_MISSING_CODES;
    // A delimiter not given is an empty text and falls through to '\0', as an empty layout below
    // falls to detect; IsMember has already refused other words on the command line.
    request.delimiter = texts.delimiter == "tab"         ? '\t'
                        : texts.delimiter == "semicolon" ? ';'
                        : texts.delimiter == "comma"     ? ','
                                                         : '\0';
    request.layout.shape = texts.layout == "long"   ? table_shape::long_table
                           : texts.layout == "wide" ? table_shape::wide_table
                                                    : table_shape::detect;
    request.fallback = system_code_page();
    std::string reason;
    // Parsed last: when it fails, missing_codes and other fields of request have been set already,
    // so the caller must go by the return value.
    if (!texts.columns.empty() && !parse_column_choices(texts.columns, request.layout.columns, reason)) {
        error = "--columns: " + reason;
        return false;
    }
    return true;
}
