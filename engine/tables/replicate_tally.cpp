// Each record costs a handful of hashed look-ups of its texts as they stand:
// a text seen before is known at once (an allele, a missing code, a label and
// the number it reads as), and only a new text is checked and classified.
#include "engine/tables/replicate_tally.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/message_text.h"
#include "engine/number_text.h"
#include "engine/tables/allele_sizes.h"

const std::vector<std::string> DEFAULT_MISSING_CODES = {"0", "-9", "-99", "?", "NA", ".", "-"};

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first control character of text (a byte below 32, or 127), or 0 when none.
int control_character(std::string_view text)
{
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127)
            return byte == 0 ? 256 : byte;
    }
    return 0;
}

std::string control_character_problem(const char *what, int byte)
{
    char code[8];
    std::snprintf(code, sizeof code, "%02X", byte == 256 ? 0 : byte);
    return std::string("the ") + what + " holds a control character (byte 0x" + code +
           "); names are printed in the report and the tables.";
}

name_id intern(name_table &table, std::string_view text)
{
    auto found = table.ids.find(text);
    if (found != table.ids.end())
        return found->second;
    auto id = name_id(table.names.size());
    table.names.emplace_back(text);
    table.ids.emplace(std::string(text), id);
    return id;
}

// The sample or locus name's id; false when it is empty or holds a control character.
bool name_of(name_table &table, std::string_view text, record_part part, const char *what, name_id &id,
             record_problem &problem)
{
    auto found = table.ids.find(text);
    if (found != table.ids.end()) {
        id = found->second;
        return true;
    }
    if (text.empty()) {
        problem = {part, std::string("the ") + what + " is empty."};
        return false;
    }
    if (int byte = control_character(text)) {
        problem = {part, control_character_problem(what, byte)};
        return false;
    }
    id = intern(table, text);
    return true;
}

// A new allele text: the missing code it is, a named code left out
// (engine/tables/allele_sizes.h) unless they are kept, or an allele: a size
// by its bin, or any other text without a control character, a space, a
// delimiter or a slash (which would hold two alleles in one field) that does
// not read as a negative number (a missing code mistyped, such as -999).
bool classify_allele(replicate_tally &tally, std::string_view text, std::uint32_t &id, std::string &problem)
{
    for (std::size_t i = 0; i < tally.missing.size(); i++)
        if (same_ignoring_case(text, tally.missing[i].code)) {
            id = MISSING_BASE + std::uint32_t(i);
            return true;
        }
    bool negative = text.size() > 1 && text[0] == '-' && (std::isdigit(static_cast<unsigned char>(text[1])) != 0 ||
                                                          text[1] == '.');
    bool forbidden = std::any_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte <= 32 || byte == 127 || c == ',' || c == ';' || c == '/' || c == '"';
    });
    if (!tally.keep_codes && !negative && !forbidden && is_named_code(text)) {
        id = CODE_BASE + std::uint32_t(tally.codes.size());
        tally.codes.push_back({std::string(text), 0});
        return true;
    }
    if (negative || forbidden) {
        std::string shown;
        for (char c : text) {
            auto byte = static_cast<unsigned char>(c);
            if (byte < 32 || byte == 127) {
                char code[8];
                std::snprintf(code, sizeof code, "\\x%02X", byte);
                shown += code;
            } else {
                shown += c;
            }
        }
        problem = quoted_text(shown) + " is neither an allele nor a missing-data code (--missing lists them).";
        return false;
    }
    std::string size;
    if (binned_size(text, tally.allele_bin, size)) {
        tally.resized_texts += size != text;
        id = intern(tally.alleles, size);
        return true;
    }
    id = intern(tally.alleles, text);
    return true;
}

// What a non-empty allele text stands for: an allele's id, or a missing
// code's counted from MISSING_BASE. The last text of each allele column is
// remembered, as it mostly comes again in the next replicate.
bool allele_text_id(replicate_tally &tally, std::string_view text, std::size_t column, std::uint32_t &id,
                    std::string &problem)
{
    if (tally.last_alleles[column] != NO_NAME && text == tally.last_allele_texts[column]) {
        id = tally.last_alleles[column];
        return true;
    }
    auto found = tally.allele_texts.find(text);
    if (found != tally.allele_texts.end()) {
        id = found->second;
    } else {
        if (!classify_allele(tally, text, id, problem))
            return false;
        tally.allele_texts.emplace(std::string(text), id);
    }
    tally.last_allele_texts[column].assign(text.data(), text.size());
    tally.last_alleles[column] = id;
    return true;
}

