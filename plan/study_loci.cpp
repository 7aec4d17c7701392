// The loci of a study, by the pilot's CSV table read through the pilot's
// table reader (libcsv).
#include "plan/study_loci.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "console/console_input.h"
#include "console/count_text.h"
#include "engine/message_text.h"
#include "engine/shortest_decimal.h"
#include "engine/tables/table_rows.h"

namespace {

// The order here is shared with the name lists at the end: a value below ESTIMATE_COLUMN_COUNT
// indexes ESTIMATE_COLUMNS, and the later ones, less that count, index POSTERIOR_COLUMNS. A column
// added or moved here must move there too. Each replicates column must directly follow its
// successes column, because successes_within_replicates adds 1 to get from one to the other.
enum estimate_column {
    LOCUS,
    R1_SUCCESSES,
    R1_REPLICATES,
    R1_LOWER_LIMIT,
    R2_SUCCESSES,
    R2_REPLICATES,
    R2_LOWER_LIMIT,
    FAILED,
    HETEROZYGOUS,
    HOMOZYGOUS,
    ESTIMATE_COLUMN_COUNT,
    // The optional columns of the posteriors, after the required ones.
    R1_POSTERIOR_A = ESTIMATE_COLUMN_COUNT,
    R1_POSTERIOR_B,
    R2_POSTERIOR_A,
    R2_POSTERIOR_B,
    READ_COLUMN_COUNT
};

// Where each column stands in the table's header.
using column_places = std::array<std::size_t, READ_COLUMN_COUNT>;

// The largest size_t, which no field's index can reach; 0 would not do, as it is the place of the
// first column.
const std::size_t NOT_FOUND = ~std::size_t(0);

// The estimates, which a table need not have; where it has them, each lower
// limit is at most its estimate.
const char *const ESTIMATE_OF[2] = {"r1_estimate", "r2_estimate"};

// What one read of a table carries from its header row to its locus rows. path and loci refer to
// the caller's objects, so read_locus appends straight to the caller's vector.
struct reading {
    const std::string &path;
    column_places places;
    std::vector<locus_values> &loci;
    bool has_posteriors = false; // all four posterior columns are there
    // The least lower limit of R2 accepted; read_pilot_estimates sets it before the first row.
    double lowest_r2_limit = 0.5;
    std::size_t estimate_places[2] = {NOT_FOUND, NOT_FOUND}; // of R1, of R2
};

// The name of a column read, required or optional.
const std::string &column_name(estimate_column column)
{
    // R1_POSTERIOR_B, for example, is 11, and 11 - 10 gives index 1 of POSTERIOR_COLUMNS,
    // "r1_posterior_b".
    return column < ESTIMATE_COLUMN_COUNT ? ESTIMATE_COLUMNS[column]
                                          : POSTERIOR_COLUMNS[std::size_t(column - ESTIMATE_COLUMN_COUNT)];
}

std::string field_text(const table_row &row, const column_places &places, estimate_column column)
{
    // The place is used unchecked: read_header refuses a table that lacks a required column, and
    // the posterior columns are asked for only when has_posteriors is true.
    return std::string(row.fields[places[column]]);
}

bool read_count(const reading &in, const table_row &row, estimate_column column, std::int64_t &value,
                std::string &error)
{
    std::string text = field_text(row, in.places, column);
    if (count_from_text(text.c_str(), value) && value >= 0)
        return true;
    error = input_error(in.path, row.line,
                        "column \"" + column_name(column) + "\": " + quoted_text(text) + " is not a count");
    return false;
}

// A lower limit of locus name: a number within 0 to 1, and for R2 at least 0.5.
bool read_limit(const reading &in, const table_row &row, estimate_column column, const std::string &name,
                double lowest, double &value, std::string &error)
{
    std::string text = field_text(row, in.places, column);
    const char *which = column == R1_LOWER_LIMIT ? "R1" : "R2";
    // Tested before the number is parsed, so that a limit the table leaves out gets its own
    // message and not "is not a probability".
    if (text == "NA" || text.empty()) {
        error = input_error(in.path, row.line, "locus " + name + " has no lower limit of " + which + ".");
        return false;
    }
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!number_from_text(text.c_str(), value) || !(value >= 0 && value <= 1)) {
        error = input_error(in.path, row.line,
                            "column \"" + ESTIMATE_COLUMNS[column] + "\": " + quoted_text(text) +
                                " is not a probability");
        return false;
    }
    // R1 comes with lowest 0 and has passed the range check, so only R2 can fail here, and only
    // when lowest is 0.5; when it is 0, an R2 limit of 0.3 passes.
    if (value < lowest) {
        char limit[64];
        std::snprintf(limit, sizeof limit, "%0.5lf", value);
        error = input_error(in.path, row.line,
                            "locus " + name + ": the lower limit of R2, " + limit +
                                ", is below 0.5, outside the model's range.");
        return false;
    }
    return true;
}

