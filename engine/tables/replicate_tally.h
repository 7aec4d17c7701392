// The counting of a pilot's replicates as they come, record by record, apart
// from any file: whatever reads the replicates (a CSV file here, a data frame
// or a browser's file elsewhere) hands each one over as plain texts, and the
// tally keeps only what the estimates need, per sample-locus pair: names are
// interned once, and each pair keeps its counts and the distinct allele
// patterns its replicates showed, with how many showed each. Memory grows
// with the sample-loci and the patterns, not with the replicates. The cost of
// a replicate varies little with the order of the rows: the replicates are
// held back a few hundred at a time and counted together, each pair found
// from the hash of its sample's and locus's texts (the names themselves are
// looked up only for a new pair), each pass's stores asked for ahead of their
// use, so that replicates of many pairs wait for memory at once rather than
// one after another; once the table is read the patterns are stored again
// pair by pair, so that whatever reads the pairs in order reads them in order.
//
// Missing data: an allele text that is empty or one of the missing codes
// (matched without regard to case) is no allele. A replicate with no allele
// failed to amplify; one with one allele present and the other missing shows
// that one allele; an allele given twice is one allele.
#ifndef ORTAVIN_ENGINE_TABLES_REPLICATE_TALLY_H
#define ORTAVIN_ENGINE_TABLES_REPLICATE_TALLY_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/robin_map.h>
#include <tsl/robin_set.h>

// The codes that stand for a missing allele unless --missing says otherwise.
extern const std::vector<std::string> DEFAULT_MISSING_CODES;

// One replicate of a sample at a locus, as texts. An empty replicate is the
// next replicate of its sample-locus, for tables that number none.
struct replicate_record {
    std::string_view sample;
    std::string_view locus;
    std::string_view replicate;
    std::string_view allele1;
    std::string_view allele2;
    std::string_view allele3 = {}; // a third allele, where the table has a column for one
};

// The part of a record a problem lies in, for the reader to name its column.
enum class record_part { record, sample, locus, replicate, allele1, allele2, allele3 };

struct record_problem {
    record_part part = record_part::record;
    std::string what;
    std::int64_t line = -1; // the line of the record it lies in; -1: the record just handed over
};

using name_id = std::uint32_t;
const name_id NO_NAME = UINT32_MAX;

// Names interned once: each distinct text gets the next id.
struct name_table {
    struct text_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    struct text_equal {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };
    tsl::robin_map<std::string, name_id, text_hash, text_equal> ids;
    std::vector<std::string> names;
};

// The hash of a pair of ids: the sample's id spread over every bit (the
// splitmix64 finaliser), plus the locus's. The stores take the low bits of a
// hash, and the plain hash of a number is the number itself, whose low bits
// here would be the locus alone; the loci of one sample, which tables list
// together, land in neighbouring places of the store.
struct pair_key_hash {
    std::size_t operator()(std::uint64_t key) const
    {
        std::uint64_t sample = key >> 32;
        sample = (sample ^ (sample >> 30)) * 0xbf58476d1ce4e5b9ULL;
        sample = (sample ^ (sample >> 27)) * 0x94d049bb133111ebULL;
        return std::size_t((sample ^ (sample >> 31)) + (key & 0xffffffffu));
    }
};

// The alleles a replicate showed, one to three, and how many replicates did.
// second is NO_NAME for one allele, third for fewer than three. Patterns of a pair form a list in the
// order they first showed.
struct allele_pattern {
    name_id first;
    name_id second;
    std::uint32_t replicates;
    std::uint32_t next;      // the next pattern of the pair, NO_NAME at the end
    name_id third = NO_NAME; // a third allele beside the two (a false one, or a stray)
};

// What is kept of one sample at one locus.
struct pair_tally {
    name_id sample;
    name_id locus;
    std::int64_t first_line;     // the line of its first replicate
    std::uint32_t listed = 0;    // its replicates
    std::uint32_t failed = 0;    // of them, those without an allele
    std::uint64_t labels = 0;    // the replicate labels seen, one bit each for the first 64 labels
    std::uint32_t patterns = NO_NAME;
};

// One replicate as it came, for a caller that needs the replicates in their
// order (tally.keep_order): its pair, its label (NO_NAME when the table numbers
// none) and its alleles (first NO_NAME for a failed PCR, second NO_NAME for one
// allele, third NO_NAME for fewer than three).
struct ordered_replicate {
    std::uint32_t pair;
    name_id label;
    name_id first;
    name_id second;
    name_id third;
};

// A missing code and how many allele texts it stood for.
struct missing_code_count {
    std::string code; // as it was given; "" for an empty field
    std::int64_t count = 0;
};

// A reference genotype given for a sample-locus.
struct reference_entry {
    name_id first;
    name_id second; // NO_NAME for a homozygote
    std::int64_t line;
};

