// The plan's and the pilot's tables, read by the engine's table reader.
#include "call/locus_settings.h"

#include <cmath>
#include <map>

#include "console/console_input.h"
#include "engine/calls/pilot_reliability.h"
#include "engine/tables/table_rows.h"

namespace {

// The places of the named columns in a header; false with the message for the
// first one missing of the first three, which every such table has (a fourth
// may be missing).
bool find_columns(const std::string &path, const table_row &header, const std::vector<std::string> &names,
                  const char *made_by, std::vector<std::size_t> &places, std::string &error)
{
    // Every place starts as the largest std::size_t, which marks a column not found; it is never a
    // real index, so the row reader can test for it later.
    places.assign(names.size(), std::size_t(-1));
    for (std::size_t c = 0; c < names.size(); c++) {
        // The search ends at the first match, so where a header names a column twice the leftmost
        // one is used.
        for (std::size_t f = 0; f < header.fields.size() && places[c] == std::size_t(-1); f++)
            if (header.fields[f] == names[c])
                places[c] = f;
        // Columns from the fourth name on keep the mark when missing and are no error here; the
        // caller then sees "NA" as their text.
        if (places[c] == std::size_t(-1) && c < 3) {
            error = path + ": no column \"" + names[c] + "\"; the table of " + made_by + " has it.";
            return false;
        }
    }
    return true;
}

// The rows of a CSV table as maps of the named columns' texts, by locus.
using locus_rows = std::map<std::string, std::pair<std::int64_t, std::vector<std::string>>>;

// Keys each row by the text of names[0], so the locus column has to come first in names. The texts
// keep the order of names, whatever the order of columns in the file, and callers pick them by
// that index.
bool read_locus_rows(const std::string &path, const std::vector<std::string> &names, const char *made_by,
                     locus_rows &rows, std::string &error, const code_page &fallback, bool *read_in_code_page)
{
    std::vector<std::size_t> places;
    // The callback below sees the header as its first row: it fills places from it, and the later
    // rows depend on those places.
    bool header = true;
    char delimiter = ',';
    return read_table_rows(
        path, ',',
        [&](const table_row &row, std::string &message) {
            if (header) {
                header = false;
                return find_columns(path, row, names, made_by, places, message);
            }
            std::vector<std::string> texts;
            texts.reserve(places.size());
            for (std::size_t place : places)
                texts.push_back(place == std::size_t(-1) ? "NA" : std::string(row.fields[place]));
            // A locus given twice keeps its last row. The line number is stored with the texts
            // because the values are checked only after the whole table is read, and the messages
            // still need it.
            rows[texts[0]] = {row.line, texts};
            return true;
        },
        delimiter, error, {}, fallback, read_in_code_page);
}

bool read_whole_field(const std::string &path, std::int64_t line, const std::string &column, const std::string &text,
                      std::int32_t &value, std::string &error)
{
    std::int64_t number = 0;
    // The range is checked on the 64-bit number before it is narrowed, so the cast below cannot
    // change the value.
    if (number_from_text(text.c_str(), number) && number >= 1 && number <= CALL_MAX_NS) {
        value = std::int32_t(number);
        return true;
    }
    error = input_error(path, line, "column \"" + column + "\": \"" + text + "\" is not a whole number from 1 to " +
                                        std::to_string(CALL_MAX_NS) + ".");
    return false;
}

// A probability, or nothing for NA.
bool read_probability_field(const std::string &path, std::int64_t line, const std::string &column,
                            const std::string &text, std::optional<double> &value, std::string &error)
{
    double number = 0;
    // The value is left untouched here, so the caller has to pass an empty optional for NA to mean
    // no value.
    if (text == "NA" || text.empty())
        return true;
    // A NaN fails both comparisons and so is refused like a number out of range.
    if (number_from_text(text.c_str(), number) && number >= 0 && number <= 1) {
        value = number;
        return true;
    }
    error = input_error(path, line, "column \"" + column + "\": \"" + text + "\" is not a probability.");
    return false;
}

} // namespace

