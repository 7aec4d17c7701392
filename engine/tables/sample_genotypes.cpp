// Genotypes to compare replicates with. The consensus counts each allele once
// per replicate it shows in; an allele that shows in two replicates or more is
// taken as real, so one false allele or one dropout does not change the call.
#include "engine/tables/sample_genotypes.h"

#include <utility>
#include <vector>

#include "engine/message_text.h"
#include "engine/tables/table_rows.h"

namespace {

// Empty slots hold NO_NAME, so asking for NO_NAME would match them. Callers therefore test a
// genotype's second allele before they pass it.
bool holds(const allele_pattern &pattern, name_id allele)
{
    return pattern.first == allele || pattern.second == allele || pattern.third == allele;
}

} // namespace

called_genotype consensus_genotype(const replicate_tally &tally, const pair_tally &pair)
{
    called_genotype call;
    // The patterns of a pair form a linked list inside tally.patterns: pair.patterns is the index
    // of the head, next leads on, and NO_NAME ends it. An empty list means that nothing amplified.
    if (pair.patterns == NO_NAME) {
        call.reason = "no replicate amplified";
        return call;
    }
    std::vector<std::pair<name_id, std::uint32_t>> shown; // in the order they first show
    for (std::uint32_t p = pair.patterns; p != NO_NAME; p = tally.patterns[p].next) {
        const allele_pattern &pattern = tally.patterns[p];
        for (name_id allele : {pattern.first, pattern.second, pattern.third}) {
            if (allele == NO_NAME)
                continue;
            std::size_t i = 0;
            while (i < shown.size() && shown[i].first != allele)
                i++;
            if (i == shown.size())
                shown.emplace_back(allele, 0);
            // A pattern stands for several replicates, so its count is added, not 1. One replicate
            // showing A and B and two showing A alone give A 3 and B 1; only A reaches two, and
            // the call is a homozygote of A.
            shown[i].second += pattern.replicates;
        }
    }
    std::vector<name_id> confirmed;
    for (const auto &allele : shown)
        if (allele.second >= 2)
            confirmed.push_back(allele.first);
    if (confirmed.empty()) {
        call.reason = "no allele shows in two replicates";
        return call;
    }
    // A genotype has room for two alleles, so with three or more confirmed no choice is made among
    // them. The reason lists them all, and the source stays left_out as it was initialised.
    if (confirmed.size() > 2) {
        call.reason = std::to_string(confirmed.size()) + " alleles show in two replicates or more (";
        for (std::size_t i = 0; i < confirmed.size(); i++)
            call.reason += (i > 0 ? ", " : "") + tally.alleles.names[confirmed[i]];
        call.reason += ")";
        return call;
    }
    call.source = genotype_source::consensus;
    call.first = confirmed[0];
    call.second = confirmed.size() == 2 ? confirmed[1] : NO_NAME;
    return call;
}

bool pattern_agrees(const called_genotype &genotype, const allele_pattern &pattern)
{
    if (genotype.second != NO_NAME)
        return holds(pattern, genotype.first) && holds(pattern, genotype.second);
    // A homozygote's test reads the slots by position: its allele has to stand in the first one
    // with the second empty. A replicate showing A and B thus fails against a homozygote of A,
    // though it holds A.
    return pattern.first == genotype.first && pattern.second == NO_NAME;
}

sample_locus_call compare_with_genotype(const replicate_tally &tally, const pair_tally &pair, called_genotype genotype)
{
    sample_locus_call call;
    call.genotype = std::move(genotype);
    // Starts true for a consensus or likelihood genotype, where the question does not arise.
    // Against a reference it starts false and needs one pattern that shares an allele, so a
    // sample-locus with a reference and no amplified replicate ends false.
    call.shows_reference = call.genotype.source != genotype_source::reference;
    for (std::uint32_t p = pair.patterns; p != NO_NAME; p = tally.patterns[p].next) {
        const allele_pattern &pattern = tally.patterns[p];
        call.amplified += pattern.replicates;
        // Amplified replicates count even without a genotype, but agreement cannot be judged, so
        // agreeing stays 0.
        if (call.genotype.source == genotype_source::left_out)
            continue;
        if (pattern_agrees(call.genotype, pattern))
            call.agreeing += pattern.replicates;
        if (holds(pattern, call.genotype.first) || (call.genotype.second != NO_NAME && holds(pattern, call.genotype.second)))
            call.shows_reference = true;
    }
    return call;
}

sample_locus_call call_sample_locus(const replicate_tally &tally, const pair_tally &pair, bool with_reference)
{
    // Without with_reference the lookup yields end(), so the one test below sends both cases,
    // reference not wanted and reference not found, to the consensus.
    const auto reference = with_reference ? tally.reference.find(pair_key(pair.sample, pair.locus)) : tally.reference.end();
    if (reference == tally.reference.end())
        return compare_with_genotype(tally, pair, consensus_genotype(tally, pair));
    called_genotype genotype;
    genotype.source = genotype_source::reference;
    genotype.first = reference->second.first;
    genotype.second = reference->second.second;
    return compare_with_genotype(tally, pair, genotype);
}

std::string missing_reference(const replicate_tally &tally, const std::string &replicates_path,
                              const std::string &reference_path)
{
    for (const pair_tally &pair : tally.pairs)
        if (tally.reference.find(pair_key(pair.sample, pair.locus)) == tally.reference.end())
            return input_error(replicates_path, pair.first_line,
                               "no genotype of sample " + message_text(tally.samples.names[pair.sample]) +
                                   " at locus " + message_text(tally.loci.names[pair.locus]) + " in " +
                                   reference_path + ".");
    return "";
}

const char *genotype_source_name(genotype_source source)
{
    // There is no default, so a compiler that checks switches over enums can point here when a
    // source is added. left_out breaks to the final return, which also covers a value outside the
    // list.
    switch (source) {
    case genotype_source::reference:
        return "reference";
    case genotype_source::consensus:
        return "consensus";
    case genotype_source::likelihood:
        return "likelihood";
    case genotype_source::left_out:
        break;
    }
    return "left out";
}