// The workspace the caller owns; tally_begin prepares it.
struct replicate_tally {
    name_table samples, loci, alleles, labels;
    // Allele texts seen, as they stand: an allele's id, or the index of the
    // missing code they stand for, counted from MISSING_BASE, or of the named
    // code, from CODE_BASE.
    tsl::robin_map<std::string, std::uint32_t, name_table::text_hash, name_table::text_equal> allele_texts;
    // Replicate labels as they stand, each with the id of the label it reads as ("01" is "1").
    tsl::robin_map<std::string, name_id, name_table::text_hash, name_table::text_equal> label_texts;
    // The texts of a sample and a locus -> their pair, by open addressing on
    // the hash of both texts (a power of two of slots, at most half of them
    // taken), so that the slot of a replicate's pair can be asked for ahead of
    // its look-up, before its names are known; likewise a sample's text -> its
    // id, for a new pair. A slot keeps the high half of the hash to tell
    // entries apart before their names are compared; an empty slot's id is
    // NO_NAME.
    struct id_slot {
        std::uint32_t tag;
        std::uint32_t id;
    };
    std::vector<id_slot> pair_slots, sample_slots;
    std::size_t pairs_in_slots = 0, samples_in_slots = 0;
    // The replicates held back, checked but not yet counted, and the texts of
    // their samples, loci and labels as given (in held_texts, one after
    // another), the pair looked up from the texts when counted.
    struct held_replicate {
        std::uint64_t hash;        // of the sample's and the locus's texts
        std::uint64_t sample_hash; // of the sample's text
        std::int64_t line;
        name_id label, first, second, third;
        std::uint32_t pair;
        std::uint32_t texts; // where the sample's text begins in held_texts
        std::uint32_t sample_length, locus_length, label_length;
        bool as_previous; // the sample and locus of the record before
    };
    std::vector<held_replicate> held;
    std::string held_texts;
    tsl::robin_set<std::uint64_t, pair_key_hash> more_labels; // pair and label beyond the first 64 labels
    std::vector<pair_tally> pairs;                            // in the order of their first replicate
    std::vector<allele_pattern> patterns;
    std::vector<missing_code_count> missing; // the empty text first; counted over replicates only
    std::vector<missing_code_count> codes;   // named codes left out, as they first show; counted likewise
    bool keep_codes = false;                 // named codes are alleles
    double allele_bin = 1.0;                 // sizes are one allele within a bin this wide (engine/tables/allele_sizes.h)
    std::int64_t resized_texts = 0;          // distinct size texts read as another size (156.07 as 156)
    std::int64_t third_alleles = 0;          // replicates that show three alleles
    tsl::robin_map<std::uint64_t, reference_entry, pair_key_hash> reference;
    std::int64_t rows = 0; // replicates tallied
    bool keep_order = false;                 // keep every replicate in order as well
    std::vector<ordered_replicate> ordered;  // then each, in the order tallied
    // The sample and locus of the last replicate, the hash of the sample's
    // text and the pair of both (once counted): tables list a sample-locus's
    // replicates one after another, and then need no look-up.
    std::string last_sample, last_locus;
    std::uint64_t last_sample_hash = 0;
    std::uint32_t last_pair = NO_NAME;
    bool last_known = false;
    // The labels of the replicate numbers 1 to 999 written plainly, by number.
    std::vector<name_id> plain_numbers = std::vector<name_id>(1000, NO_NAME);
    // Likewise the last two allele texts and what each stands for.
    std::array<std::string, 3> last_allele_texts;
    std::array<std::uint32_t, 3> last_alleles = {NO_NAME, NO_NAME, NO_NAME};
};

const std::uint32_t MISSING_BASE = 0x80000000u;
const std::uint32_t CODE_BASE = 0xC0000000u;

// Prepares an empty tally with these missing codes (besides the empty text);
// the caller may then set keep_codes and allele_bin.
void tally_begin(replicate_tally &tally, const std::vector<std::string> &missing_codes);

// Counts one replicate, or holds it back to be counted with the next ones
// (tally_end counts what is held back). False, with the part and what is
// wrong in problem, when the sample or locus is empty, a name holds a control
// character, an allele is neither an allele nor a missing code, or the
// replicate's label was given before for this sample-locus (labels that read
// as the same number, "1", "01" and "1.0", are one label); a label given twice
// by a replicate held back is told by a later call or by tally_end, with the
// line of that replicate in problem.line, and always before any problem of a
// later line.
bool tally_replicate(replicate_tally &tally, const replicate_record &record, std::int64_t line,
                     record_problem &problem);

// Counts the replicates held back: the tally is complete once it has given
// true, each pair's patterns then one after another in tally.patterns, in the
// order of the pairs (their indices change). False, with the problem and its
// line, as tally_replicate.
bool tally_end(replicate_tally &tally, record_problem &problem);

// Records the reference genotype of a sample-locus (record.replicate unused).
// False as above, and when it has no allele or was given before.
bool tally_reference(replicate_tally &tally, const replicate_record &record, std::int64_t line,
                     record_problem &problem);

// True when text stands for no allele.
bool is_missing_allele(const replicate_tally &tally, std::string_view text);

// The pair of a sample id and a locus id, as the stores key it.
inline std::uint64_t pair_key(name_id sample, name_id locus)
{
    return (std::uint64_t(sample) << 32) | locus;
}

#endif