bool read_plan_settings(const std::string &path, const std::vector<std::string> &loci,
                        std::vector<locus_setting> &settings, std::string &error, const code_page &fallback,
                        bool *read_in_code_page)
{
    const std::vector<std::string> names = {"locus", "ms", "ns", "expected_pcrs"};
    locus_rows rows;
    if (!read_locus_rows(path, names, "ortavin_plan --csv", rows, error, fallback, read_in_code_page))
        return false;
    // Every setting is reset, R1 and R2 included, so this table has to be read before the pilot's,
    // whose values would otherwise be lost.
    settings.assign(loci.size(), locus_setting{});
    for (std::size_t l = 0; l < loci.size(); l++) {
        auto found = rows.find(loci[l]);
        if (found == rows.end()) {
            error = path + ": no plan for locus " + loci[l] + ".";
            return false;
        }
        const std::int64_t line = found->second.first;
        const std::vector<std::string> &texts = found->second.second;
        locus_setting &setting = settings[l];
        if (!read_whole_field(path, line, "ms", texts[1], setting.ms, error) ||
            !read_whole_field(path, line, "ns", texts[2], setting.ns, error))
            return false;
        // Equal values pass: ms 2 with ns 2 is accepted, ms 3 with ns 2 is refused.
        if (setting.ms > setting.ns) {
            error = input_error(path, line, "locus " + loci[l] + ": ms is greater than ns.");
            return false;
        }
        // Unlike ms and ns, a text that is not a number of at least 0 is no error; expected_pcrs
        // then keeps its default.
        double expected = 0;
        if (number_from_text(texts[3].c_str(), expected) && expected >= 0)
            setting.expected_pcrs = expected;
    }
    return true;
}

// Fills only r1 and r2 and does not resize settings, which must already hold an entry for each of
// loci.
bool read_estimate_settings(const std::string &path, const std::vector<std::string> &loci,
                            std::vector<locus_setting> &settings, std::string &error, const code_page &fallback,
                            bool *read_in_code_page)
{
    const std::vector<std::string> names = {"locus",          "r1_estimate",    "r2_estimate",    "r1_successes",
                                            "r1_replicates",  "r2_successes",   "r2_replicates",  "r1_posterior_a",
                                            "r1_posterior_b", "r2_posterior_a", "r2_posterior_b"};
    locus_rows rows;
    if (!read_locus_rows(path, names, "ortavin_pilot --csv", rows, error, fallback, read_in_code_page))
        return false;
    std::map<std::string, std::pair<std::optional<double>, std::optional<double>>> estimates;
    // Every row is checked, also those of loci not asked for, so a bad estimate in an unused row
    // fails the whole read.
    for (const auto &row : rows) {
        const std::int64_t line = row.second.first;
        const std::vector<std::string> &texts = row.second.second;
        auto &estimate = estimates[row.first];
        if (!read_probability_field(path, line, names[1], texts[1], estimate.first, error) ||
            !read_probability_field(path, line, names[2], texts[2], estimate.second, error))
            return false;
        // The index arithmetic follows the order of names: which 0 takes counts from texts 3 and 4
        // and the posterior from 7 and 8; which 1 takes 5 and 6, then 9 and 10.
        for (std::size_t which = 0; which < 2; which++) {
            pilot_rate rate;
            rate.estimate = which == 0 ? estimate.first : estimate.second;
            double a = 0, b = 0;
            // The two parameters are set together or not at all, so half a posterior is never
            // passed on; the counts below are treated the same way.
            if (number_from_text(texts[7 + 2 * which].c_str(), a) && number_from_text(texts[8 + 2 * which].c_str(), b)) {
                rate.posterior_a = a;
                rate.posterior_b = b;
            }
            std::int64_t successes = 0, replicates = 0;
            if (number_from_text(texts[3 + 2 * which].c_str(), successes) &&
                number_from_text(texts[4 + 2 * which].c_str(), replicates)) {
                rate.successes = successes;
                rate.replicates = replicates;
            }
            (which == 0 ? estimate.first : estimate.second) = call_reliability(rate);
        }
    }
    const auto all = estimates.find("all");
    for (std::size_t l = 0; l < loci.size(); l++) {
        auto own = estimates.find(loci[l]);
        // R1 and R2 fall back separately: a locus with no value for R1 but 0.9 for R2 takes R1
        // from the row "all" and keeps its own 0.9. With no value in either row the setting is
        // left empty, and that is not an error.
        for (int which = 0; which < 2; which++) {
            std::optional<double> value;
            if (own != estimates.end())
                value = which == 0 ? own->second.first : own->second.second;
            if (!value && all != estimates.end())
                value = which == 0 ? all->second.first : all->second.second;
            (which == 0 ? settings[l].r1 : settings[l].r2) = value;
        }
    }
    return true;
}
