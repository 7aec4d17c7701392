// The study's calls and posteriors (engine/calls/study_calls.h).
#include "engine/calls/study_calls.h"

#include "model/replicate_likelihood.h"

namespace {

bool is_confirmed(const sample_locus_result &result)
{
    return result.call.status == call_status::confirmed;
}

} // namespace

// Expects results to run parallel to study.pairs. It reads their calls alone, not their
// posteriors, so call_study can use it while the posteriors are still being filled in.
locus_allele_model locus_model(const study_typing &study, const std::vector<sample_locus_result> &results,
                               std::size_t locus)
{
    const std::size_t allele_count = study.alleles[locus].size();
    // With two alleles and one confirmed homozygote of the first, copies become 2.5 and 0.5, so
    // the frequencies are 0.833 and 0.167.
    std::vector<double> copies(allele_count, 0.5);
    // One slot more than there are alleles. The last stands for an allele not seen at the locus,
    // and as shown alleles index only the slots before it, it keeps its starting 1.
    std::vector<double> extra(allele_count + 1, 1.0);
    for (std::size_t p = 0; p < study.pairs.size(); p++) {
        if (study.pairs[p].locus != locus || !is_confirmed(results[p]))
            continue;
        const replicate_call &call = results[p].call;
        copies[std::size_t(call.first)] += 1;
        copies[std::size_t(call.second)] += 1;
        // Both copies are counted by now, so a heterozygote still adds to the frequencies; only
        // the count of extra alleles leaves it out.
        if (call.first != call.second)
            continue;
        for (const std::vector<int> &shown : study.pairs[p].replicates)
            for (int allele : shown)
                if (allele != call.first)
                    extra[std::size_t(allele)] += 1;
    }
    locus_allele_model model;
    // A locus with no alleles has a copies total of 0, but then there is nothing to divide by it.
    // The extra total is at least 1.
    double copies_total = 0, extra_total = 0;
    for (double c : copies)
        copies_total += c;
    for (double e : extra)
        extra_total += e;
    for (double c : copies)
        model.frequencies.push_back(c / copies_total);
    for (double e : extra)
        model.false_allele_share.push_back(e / extra_total);
    return model;
}

// Works in three passes whose order matters: every pair is called first, since locus_model needs
// all the calls of a locus; then posteriors are formed locus by locus; then both are summed by
// sample and by locus. The settings are indexed by locus, as study.loci is.
study_calls call_study(const study_typing &study, const std::vector<locus_setting> &settings)
{
    study_calls calls;
    for (const typed_sample_locus &pair : study.pairs) {
        const locus_setting &setting = settings[pair.locus];
        calls.pairs.push_back({call_replicates({setting.ms, setting.ns}, pair.replicates), std::nullopt});
    }
    calls.loci.assign(study.loci.size(), locus_summary{});
    for (std::size_t l = 0; l < study.loci.size(); l++) {
        const locus_setting &setting = settings[l];
        // Without both rates the locus keeps its calls, but its pairs have no posterior and its
        // mean stays empty.
        if (!setting.r1 || !setting.r2)
            continue;
        const locus_allele_model model = locus_model(study, calls.pairs, l);
        const int allele_count = int(study.alleles[l].size());
        // The 0 is the inbreeding. The priors, like the model, hold for the whole locus and are
        // formed once, outside the loop over its pairs.
        const std::vector<double> priors = genotype_priors(model.frequencies, 0);
        const typing_rates rates = {*setting.r1, *setting.r2};
        for (std::size_t p = 0; p < study.pairs.size(); p++) {
            if (study.pairs[p].locus != l || !is_confirmed(calls.pairs[p]))
                continue;
            const replicate_call &call = calls.pairs[p].call;
            const std::vector<double> posteriors = genotype_posteriors(rates, model.false_allele_share, priors,
                                                                       allele_count, study.pairs[p].replicates);
            calls.pairs[p].posterior = posteriors[std::size_t(genotype_index(call.first, call.second, allele_count))];
        }
    }
    calls.samples.assign(study.samples.size(), sample_summary{});
    std::vector<double> posterior_sums(study.loci.size(), 0);
    std::vector<std::int64_t> posterior_counts(study.loci.size(), 0);
    for (std::size_t p = 0; p < study.pairs.size(); p++) {
        const sample_locus_result &result = calls.pairs[p];
        sample_summary &sample = calls.samples[study.pairs[p].sample];
        locus_summary &locus = calls.loci[study.pairs[p].locus];
        switch (result.call.status) {
        case call_status::confirmed:
            sample.confirmed++;
            locus.confirmed++;
            sample.amplified += result.call.amplified;
            sample.agreeing += result.call.agreeing;
            break;
        case call_status::failed:
            sample.failed++;
            locus.failed++;
            break;
        case call_status::type_more:
            sample.pending++;
            locus.pending++;
            break;
        }
        // R1 and R2 belong to the locus, so its count here ends up as either all its confirmed
        // pairs or 0.
        if (result.posterior) {
            posterior_sums[study.pairs[p].locus] += *result.posterior;
            posterior_counts[study.pairs[p].locus]++;
        }
    }
    // A ratio of sums, so loci with more amplified replicates weigh more: 7 of 8 and 3 of 4
    // agreeing give 10 / 12 = 0.833, not the mean of the two ratios, 0.8125.
    for (sample_summary &sample : calls.samples)
        if (sample.amplified > 0)
            sample.quality_index = double(sample.agreeing) / double(sample.amplified);
    for (std::size_t l = 0; l < calls.loci.size(); l++)
        if (posterior_counts[l] > 0)
            calls.loci[l].mean_posterior = posterior_sums[l] / double(posterior_counts[l]);
    return calls;
}

const char *call_status_name(call_status status)
{
    switch (status) {
    case call_status::confirmed:
        return "confirmed";
    case call_status::type_more:
        return "type more";
    case call_status::failed:
        break;
    }
    return "failed";
}
