// The multiple-step rule over real replicates (model/multiple_step_call.h).
#include "model/multiple_step_call.h"

#include <algorithm>
#include <map>

namespace {

// The counts of the alleles shown so far, highest first.
std::vector<std::int32_t> counts_highest_first(const std::map<int, std::int32_t> &counts)
{
    std::vector<std::int32_t> sorted;
    sorted.reserve(counts.size());
    for (const auto &entry : counts)
        sorted.push_back(entry.second);
    std::sort(sorted.begin(), sorted.end(), [](std::int32_t a, std::int32_t b) { return a > b; });
    return sorted;
}

// The decision after d amplified replicates, or type_more.
replicate_call decide(run_limits run, std::int32_t d, const std::map<int, std::int32_t> &counts)
{
    replicate_call call;
    std::vector<int> confirmed, open;
    // With ms 3 and ns 7, five amplified replicates give 0: an allele not yet shown has only two
    // chances left and can no longer reach 3.
    const std::int32_t limit = run.ms - run.ns + d - 1;
    for (const auto &entry : counts) {
        // The map iterates by ascending allele index, so confirmed[0] < confirmed[1] and the call
        // keeps first <= second.
        if (entry.second >= run.ms)
            confirmed.push_back(entry.first);
        if (entry.second > limit)
            open.push_back(entry.first);
    }
    if (confirmed.size() > 2) {
        call.status = call_status::failed;
        call.failure = call_failure::more_than_two;
    } else if (confirmed.size() == 2) {
        call.status = call_status::confirmed;
        call.first = confirmed[0];
        // While the limit is negative, an allele not yet shown could still reach ms, so a single
        // open allele proves nothing; hence the limit >= 0 test here and below. When no branch
        // applies, the call keeps its default, type_more.
        call.second = confirmed[1];
    } else if (limit >= 0 && open.size() == 1) {
        call.status = call_status::confirmed;
        call.first = call.second = open[0];
    } else if (limit >= 0 && open.empty()) {
        // At d = ns, L = ms - 1: the alleles open are those confirmed.
        call.status = call_status::failed;
        call.failure = d == run.ns ? call_failure::ns_reached : call_failure::no_allele_left;
    }
    return call;
}

bool shows_exactly(const std::vector<int> &shown, int first, int second)
{
    // Comparing by position works because shown is sorted and distinct; an additional allele fails
    // the size test.
    if (first == second)
        return shown.size() == 1 && shown[0] == first;
    return shown.size() == 2 && shown[0] == first && shown[1] == second;
}

} // namespace

replicate_call call_replicates(run_limits run, const std::vector<std::vector<int>> &replicates)
{
    std::map<int, std::int32_t> counts;
    std::int32_t amplified = 0;
    std::int32_t used = 0;
    replicate_call call;
    for (const std::vector<int> &shown : replicates) {
        // Counted before the empty test, so failed PCRs enter used but not amplified.
        used++;
        if (shown.empty())
            continue;
        amplified++;
        for (int allele : shown)
            counts[allele]++;
        // Each decision replaces the whole call, which is why used and amplified are filled in
        // only after the loop.
        call = decide(run, amplified, counts);
        if (call.status != call_status::type_more)
            break;
    }
    call.used = used;
    call.amplified = amplified;
    if (call.status == call_status::confirmed) {
        for (std::int32_t i = 0; i < used; i++)
            call.agreeing += shows_exactly(replicates[std::size_t(i)], call.first, call.second) ? 1 : 0;
        return call;
    }
    if (call.status == call_status::failed)
        return call;
    // Without any amplified replicate the list is empty and the second count is 0.
    const std::vector<std::int32_t> sorted = counts_highest_first(counts);
    const std::int32_t second_count = sorted.size() > 1 ? sorted[1] : 0;
    const std::int32_t limit = run.ms - run.ns + amplified - 1;
    // Each term is at least 1 here, because a second count at ms, fewer than two open alleles at a
    // limit of 0 or more, or d = ns would have decided already. For ms 2, ns 5 and counts 2 and 1
    // after two replicates, the limit is -2 and the result min(1, 3, 3) = 1.
    call.needed = std::min({run.ms - second_count, second_count - limit, run.ns - amplified});
    return call;
}
