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

// False when a sample or locus name is empty or holds a control character.
bool name_is_usable(std::string_view text, record_part part, const char *what, record_problem &problem)
{
    if (text.empty()) {
        problem = {part, std::string("the ") + what + " is empty."};
        return false;
    }
    if (int byte = control_character(text)) {
        problem = {part, control_character_problem(what, byte)};
        return false;
    }
    return true;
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
    if (!name_is_usable(text, part, what, problem))
        return false;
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

// The hash of a sample's and a locus's texts together: the sample's hash
// spread over every bit (the splitmix64 finaliser) plus the locus's, spread
// again, so that the low bits the slots take depend on both.
std::uint64_t pair_text_hash(std::uint64_t sample_hash, std::string_view locus)
{
    std::uint64_t hash = sample_hash + 0x9e3779b97f4a7c15ULL * (name_table::text_hash()(locus) | 1);
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ULL;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebULL;
    return hash ^ (hash >> 31);
}

std::size_t slot_of(const std::vector<replicate_tally::id_slot> &slots, std::uint64_t hash)
{
    return hash & (slots.size() - 1);
}

// The part of a hash a slot keeps, beside the slot's place (its low bits).
std::uint32_t slot_tag(std::uint64_t hash)
{
    return std::uint32_t(hash >> 32);
}

// Twice the slots, every pair in its new slot. A slot keeps only part of its
// pair's hash: the whole is formed again from the names.
void grow_pair_slots(replicate_tally &tally)
{
    tally.pair_slots.assign(std::max<std::size_t>(1024, 2 * tally.pair_slots.size()), {0, NO_NAME});
    const std::size_t mask = tally.pair_slots.size() - 1;
    for (std::size_t p = 0; p < tally.pairs.size(); p++) {
        const pair_tally &pair = tally.pairs[p];
        const std::uint64_t hash =
            pair_text_hash(name_table::text_hash()(tally.samples.names[pair.sample]), tally.loci.names[pair.locus]);
        std::size_t at = slot_of(tally.pair_slots, hash);
        while (tally.pair_slots[at].id != NO_NAME)
            at = (at + 1) & mask;
        tally.pair_slots[at] = {slot_tag(hash), std::uint32_t(p)};
    }
}

// The id of a sample's text, whose hash is given: found through the
// sample's slots, or interned (in the order of the pairs' first replicates)
// and given a slot when new to them. Twice the slots when half are taken.
name_id sample_of_text(replicate_tally &tally, std::uint64_t hash, std::string_view sample)
{
    std::vector<replicate_tally::id_slot> &slots = tally.sample_slots;
    if (2 * (tally.samples_in_slots + 1) > slots.size()) {
        std::vector<replicate_tally::id_slot> old(std::max<std::size_t>(1024, 2 * slots.size()), {0, NO_NAME});
        old.swap(slots);
        for (const replicate_tally::id_slot &slot : old)
            if (slot.id != NO_NAME) {
                std::size_t at = slot_of(slots, name_table::text_hash()(tally.samples.names[slot.id]));
                while (slots[at].id != NO_NAME)
                    at = (at + 1) & (slots.size() - 1);
                slots[at] = slot;
            }
    }
    std::size_t at = slot_of(slots, hash);
    for (;;) {
        replicate_tally::id_slot &slot = slots[at];
        if (slot.id == NO_NAME) {
            slot = {slot_tag(hash), intern(tally.samples, sample)};
            tally.samples_in_slots++;
            return slot.id;
        }
        if (slot.tag == slot_tag(hash) && tally.samples.names[slot.id] == sample)
            return slot.id;
        at = (at + 1) & (slots.size() - 1);
    }
}

// The pair of a held replicate's sample and locus, made (in the order of the
// pairs' first replicates, the names interned likewise) when new. The texts
// were checked as the replicate was held back.
std::uint32_t pair_of_texts(replicate_tally &tally, const replicate_tally::held_replicate &h)
{
    const std::string_view sample(tally.held_texts.data() + h.texts, h.sample_length);
    const std::string_view locus(tally.held_texts.data() + h.texts + h.sample_length, h.locus_length);
    if (2 * (tally.pairs_in_slots + 1) > tally.pair_slots.size())
        grow_pair_slots(tally);
    const std::size_t mask = tally.pair_slots.size() - 1;
    std::size_t at = slot_of(tally.pair_slots, h.hash);
    for (;;) {
        replicate_tally::id_slot &slot = tally.pair_slots[at];
        if (slot.id == NO_NAME) {
            const name_id sample_id = sample_of_text(tally, h.sample_hash, sample),
                          locus_id = intern(tally.loci, locus);
            slot = {slot_tag(h.hash), std::uint32_t(tally.pairs.size())};
            tally.pairs_in_slots++;
            tally.pairs.push_back(pair_tally{sample_id, locus_id, h.line});
            return slot.id;
        }
        if (slot.tag == slot_tag(h.hash)) {
            const pair_tally &pair = tally.pairs[slot.id];
            if (tally.samples.names[pair.sample] == sample && tally.loci.names[pair.locus] == locus)
                return slot.id;
        }
        at = (at + 1) & mask;
    }
}

// Asks for the memory of *place ahead of its use: both cache lines, where it straddles two.
template <typename value> void ask_ahead(const value *place)
{
    __builtin_prefetch(place);
    __builtin_prefetch(reinterpret_cast<const char *>(place + 1) - 1);
}

// Counts the replicates held back, in their order, each pass over them asking
// ahead for what the next pass reads: the pairs' slots, the pairs they hold,
// the pairs' names and first patterns, their second patterns. False at the
// first label given twice.
bool count_held(replicate_tally &tally, record_problem &problem)
{
    std::vector<replicate_tally::held_replicate> &held = tally.held;
    if (!tally.pair_slots.empty()) {
        for (const replicate_tally::held_replicate &h : held)
            if (!h.as_previous)
                ask_ahead(&tally.pair_slots[slot_of(tally.pair_slots, h.hash)]);
        const std::size_t mask = tally.pair_slots.size() - 1;
        for (replicate_tally::held_replicate &h : held)
            if (!h.as_previous) {
                std::size_t at = slot_of(tally.pair_slots, h.hash);
                while (tally.pair_slots[at].id != NO_NAME && tally.pair_slots[at].tag != slot_tag(h.hash))
                    at = (at + 1) & mask;
                h.pair = tally.pair_slots[at].id; // the likely pair, if any
                if (h.pair != NO_NAME)
                    ask_ahead(&tally.pairs[h.pair]);
                else if (!tally.sample_slots.empty()) // a new pair, most likely
                    ask_ahead(&tally.sample_slots[slot_of(tally.sample_slots, h.sample_hash)]);
            }
        for (const replicate_tally::held_replicate &h : held)
            if (!h.as_previous && h.pair != NO_NAME) {
                const pair_tally &pair = tally.pairs[h.pair];
                ask_ahead(&tally.samples.names[pair.sample]);
                if (pair.patterns != NO_NAME)
                    ask_ahead(&tally.patterns[pair.patterns]);
            }
    }
    for (std::size_t i = 0; i < held.size(); i++) {
        held[i].pair = !held[i].as_previous ? pair_of_texts(tally, held[i]) : i > 0 ? held[i - 1].pair : tally.last_pair;
        const std::uint32_t first = tally.pairs[held[i].pair].patterns;
        if (first != NO_NAME && tally.patterns[first].next != NO_NAME)
            ask_ahead(&tally.patterns[tally.patterns[first].next]);
    }
    if (!held.empty())
        tally.last_pair = held.back().pair;
    bool counted = true;
    for (const replicate_tally::held_replicate &h : held) {
        if (h.label != NO_NAME && !first_time(tally, h.pair, h.label)) {
            const pair_tally &pair = tally.pairs[h.pair];
            problem = {record_part::replicate,
                       "replicate " +
                           message_text(tally.held_texts.substr(h.texts + h.sample_length + h.locus_length,
                                                                h.label_length)) +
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
    tally.held_texts.clear();
    return counted;
}

// Holds the record back: its sample's and locus's texts checked and hashed,
// each only when it is not the last record's (a table by replicate lists one
// sample's loci one after another, one by locus the loci's samples).
bool hold_record(replicate_tally &tally, const replicate_record &record, std::int64_t line, name_id label,
                 name_id first, name_id second, name_id third, record_problem &problem)
{
    const bool same_sample = tally.last_known && record.sample == tally.last_sample;
    const bool same_locus = tally.last_known && record.locus == tally.last_locus;
    if ((!same_sample && !name_is_usable(record.sample, record_part::sample, "sample", problem)) ||
        (!same_locus && !name_is_usable(record.locus, record_part::locus, "locus", problem)))
        return false;
    if (!same_sample) {
        tally.last_sample.assign(record.sample.data(), record.sample.size());
        tally.last_sample_hash = name_table::text_hash()(record.sample);
    }
    if (!same_locus)
        tally.last_locus.assign(record.locus.data(), record.locus.size());
    const bool as_previous = same_sample && same_locus;
    tally.last_known = true;
    tally.held.push_back({as_previous ? 0 : pair_text_hash(tally.last_sample_hash, record.locus),
                          tally.last_sample_hash, line, label, first, second, third, NO_NAME, std::uint32_t(tally.held_texts.size()),
                          std::uint32_t(record.sample.size()), std::uint32_t(record.locus.size()),
                          std::uint32_t(record.replicate.size()), as_previous});
    tally.held_texts.append(record.sample.data(), record.sample.size());
    tally.held_texts.append(record.locus.data(), record.locus.size());
    tally.held_texts.append(record.replicate.data(), record.replicate.size());
    return true;
}

// Stores the patterns again pair by pair, in the order of the pairs, each
// pair's one after another in their order, so that whatever reads the pairs
// in order reads the patterns in order too, however the rows came.
void gather_patterns(replicate_tally &tally)
{
    std::vector<allele_pattern> gathered;
    gathered.reserve(tally.patterns.size());
    for (pair_tally &pair : tally.pairs) {
        std::uint32_t p = pair.patterns;
        if (p == NO_NAME)
            continue;
        pair.patterns = std::uint32_t(gathered.size());
        for (; p != NO_NAME; p = tally.patterns[p].next) {
            gathered.push_back(tally.patterns[p]);
            gathered.back().next = std::uint32_t(gathered.size());
        }
        gathered.back().next = NO_NAME;
    }
    tally.patterns.swap(gathered);
}

} // namespace

bool tally_replicate(replicate_tally &tally, const replicate_record &record, std::int64_t line,
                     record_problem &problem)
{
    name_id label = NO_NAME, first = 0, second = 0, third = 0;
    if ((!record.replicate.empty() && !label_of(tally, record.replicate, label, problem)) ||
        !alleles_of(tally, record, true, first, second, third, problem) ||
        !hold_record(tally, record, line, label, first, second, third, problem)) {
        // A label given twice by a replicate held back comes first.
        record_problem earlier;
        if (!count_held(tally, earlier))
            problem = earlier;
        return false;
    }
    return tally.held.size() < MOST_HELD || count_held(tally, problem);
}

bool tally_end(replicate_tally &tally, record_problem &problem)
{
    if (!count_held(tally, problem))
        return false;
    gather_patterns(tally);
    return true;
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
