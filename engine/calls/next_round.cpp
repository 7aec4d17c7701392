// The next round's PCRs (engine/calls/next_round.h).
#include "engine/calls/next_round.h"

#include <algorithm>

std::vector<next_pcrs> next_round(const study_typing &study, const study_calls &calls,
                                  const std::vector<locus_setting> &settings, std::int32_t batch)
{
    std::vector<next_pcrs> round;
    for (std::size_t p = 0; p < study.pairs.size(); p++) {
        const replicate_call &call = calls.pairs[p].call;
        if (call.status != call_status::type_more)
            continue;
        // Counts from the replicates that amplified, so a locus with ns 8 and 5 amplified has room
        // for 3 more.
        const std::int32_t room = settings[study.pairs[p].locus].ns - call.amplified;
        // With room 3, a batch of 4 is cut to 3. The max comes last, so call.needed is the floor
        // whatever the batch: needed 2 and batch 1 give 2.
        round.push_back({p, std::max(call.needed, std::min(batch, room))});
    }
    // Compares names, since the indexes follow the order of the table.
    std::sort(round.begin(), round.end(), [&](const next_pcrs &a, const next_pcrs &b) {
        const typed_sample_locus &x = study.pairs[a.pair], &y = study.pairs[b.pair];
        const std::string &xs = study.samples[x.sample], &ys = study.samples[y.sample];
        if (xs != ys)
            return xs < ys;
        return study.loci[x.locus] < study.loci[y.locus];
    });
    return round;
}
