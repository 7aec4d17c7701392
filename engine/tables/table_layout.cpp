// Columns are looked up by role: a column named by hand first, then the
// aliases of the role among the columns not yet taken. The shape follows from
// what was found: a locus column makes a long table (a wide table's "A.1" and
// "A.2" read as allele columns too, so they cannot decide).
#include "engine/tables/table_layout.h"

#include <algorithm>
#include <cctype>

#include "engine/message_text.h"

namespace {

struct role_names {
    column_role role;
    const char *name;            // as --columns takes it
    const char *what;            // as a message names it
    std::vector<const char *> aliases; // as a user would write them; matched normalized
};

const std::vector<role_names> &roles()
{
    // The rows must stand in the order of the column_role values, since names_of uses the value as
    // an index. A new role needs its row at the matching place.
    static const std::vector<role_names> ROLES = {
        {column_role::sample, "sample", "the sample", {"Sample", "Sample Name", "Sample ID", "ID", "Individual"}},
        {column_role::locus, "locus", "the locus", {"Locus", "Marker"}},
        {column_role::replicate, "replicate", "the replicate", {"Replicate", "Rep", "PCR"}},
        {column_role::allele1, "allele1", "the first allele", {"Allele 1", "Allele1", "A1"}},
        {column_role::allele2, "allele2", "the second allele", {"Allele 2", "Allele2", "A2"}},
    };
    return ROLES;
}

const role_names &names_of(column_role role)
{
    return roles()[std::size_t(role)];
}

// The name without case, spaces, dots and underscores: "Sample Name" and
// "sample_name" are both "samplename".
std::string normalized(std::string_view name)
{
    std::string key;
    // The cast matters because tolower is undefined for negative values, which bytes beyond ASCII
    // have where char is signed.
    for (char c : name)
        if (c != ' ' && c != '.' && c != '_')
            key += char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// "allele3", "a4" and so on: an allele column beyond the second.
bool further_allele_name(const std::string &key)
{
    // Finds where the number starts: at 6 after "allele", at 1 after "a", or at the end for other
    // names, which the next test refuses. The key must be normalized already.
    std::size_t digits = key.rfind("allele", 0) == 0 ? 6 : key.rfind('a', 0) == 0 ? 1 : key.size();
    if (digits >= key.size() || !std::all_of(key.begin() + long(digits), key.end(), ::isdigit))
        return false;
    std::string number = key.substr(digits);
    // "a3" passes by its digit and "a10" by its length, while "a1" and "a2" belong to the two main
    // allele roles and are refused.
    return number.size() > 1 || number[0] >= '3';
}

std::string quoted(std::string_view name)
{
    return quoted_text(name);
}

// The names of the header, as far as a message shows them: a header of more
// than MESSAGE_TEXT_MOST characters is cut there, with its number of columns.
std::string header_names(const table_row &header)
{
    std::string text;
    // The loop stops once the text passes the limit, so a header of thousands of columns is not
    // quoted in full only to be cut. The text may overshoot by a name, and that overshoot is how
    // the test below knows that a cut is needed.
    for (std::size_t i = 0; i < header.fields.size() && character_count(text) <= MESSAGE_TEXT_MOST; i++)
        text += (i > 0 ? ", " : "") + quoted(header.fields[i]);
    if (character_count(text) <= MESSAGE_TEXT_MOST)
        return text;
    return message_text(text) + " (" + std::to_string(header.fields.size()) + " columns)";
}

std::string alias_list(const role_names &role)
{
    std::string text;
    for (std::size_t i = 0; i < role.aliases.size(); i++)
        text += (i > 0 ? ", " : "") + std::string(role.aliases[i]);
    return text;
}

// The lookup of the columns of one header; taken marks the columns a role has.
struct column_search {
    // All members but taken are references to what find_table_layout was given, so a search must
    // not outlive that call. A message written to error lands directly in the caller's string.
    const std::string &path;
    const table_row &header;
    const layout_request &request;
    std::vector<bool> taken;
    std::string &error;
};

// Returns false in every case, so that a caller can report and give up in one return statement.
// The message carries the header's line.
bool fail(column_search &s, const std::string &what)
{
    s.error = input_error(s.path, s.header.line, what);
    return false;
}

// The column given by hand for role, found by its name as it stands or else
// normalized; NO_COLUMN in found when none was given. False when it is not there.
bool chosen_column(column_search &s, column_role role, std::size_t &found)
{
    found = NO_COLUMN;
    for (const column_choice &choice : s.request.columns) {
        if (choice.role != role)
            continue;
        found = named_column(s.header, choice.name);
        if (found == NO_COLUMN)
            return fail(s, "no column " + quoted(choice.name) + " (from --columns " + names_of(role).name + "=" +
                               choice.name + ") in the header; the header has " + header_names(s.header) + ".");
    }
    return true;
}

// The column of role: by hand, or the one column not yet taken whose name is
// an alias of it. NO_COLUMN in found when there is none; false when two are.
bool find_column(column_search &s, column_role role, std::size_t &found)
{
    if (!chosen_column(s, role, found))
        return false;
    // Aliases are tried only when no column was given by hand. A choice in --columns therefore
    // settles a header in which two columns would match the role.
    if (found == NO_COLUMN) {
        const role_names &names = names_of(role);
        for (std::size_t i = 0; i < s.header.fields.size(); i++) {
            if (s.taken[i])
                continue;
            std::string key = normalized(s.header.fields[i]);
            bool alias = std::any_of(names.aliases.begin(), names.aliases.end(),
                                     [&](const char *a) { return normalized(a) == key; });
            if (!alias)
                continue;
            // A second match is an error, not a tie to break by position. Two columns with the
            // same name get a message of their own, as --columns picks by name and could not tell
            // them apart.
            if (found != NO_COLUMN) {
                if (s.header.fields[found] == s.header.fields[i])
                    return fail(s, "the column " + quoted(s.header.fields[i]) + " appears twice in the header.");
                return fail(s, "the columns " + quoted(s.header.fields[found]) + " and " +
                                   quoted(s.header.fields[i]) + " both name " + names.what + "; choose one with --columns " +
                                   names.name + "=NAME.");
            }
            found = i;
        }
    }
    if (found != NO_COLUMN)
        s.taken[found] = true;
    // A role without a column is no failure here, because which roles are needed depends on the
    // shape, which is not known yet. require_column decides that later.
    return true;
}

bool require_column(column_search &s, column_role role, std::size_t found)
{
    if (found != NO_COLUMN)
        return true;
    const role_names &names = names_of(role);
    return fail(s, "no column for " + std::string(names.what) + " (looked for " + alias_list(names) +
                       "); the header has " + header_names(s.header) + ". Name it with --columns " + names.name +
                       "=NAME.");
}

bool ends_with_ignoring_case(std::string_view name, std::string_view end)
{
    // The name must be longer than the ending, so that something is left to name the locus: a
    // column called just "a" is not the first half of a pair.
    if (name.size() <= end.size())
        return false;
    std::string_view tail = name.substr(name.size() - end.size());
    return std::equal(tail.begin(), tail.end(), end.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The locus of two neighbouring columns of a wide table, "" when they are no pair.
std::string locus_of_pair(std::string_view first, std::string_view second)
{
    if (first.empty())
        return "";
    // The second column may have an empty header, repeat the first name or add ".1" to it: "L1"
    // followed by "", "L1" or "L1.1" gives locus "L1" each time.
    if (second.empty() || second == first || std::string(second) == std::string(first) + ".1")
        return std::string(first);
    // The bare letters come last. Tried first, they would match "L1_a" and "L1_b" and leave the
    // locus "L1_" instead of "L1".
    const char *const endings[][2] = {{".1", ".2"}, {"_1", "_2"}, {"_a", "_b"}, {".a", ".b"}, {"a", "b"}};
    for (const auto &ending : endings) {
        std::size_t length = std::char_traits<char>::length(ending[0]);
        // The stem is cut before the ending is checked, so the minimum keeps the subtraction from
        // wrapping round when the name is shorter than the ending.
        std::string_view stem = first.substr(0, first.size() - std::min(length, first.size()));
        // Endings match in either case, but the stems must be identical: "L1A" and "L1b" pair as
        // "L1", while "L1a" and "l1b" do not.
        if (ends_with_ignoring_case(first, ending[0]) && ends_with_ignoring_case(second, ending[1]) &&
            second.size() == first.size() && second.substr(0, stem.size()) == stem)
            return std::string(stem);
    }
    return "";
}

void pair_locus_columns(column_search &s, table_layout &layout)
{
    const std::vector<std::string_view> &names = s.header.fields;
    for (std::size_t i = 0; i < names.size(); i++) {
        if (s.taken[i])
            continue;
        // Only direct neighbours that are both free can pair. From Sample, L1a, L1b, L2a, L2b,
        // Notes with Sample taken, this gives L1 from columns 1 and 2 and L2 from 3 and 4; Notes
        // has no neighbour after it and stays free.
        std::string locus = i + 1 < names.size() && !s.taken[i + 1] ? locus_of_pair(names[i], names[i + 1]) : "";
        if (locus.empty())
            continue;
        layout.loci.push_back({locus, i, i + 1});
        s.taken[i] = s.taken[i + 1] = true;
        // Together with the loop's own step this passes over the second column of the pair.
        i++;
    }
}

} // namespace

std::size_t named_column(const table_row &header, std::string_view name)
{
    // The exact name is sought through the whole header before the normalized one. With columns
    // "sample" and "Sample", asking for "Sample" gives the second, though the first would match
    // normalized.
    for (int pass = 0; pass < 2; pass++)
        for (std::size_t i = 0; i < header.fields.size(); i++)
            if (pass == 0 ? header.fields[i] == name : normalized(header.fields[i]) == normalized(name))
                return i;
    return NO_COLUMN;
}

const char *column_role_name(column_role role)
{
    return names_of(role).name;
}

bool parse_column_choices(const std::string &text, std::vector<column_choice> &choices, std::string &reason)
{
    choices.clear();
    std::size_t from = 0;
    // The bound includes text.size(), so an empty text or a trailing comma still yields an empty
    // item, which is refused below. After the last item from is set one past that bound, and the
    // loop ends.
    while (from <= text.size()) {
        std::size_t comma = text.find(',', from);
        std::string item = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        from = comma == std::string::npos ? text.size() + 1 : comma + 1;
        std::size_t equals = item.find('=');
        // The item is split at its first equals sign, so a column name may itself contain one. It
        // cannot contain a comma, which has already ended the item.
        if (equals == std::string::npos || equals + 1 == item.size()) {
            reason = "\"" + item + "\" is not ROLE=NAME";
            return false;
        }
        std::string role = item.substr(0, equals);
        // Role names must match exactly, case included; only column names are compared normalized.
        auto known = std::find_if(roles().begin(), roles().end(), [&](const role_names &r) { return role == r.name; });
        if (known == roles().end()) {
            reason = "\"" + role + "\" is none of sample, locus, replicate, allele1, allele2";
            return false;
        }
        for (const column_choice &earlier : choices)
            if (earlier.role == known->role) {
                reason = role + " is given twice";
                return false;
            }
        choices.push_back({known->role, item.substr(equals + 1)});
    }
    return true;
}

bool find_table_layout(const std::string &path, const table_row &header, const layout_request &request,
                       table_layout &layout, std::string &error)
{
    layout = table_layout{};
    column_search s = {path, header, request, std::vector<bool>(header.fields.size(), false), error};
    // Kept apart from layout because the column is claimed even when the request does not want
    // replicates. Being taken, it cannot be paired as half of a locus in a wide table.
    std::size_t replicate = NO_COLUMN;
    // All five roles are looked up before the shape is known, since detection depends on the locus
    // column. The order counts too: a column that an earlier role has taken is out of reach of a
    // later role's aliases.
    if (!find_column(s, column_role::sample, layout.sample) || !find_column(s, column_role::replicate, replicate) ||
        !find_column(s, column_role::locus, layout.locus) || !find_column(s, column_role::allele1, layout.allele1) ||
        !find_column(s, column_role::allele2, layout.allele2))
        return false;
    if (request.replicates)
        layout.replicate = replicate;
    layout.shape = request.shape;
    // Only an unset shape is inferred. A shape asked for stands, and a long table without a locus
    // column then fails below with a message.
    if (layout.shape == table_shape::detect)
        layout.shape = layout.locus != NO_COLUMN ? table_shape::long_table : table_shape::wide_table;
    if (!require_column(s, column_role::sample, layout.sample))
        return false;
    if (layout.shape == table_shape::long_table) {
        if (!require_column(s, column_role::locus, layout.locus) ||
            !require_column(s, column_role::allele1, layout.allele1) ||
            !require_column(s, column_role::allele2, layout.allele2))
            return false;
        // Runs after the two main allele columns are taken, and only for a long table. In a wide
        // one a name such as "A.3" may belong to a locus.
        for (std::size_t i = 0; i < header.fields.size(); i++)
            if (!s.taken[i] && further_allele_name(normalized(header.fields[i]))) {
                layout.further_alleles.push_back(i);
                s.taken[i] = true;
            }
    } else {
        // Headers "A.1" and "A.2" normalize to "a1" and "a2" and were taken as the two allele
        // columns. Once released they pair as locus "A"; left taken, they would be skipped and the
        // locus lost.
        for (std::size_t column : {layout.locus, layout.allele1, layout.allele2})
            if (column != NO_COLUMN)
                s.taken[column] = false; // in a wide table these are locus columns like any other
        layout.locus = layout.allele1 = layout.allele2 = NO_COLUMN;
        pair_locus_columns(s, layout);
        if (layout.loci.empty())
            return fail(s, "no column for the locus (looked for " + alias_list(names_of(column_role::locus)) +
                               ") and no pair of locus columns of a wide table (such as L1a and L1b); the header has " +
                               header_names(header) + ".");
    }
    // Collects what no role or locus pair claimed, including released columns that found no
    // partner. The replicate column is listed as well when it was found but not asked for,
    // although it is marked taken.
    for (std::size_t i = 0; i < header.fields.size(); i++)
        if (!s.taken[i] || (i == replicate && !request.replicates))
            layout.unused.push_back(i);
    return true;
}

// Needs a layout that find_table_layout filled and accepted for this same header: the sample
// column, and the locus and allele columns of a long table, index the fields without a check for
// NO_COLUMN.
std::string layout_description(const table_row &header, const table_layout &layout, char delimiter)
{
    auto name = [&](std::size_t column) { return quoted(header.fields[column]); };
    std::string text = std::string("Read as a ") + (layout.shape == table_shape::wide_table ? "wide" : "long") +
                       " table, " + delimiter_name(delimiter) + "-separated: sample " + name(layout.sample);
    if (layout.shape == table_shape::long_table)
        text += ", locus " + name(layout.locus);
    if (layout.replicate != NO_COLUMN)
        text += ", replicate " + name(layout.replicate);
    if (layout.shape == table_shape::long_table) {
        text += ", alleles " + name(layout.allele1) + " and " + name(layout.allele2);
        for (std::size_t column : layout.further_alleles)
            text += ", " + name(column);
    } else {
        text += ", " + std::to_string(layout.loci.size()) + (layout.loci.size() == 1 ? " locus" : " loci") +
                " in pairs of columns (";
        for (std::size_t i = 0; i < layout.loci.size(); i++)
            text += (i > 0 ? ", " : "") + layout.loci[i].locus;
        text += ")";
    }
    text += "\n";
    // The second line appears only when some column was left over; each line ends with its own
    // newline.
    if (!layout.unused.empty()) {
        text += "Columns not used:";
        for (std::size_t i = 0; i < layout.unused.size(); i++)
            text += (i > 0 ? ", " : " ") + name(layout.unused[i]);
        text += "\n";
    }
    return text;
}
