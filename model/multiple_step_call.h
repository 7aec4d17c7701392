// The multiple-step method applied to the replicates of one sample at one
// locus, in the order they were typed: the call it makes, or how many more
// replicates it needs at least before it can make one.
//
// A replicate is the sorted, distinct allele indexes it showed (as in
// model/replicate_likelihood.h); an empty one failed to amplify and does not
// count. After d amplified replicates, with c(x) the replicates that showed
// allele x and L = ms - ns + d - 1 (a count at most L cannot reach ms in the
// ns - d replicates still to come; an allele not yet shown counts 0):
//
//   three or more alleles have c >= ms           failed (more than two alleles)
//   two alleles x, y have c >= ms                confirmed heterozygote (x, y)
//   L >= 0 and one allele x alone has c > L      confirmed homozygote (x, x)
//   L >= 0 and no allele has c > L               failed: ns reached when d = ns,
//                                                else no allele can be confirmed
//
// tried in that order after each amplified replicate (at d = ns, where L =
// ms - 1, one always holds); the first replicate at which one holds decides, and the replicates after it are not used. This is
// the heterozygote rule of the enumeration (model/replicate_stop_rules.h)
// with A and B the counts of the genotype's two alleles: a heterozygote's
// replicates stop where its sequence stops there, as reliable exactly when
// they confirm it. A homozygote's replicates (its allele, or its allele and a
// false one) with Z = d - F: confirmed where F <= L, the enumeration's
// reliable stop; the rule calls a heterozygote as soon as F >= ms where the
// enumeration waits for Z >= ms too, and goes on where Z <= L stops the
// enumeration. For ns >= 2 ms - 1 a homozygote's sequence that reaches F >= ms
// can never be reliable in either, so the reliabilities agree; for
// ns = 2 ms - 1 the replicates typed agree as well. For ns < 2 ms - 1 the rule
// goes on where the enumeration stops as not reliable: it is the more
// reliable, and types more.
//
// Until a call, the replicates needed at least: the fewest further amplified
// replicates after which some outcome decides,
//   min(ms - c2, c2 - L, ns - d)   with c2 the second highest count,
// the first for two alleles shown together, the second for one shown alone.
#ifndef ORTAVIN_MODEL_MULTIPLE_STEP_CALL_H
#define ORTAVIN_MODEL_MULTIPLE_STEP_CALL_H

#include <cstdint>
#include <vector>

#include "model/replicate_stop_rules.h"

enum class call_status { confirmed, type_more, failed };

enum class call_failure {
    none,
    ns_reached,        // ns replicates amplified without a call
    no_allele_left,    // no allele can reach ms any more
    more_than_two      // three or more alleles reached ms
};

struct replicate_call {
    call_status status = call_status::type_more;
    call_failure failure = call_failure::none;
    int first = -1, second = -1; // the confirmed genotype, first <= second (second == first: a homozygote)
    std::int32_t used = 0;       // the replicates up to the one that decided, failed PCRs among them; all when none did
    std::int32_t amplified = 0;  // of those, the ones that amplified
    std::int32_t agreeing = 0;   // of those, the ones that show exactly the confirmed genotype
    std::int32_t needed = 0;     // type_more: the amplified replicates needed at least before a call
};

// The call of one sample-locus's replicates, in their order, by the rule
// above. Limits: 1 <= ms <= ns, not tested here.
replicate_call call_replicates(run_limits run, const std::vector<std::vector<int>> &replicates);

#endif