// The allele a text stands for, or NO_NAME for a missing one (counted when counted is set).
bool allele_of(replicate_tally &tally, std::string_view text, record_part part, bool counted, name_id &allele,
               record_problem &problem)
{
    std::uint32_t id = MISSING_BASE;
    std::size_t column = part == record_part::allele1 ? 0 : part == record_part::allele2 ? 1 : 2;
    if (!text.empty() && !allele_text_id(tally, text, column, id, problem.what)) {
        problem.part = part;
        return false;
    }
    if (id >= CODE_BASE) {
        tally.codes[id - CODE_BASE].count += counted ? 1 : 0;
        allele = NO_NAME;
        return true;
    }
    if (id >= MISSING_BASE) {
        tally.missing[id - MISSING_BASE].count += counted ? 1 : 0;
        allele = NO_NAME;
        return true;
    }
    allele = id;
    return true;
}

// The label a replicate's text reads as: a number has one label however it is
// written ("1", "01", "1.0"), any other text is its own. So is a number beyond
// 2^53 - 1, where doubles no longer tell whole numbers apart (9007199254740993
// would be 9007199254740992).
std::string label_reading(std::string_view text)
{
    double value = 0;
    if (!decimal_from_text(text, value) || !(std::fabs(value) < double(EXACT_DOUBLE_WHOLE)))
        return std::string(text);
    char number[64];
    std::snprintf(number, sizeof number, "%.17g", value == 0 ? 0.0 : value);
    return std::string("#") + number; // apart from any text label
}

// The number 1 to 999 written plainly (no sign, no leading zero), or 0.
std::size_t plain_number(std::string_view text)
{
    if (text.empty() || text.size() > 3 || text[0] == '0')
        return 0;
    std::size_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + std::size_t(c - '0');
    }
    return number;
}

bool label_of(replicate_tally &tally, std::string_view text, name_id &label, record_problem &problem)
{
    std::size_t number = plain_number(text);
    if (number != 0 && tally.plain_numbers[number] != NO_NAME) {
        label = tally.plain_numbers[number];
        return true;
    }
    auto found = tally.label_texts.find(text);
    if (found != tally.label_texts.end()) {
        label = found->second;
        return true;
    }
    if (int byte = control_character(text)) {
        problem = {record_part::replicate, control_character_problem("replicate", byte)};
        return false;
    }
    label = intern(tally.labels, label_reading(text));
    tally.label_texts.emplace(std::string(text), label);
    if (number != 0)
        tally.plain_numbers[number] = label;
    return true;
}

// False when the pair has had this label before; records it otherwise.
bool first_time(replicate_tally &tally, std::uint32_t pair, name_id label)
{
    if (label < 64) {
        std::uint64_t bit = std::uint64_t(1) << label;
        bool seen = (tally.pairs[pair].labels & bit) != 0;
        tally.pairs[pair].labels |= bit;
        return !seen;
    }
    return tally.more_labels.insert((std::uint64_t(pair) << 32) | label).second;
}

void add_pattern(replicate_tally &tally, pair_tally &pair, name_id first, name_id second, name_id third)
{
    std::uint32_t *link = &pair.patterns;
    while (*link != NO_NAME) {
        allele_pattern &pattern = tally.patterns[*link];
        if (pattern.third == third && ((pattern.first == first && pattern.second == second) ||
                                       (pattern.first == second && pattern.second == first))) {
            pattern.replicates++;
            return;
        }
        link = &pattern.next;
    }
    *link = std::uint32_t(tally.patterns.size());
    tally.patterns.push_back({first, second, 1, NO_NAME, third});
}

