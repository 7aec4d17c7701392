// Counting successes by locus and by sample, one sample-locus at a time, from
// the allele patterns of its replicates and how many replicates showed each.
#include "engine/tables/reliability_counts.h"

#include "engine/tables/sample_genotypes.h"

namespace {

// Failed replicates are added before the early return, so those of a left-out sample-locus count
// too. A heterozygote with 6 amplified replicates, 5 of them agreeing, adds 5 to the successes and
// 6 to the replicates of r1, and nothing to r2.
void add_sample_locus(group_counts &counts, const pair_tally &pair, const sample_locus_call &call)
{
    counts.failed += pair.failed;
    if (call.genotype.source == genotype_source::left_out) {
        counts.left_out++;
        counts.left_out_replicates += call.amplified;
        return;
    }
    bool heterozygous = call.genotype.second != NO_NAME;
    (heterozygous ? counts.heterozygous : counts.homozygous)++;
    success_count &count = heterozygous ? counts.r1 : counts.r2;
    count.replicates += call.amplified;
    count.successes += call.agreeing;
}

// The group of id in groups, made in the order ids first show.
group_counts &group_of(std::vector<group_counts> &groups, std::vector<std::uint32_t> &position, name_id id,
                       const std::vector<std::string> &names)
{
    // position maps an id to its group's index, NO_NAME marking an id without one. If id 5 comes
    // first, position grows to 6 entries and position[5] becomes 0. The reference returned holds
    // only until the next new group, as groups may then move.
    if (position.size() <= id)
        position.resize(std::size_t(id) + 1, NO_NAME);
    if (position[id] == NO_NAME) {
        position[id] = std::uint32_t(groups.size());
        groups.emplace_back();
        groups.back().name = names[id];
    }
    return groups[position[id]];
}

} // namespace

pilot_counts count_successes(const replicate_tally &tally, bool with_reference, bool failed_only)
{
    pilot_counts counts;
    counts.all.name = "all";
    std::vector<std::uint32_t> locus_position, sample_position;
    for (const pair_tally &pair : tally.pairs) {
        // Groups are made even for pairs without failures, so that every locus of the tally has a
        // result for the fit to fill. Only a pair with a reference genotype goes on to be called,
        // for reference_unseen alone.
        if (failed_only) {
            counts.all.failed += pair.failed;
            group_of(counts.loci, locus_position, pair.locus, tally.loci.names).failed += pair.failed;
            group_of(counts.samples, sample_position, pair.sample, tally.samples.names).failed += pair.failed;
            if (!with_reference || tally.reference.count(pair_key(pair.sample, pair.locus)) == 0)
                continue;
        }
        sample_locus_call call = call_sample_locus(tally, pair, with_reference);
        if (failed_only) {
            counts.reference_unseen += !call.shows_reference && call.amplified > 0;
            continue;
        }
        add_sample_locus(counts.all, pair, call);
        add_sample_locus(group_of(counts.loci, locus_position, pair.locus, tally.loci.names), pair, call);
        add_sample_locus(group_of(counts.samples, sample_position, pair.sample, tally.samples.names), pair, call);
        if (call.genotype.source == genotype_source::left_out)
            counts.left_out.push_back(
                {tally.samples.names[pair.sample], tally.loci.names[pair.locus], call.genotype.reason});
        // A sample-locus whose replicates all failed shows no allele at all, which says nothing
        // against the reference.
        if (!call.shows_reference && call.amplified > 0)
            counts.reference_unseen++;
    }
    return counts;
}