// successes (R1's or R2's column) at most the replicates they came from.
bool successes_within_replicates(const reading &in, const table_row &row, const std::string &name,
                                 estimate_column successes, const pilot_count &count, std::string &error)
{
    if (count.successes <= count.replicates)
        return true;
    // R2_SUCCESSES is 4, so 4 + 1 gives R2_REPLICATES, whose name goes into the message.
    const estimate_column replicates = estimate_column(successes + 1);
    error = input_error(in.path, row.line,
                        "locus " + name + ": " + ESTIMATE_COLUMNS[successes] + ", " +
                            std::to_string(count.successes) + ", is more than " + ESTIMATE_COLUMNS[replicates] +
                            ", " + std::to_string(count.replicates) + ".");
    return false;
}

// The lower limit of R1 (which 0) or R2 (1) at most its estimate, where the
// table has the estimate; an estimate "NA" or empty is none.
bool limit_within_estimate(const reading &in, const table_row &row, const std::string &name, std::size_t which,
                           double limit, std::string &error)
{
    const std::size_t place = in.estimate_places[which];
    if (place == NOT_FOUND)
        return true;
    const std::string text(row.fields[place]);
    double estimate = 0;
    if (text == "NA" || text.empty())
        return true;
    // An estimate that is there but cannot be read refuses the table; only a missing column, "NA"
    // or an empty field skips the comparison.
    if (!number_from_text(text.c_str(), estimate) || !(estimate >= 0 && estimate <= 1)) {
        error = input_error(in.path, row.line,
                            std::string("column \"") + ESTIMATE_OF[which] + "\": " + quoted_text(text) +
                                " is not a probability");
        return false;
    }
    // Equality passes: a limit of 0.8 stands with an estimate of 0.8 and is refused with one of
    // 0.75.
    if (limit <= estimate)
        return true;
    error = input_error(in.path, row.line,
                        "locus " + name + ": the lower limit of " + (which == 0 ? "R1" : "R2") + ", " +
                            shortest_decimal(limit) + ", is above its estimate, " + shortest_decimal(estimate) + ".");
    return false;
}

// A posterior's parameter: a number above 0.
bool read_parameter(const reading &in, const table_row &row, estimate_column column, double &value,
                    std::string &error)
{
    std::string text = field_text(row, in.places, column);
    // The comparison with 0 already refuses a NaN; isfinite is there for infinity, which is above
    // 0.
    if (number_from_text(text.c_str(), value) && value > 0 && std::isfinite(value))
        return true;
    error = input_error(in.path, row.line,
                        "column \"" + column_name(column) + "\": " + quoted_text(text) +
                            " is not a beta parameter above 0");
    return false;
}

// Finds each column by its name, so the table's columns may stand in any order and unknown ones
// are ignored. It must run before read_locus, which relies on the places found here.
bool read_header(reading &in, const table_row &row, std::string &error)
{
    in.places.fill(NOT_FOUND);
    for (std::size_t f = 0; f < row.fields.size(); f++)
        for (std::size_t c = 0; c < READ_COLUMN_COUNT; c++)
            if (row.fields[f] == column_name(estimate_column(c)) && in.places[c] == NOT_FOUND)
                in.places[c] = f;
    // Going from the last field to the first, each match overwrites the one before, so the
    // leftmost of repeated columns wins, as in the loop above: with "r1_estimate" at fields 3 and
    // 7, the place is 7, then 3.
    for (std::size_t f = row.fields.size(); f-- > 0;)
        for (std::size_t r = 0; r < 2; r++)
            if (row.fields[f] == ESTIMATE_OF[r])
                in.estimate_places[r] = f;
    // The four posterior columns count only together; a table with three of them is read as one
    // with none, without an error.
    in.has_posteriors = true;
    for (std::size_t c = ESTIMATE_COLUMN_COUNT; c < READ_COLUMN_COUNT; c++)
        in.has_posteriors = in.has_posteriors && in.places[c] != NOT_FOUND;
    for (std::size_t c = 0; c < ESTIMATE_COLUMN_COUNT; c++)
        if (in.places[c] == NOT_FOUND) {
            error = in.path + ": no column \"" + ESTIMATE_COLUMNS[c] +
                    "\"; the table of ortavin_pilot --csv has it.";
            return false;
        }
    return true;
}