// The distinct alleles of the allele texts, up to three, in the order of their
// columns. Missing ones are counted when counted is set (for replicates, not
// for reference genotypes).
bool alleles_of(replicate_tally &tally, const replicate_record &record, bool counted, name_id &first,
                name_id &second, name_id &third, record_problem &problem)
{
    third = NO_NAME;
    if (!allele_of(tally, record.allele1, record_part::allele1, counted, first, problem) ||
        !allele_of(tally, record.allele2, record_part::allele2, counted, second, problem) ||
        (!record.allele3.empty() && !allele_of(tally, record.allele3, record_part::allele3, counted, third, problem)))
        return false;
    if (second == first)
        second = NO_NAME;
    if (third == first || third == second)
        third = NO_NAME;
    if (second == NO_NAME)
        std::swap(second, third);
    if (first == NO_NAME) {
        std::swap(first, second);
        std::swap(second, third);
    }
    return true;
}

} // namespace

void tally_begin(replicate_tally &tally, const std::vector<std::string> &missing_codes)
{
    tally = replicate_tally{};
    tally.missing.push_back({"", 0});
    for (const std::string &code : missing_codes)
        if (!code.empty())
            tally.missing.push_back({code, 0});
}

bool is_missing_allele(const replicate_tally &tally, std::string_view text)
{
    return std::any_of(tally.missing.begin(), tally.missing.end(),
                       [&](const missing_code_count &code) { return same_ignoring_case(text, code.code); });
}

namespace {

// Replicates held back before they are counted together.
const std::size_t MOST_HELD = 256;

std::size_t slot_of(const replicate_tally &tally, std::uint64_t key)
{
    return pair_key_hash()(key) & (tally.pair_slots.size() - 1);
}

// Twice the slots, every pair in its new slot.
void grow_pair_slots(replicate_tally &tally)
{
    std::vector<replicate_tally::pair_slot> old(std::max<std::size_t>(1024, 2 * tally.pair_slots.size()),
                                                {NO_PAIR_KEY, 0});
    old.swap(tally.pair_slots);
    const std::size_t mask = tally.pair_slots.size() - 1;
    for (const replicate_tally::pair_slot &slot : old)
        if (slot.key != NO_PAIR_KEY) {
            std::size_t at = slot_of(tally, slot.key);
            while (tally.pair_slots[at].key != NO_PAIR_KEY)
                at = (at + 1) & mask;
            tally.pair_slots[at] = slot;
        }
}

// The pair of key, made (in the order of the pairs' first replicates) when new.
std::uint32_t pair_of_key(replicate_tally &tally, std::uint64_t key, std::int64_t line)
{
    if (2 * (tally.pairs_in_slots + 1) > tally.pair_slots.size())
        grow_pair_slots(tally);
    const std::size_t mask = tally.pair_slots.size() - 1;
    std::size_t at = slot_of(tally, key);
    for (;;) {
        replicate_tally::pair_slot &slot = tally.pair_slots[at];
        if (slot.key == key)
            return slot.pair;
        if (slot.key == NO_PAIR_KEY) {
            slot = {key, std::uint32_t(tally.pairs.size())};
            tally.pairs_in_slots++;
            tally.pairs.push_back(pair_tally{name_id(key >> 32), name_id(key & 0xffffffffu), line});
            return slot.pair;
        }
        at = (at + 1) & mask;
    }
}

void ask_ahead(const void *place)
{
    __builtin_prefetch(place);
}

// Counts the replicates held back, in their order, each pass over them asking
// ahead for what the next pass reads (the pairs' slots were asked for as each
// was held back): the pairs, their first patterns. False at the first label
// given twice.
bool count_held(replicate_tally &tally, record_problem &problem)
{
    std::vector<replicate_tally::held_replicate> &held = tally.held;
    if (!tally.pair_slots.empty())
        for (const replicate_tally::held_replicate &h : held)
            ask_ahead(&tally.pair_slots[slot_of(tally, h.key)]);
    for (std::size_t i = 0; i < held.size(); i++) {
        held[i].pair = i > 0 && held[i].key == held[i - 1].key ? held[i - 1].pair
                                                                : pair_of_key(tally, held[i].key, held[i].line);
        ask_ahead(&tally.pairs[held[i].pair]);
    }
    for (const replicate_tally::held_replicate &h : held)
        if (tally.pairs[h.pair].patterns != NO_NAME)
            ask_ahead(&tally.patterns[tally.pairs[h.pair].patterns]);
    bool counted = true;
    for (const replicate_tally::held_replicate &h : held) {
        if (h.label != NO_NAME && !first_time(tally, h.pair, h.label)) {
            const pair_tally &pair = tally.pairs[h.pair];
            problem = {record_part::replicate,
                       "replicate " + message_text(tally.held_labels.substr(h.label_text, h.label_length)) +
                           " of sample " + message_text(tally.samples.names[pair.sample]) + " at locus " +
                           message_text(tally.loci.names[pair.locus]) + " is listed twice.",
                       h.line};
            counted = false;
            break;
        }
        pair_tally &pair = tally.pairs[h.pair];
        pair.listed++;
        if (h.first == NO_NAME)
            pair.failed++;
        else
            add_pattern(tally, pair, h.first, h.second, h.third);
        tally.third_alleles += h.third != NO_NAME;
        if (tally.keep_order)
            tally.ordered.push_back({h.pair, h.label, h.first, h.second, h.third});
        tally.rows++;
    }
    held.clear();
    tally.held_labels.clear();
    return counted;
}

// The key of the record's sample and locus, each looked up only when it is
// not the last record's (a table by replicate lists one sample's loci one
// after another, one by locus the loci's samples).
bool key_of(replicate_tally &tally, const replicate_record &record, std::uint64_t &key, record_problem &problem)
{
    const bool same_sample = tally.last_known && record.sample == tally.last_sample;
    const bool same_locus = tally.last_known && record.locus == tally.last_locus;
    if (same_sample && same_locus) {
        key = tally.last_key;
        return true;
    }
    name_id sample = name_id(tally.last_key >> 32), locus = name_id(tally.last_key & 0xffffffffu);
    if ((!same_sample && !name_of(tally.samples, record.sample, record_part::sample, "sample", sample, problem)) ||
        (!same_locus && !name_of(tally.loci, record.locus, record_part::locus, "locus", locus, problem)))
        return false;
    key = pair_key(sample, locus);
    if (!same_sample)
        tally.last_sample.assign(record.sample.data(), record.sample.size());
    if (!same_locus)
        tally.last_locus.assign(record.locus.data(), record.locus.size());
    tally.last_key = key;
    tally.last_known = true;
    return true;
}

} // namespace

