/*
 * Replays the calling rule on growing runs of each sample-locus's replicates and tallies the
 * outcomes by locus and round.
 */
#include "engine/calls/call_rounds.h"

#include <algorithm>

#include "model/multiple_step_call.h"

std::vector<locus_call_rounds> calls_by_replicates(const study_typing &study,
                                                   const std::vector<locus_setting> &settings)
{
    // Starts at 1, so a study without replicates still gets one round.
    std::size_t most = 1;
    for (const typed_sample_locus &pair : study.pairs)
        most = std::max(most, pair.replicates.size());
    std::vector<locus_call_rounds> loci;
    for (const std::string &locus : study.loci)
        loci.push_back({locus, std::vector<int>(most, 0), std::vector<int>(most, 0), std::vector<int>(most, 0)});
    for (const typed_sample_locus &pair : study.pairs) {
        // pair.locus indexes both lists, so settings must follow the order of study.loci.
        const locus_setting &setting = settings[pair.locus];
        locus_call_rounds &rounds = loci[pair.locus];
        std::vector<std::vector<int>> first;
        for (std::size_t k = 0; k < most; k++) {
            // Once the replicates run out, the same call is counted again: with 2 replicates and
            // most 4, rounds 3 and 4 repeat round 2. Each round's three counts thus add up to the
            // locus's sample-loci.
            if (k < pair.replicates.size())
                first.push_back(pair.replicates[k]);
            const call_status status = call_replicates({setting.ms, setting.ns}, first).status;
            (status == call_status::confirmed ? rounds.confirmed
             : status == call_status::failed  ? rounds.failed
                                              : rounds.pending)[k]++;
        }
    }
    return loci;
}