// Checks one row and appends its locus. The checks stop at the first that fails, so their order
// decides which message the user sees, and nothing is appended on failure.
bool read_locus(reading &in, const table_row &row, std::string &error)
{
    locus_values locus;
    locus.name = field_text(row, in.places, LOCUS);
    bool plain = !locus.name.empty();
    // The loop variable is unsigned so that bytes from 0x80 up, as in accented letters, compare
    // above 0x20; as negative chars they would count as control characters.
    for (unsigned char c : locus.name)
        plain = plain && c >= 0x20 && c != 0x7f;
    if (!plain) {
        error = input_error(in.path, row.line, "a locus name is empty or holds a control character.");
        return false;
    }
    std::int64_t failed = 0, heterozygous = 0, homozygous = 0;
    if (!read_count(in, row, R1_SUCCESSES, locus.r1_count.successes, error) ||
        !read_count(in, row, R1_REPLICATES, locus.r1_count.replicates, error) ||
        !read_count(in, row, R2_SUCCESSES, locus.r2_count.successes, error) ||
        !read_count(in, row, R2_REPLICATES, locus.r2_count.replicates, error) ||
        !read_count(in, row, FAILED, failed, error))
        return false;
    if (!successes_within_replicates(in, row, locus.name, R1_SUCCESSES, locus.r1_count, error) ||
        !successes_within_replicates(in, row, locus.name, R2_SUCCESSES, locus.r2_count, error))
        return false;
    // The row "all" is no locus: its success, replicate and failed counts must hold up, but its
    // limits and genotype counts are not read and nothing is appended.
    if (locus.name == "all")
        return true;
    if (!read_count(in, row, HETEROZYGOUS, heterozygous, error) ||
        !read_count(in, row, HOMOZYGOUS, homozygous, error) ||
        !read_limit(in, row, R1_LOWER_LIMIT, locus.name, 0, locus.r1, error) ||
        !read_limit(in, row, R2_LOWER_LIMIT, locus.name, in.lowest_r2_limit, locus.r2, error) ||
        !limit_within_estimate(in, row, locus.name, 0, locus.r1, error) ||
        !limit_within_estimate(in, row, locus.name, 1, locus.r2, error))
        return false;
    // Both counts are at least 0 by now, so the sum is 0 only when both are; one sample of either
    // kind is enough.
    if (heterozygous + homozygous == 0) {
        error = input_error(in.path, row.line, "locus " + locus.name + " has no genotyped sample.");
        return false;
    }
    // This replaces the whole of locus, so the posteriors must be read after it or they would be
    // overwritten.
    locus = counted_locus(locus.name, locus.r1_count, locus.r2_count, locus.r1, locus.r2, failed, heterozygous,
                          homozygous);
    if (in.has_posteriors) {
        if (!read_parameter(in, row, R1_POSTERIOR_A, locus.r1_posterior.a, error) ||
            !read_parameter(in, row, R1_POSTERIOR_B, locus.r1_posterior.b, error) ||
            !read_parameter(in, row, R2_POSTERIOR_A, locus.r2_posterior.a, error) ||
            !read_parameter(in, row, R2_POSTERIOR_B, locus.r2_posterior.b, error))
            return false;
    }
    // Tested before the append, so exactly PLAN_MAX_LOCI loci are accepted and the next is
    // refused; the row "all" has returned earlier and does not count.
    if (in.loci.size() == std::size_t(PLAN_MAX_LOCI)) {
        error = input_error(in.path, row.line,
                            "more than " + std::to_string(PLAN_MAX_LOCI) + " loci; a plan takes at most that many.");
        return false;
    }
    in.loci.push_back(locus);
    return true;
}

} // namespace

// In the order of estimate_column, from LOCUS to HOMOZYGOUS.
const std::vector<std::string> ESTIMATE_COLUMNS = {
    "locus",         "r1_successes",  "r1_replicates", "r1_lower_limit", "r2_successes",
    "r2_replicates", "r2_lower_limit", "failed",       "heterozygous",   "homozygous"};

const std::vector<std::string> POSTERIOR_COLUMNS = {"r1_posterior_a", "r1_posterior_b", "r2_posterior_a",
                                                    "r2_posterior_b"};

// Hands each row to a callback that takes the first as the header and the others as loci. After a
// false return loci may already hold some rows, so the caller must not use it.
bool read_pilot_estimates(const std::string &path, std::vector<locus_values> &loci, bool at_lower_limits,
                          std::string &error, const code_page &fallback, bool *read_in_code_page)
{
    // Loci left from an earlier use would otherwise join this table's, count towards PLAN_MAX_LOCI
    // and hide an empty table from the check at the end.
    loci.clear();
    reading in = {path, {}, loci};
    // The bound of 0.5 on R2 applies only when the plan is made at the lower limits; otherwise a
    // low limit does not refuse the table.
    in.lowest_r2_limit = at_lower_limits ? 0.5 : 0;
    // Captured by reference, so that the change made at the first row is still seen at the next.
    bool header = true;
    char delimiter = ',';
    bool read = read_table_rows(
        path, ',',
        [&](const table_row &row, std::string &message) {
            if (header) {
                header = false;
                return read_header(in, row, message);
            }
            return read_locus(in, row, message);
        },
        delimiter, error, {}, fallback, read_in_code_page);
    if (!read)
        return false;
    // Reached by a table with a header alone, or with no row but "all".
    if (loci.empty()) {
        error = path + ": no locus; the table of ortavin_pilot --csv has a row for each.";
        return false;
    }
    return true;
}