bool tally_replicate(replicate_tally &tally, const replicate_record &record, std::int64_t line,
                     record_problem &problem)
{
    name_id label = NO_NAME, first = 0, second = 0, third = 0;
    std::uint64_t key = 0;
    if ((!record.replicate.empty() && !label_of(tally, record.replicate, label, problem)) ||
        !alleles_of(tally, record, true, first, second, third, problem) || !key_of(tally, record, key, problem)) {
        // A label given twice by a replicate held back comes first.
        record_problem earlier;
        if (!count_held(tally, earlier))
            problem = earlier;
        return false;
    }
    tally.held.push_back({key, line, label, first, second, third, NO_NAME, std::uint32_t(tally.held_labels.size()),
                          std::uint32_t(record.replicate.size())});
    tally.held_labels.append(record.replicate.data(), record.replicate.size());
    return tally.held.size() < MOST_HELD || count_held(tally, problem);
}

bool tally_end(replicate_tally &tally, record_problem &problem)
{
    return count_held(tally, problem);
}

bool tally_reference(replicate_tally &tally, const replicate_record &record, std::int64_t line,
                     record_problem &problem)
{
    name_id sample = 0, locus = 0, first = 0, second = 0, third = 0;
    if (!name_of(tally.samples, record.sample, record_part::sample, "sample", sample, problem) ||
        !name_of(tally.loci, record.locus, record_part::locus, "locus", locus, problem) ||
        !alleles_of(tally, record, false, first, second, third, problem))
        return false;
    if (first == NO_NAME) {
        problem = {record_part::record, "the genotype has no allele."};
        return false;
    }
    auto listed = tally.reference.emplace(pair_key(sample, locus), reference_entry{first, second, line});
    if (!listed.second) {
        problem = {record_part::record, "the genotype of sample " + message_text(record.sample) + " at locus " +
                                            message_text(record.locus) + " is listed twice (first on line " +
                                            std::to_string(listed.first->second.line) + ")."};
        return false;
    }
    return true;
}
