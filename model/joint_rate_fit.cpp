// The EM of model/joint_rate_fit.h.
//
// Expected allele copies of the classes with an unseen allele are spread over
// the alleles outside the sample-locus's set U in proportion to p: the sum
// copies / P_out is added for every allele at the end, and p_u of it taken back
// at once from each u of U.
#include "model/joint_rate_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/false_allele_share.h"
#include "numerics/portable_exp_log.h"

namespace {

const double NO_CHANCE = -std::numeric_limits<double>::infinity();

// n times a logarithm, 0 where n is 0 whatever the logarithm.
double counted(double n, double logarithm)
{
    return n == 0 ? 0.0 : n * logarithm;
}

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

// The logarithms that one E-step of a locus takes again and again, each
// computed once for it.
struct locus_logs {
    rate_logs rates;
    double stray;
    double two_apart;             // log 2 (1 - F), of a heterozygote's prior
    std::vector<double> frequency{};  // log p_a
    std::vector<double> homozygote{}; // log p_a (F + (1 - F) p_a)
    std::vector<double> share{};      // log s_f
    std::vector<double> share_rest{}; // log (1 - s_a)
    double squares = 0;             // sum of p_a^2
};

locus_logs logs_of(const locus_parameters &parameters)
{
    const typing_rates &r = parameters.rates;
    const double f = parameters.inbreeding;
    locus_logs logs{rate_logs_of(r), portable_log(STRAY_ALLELE_PROBABILITY), portable_log(2.0 * (1.0 - f))};
    for (double p : parameters.frequencies) {
        logs.frequency.push_back(portable_log(p));
        logs.homozygote.push_back(portable_log(p * (f + (1.0 - f) * p)));
        logs.squares += p * p;
    }
    for (double share : parameters.false_share) {
        logs.share.push_back(portable_log(share));
        logs.share_rest.push_back(portable_log(1.0 - share));
    }
    return logs;
}

// log of the false-allele chance of the homozygote (a, a) for one pattern
// (model/replicate_likelihood.cpp): sum_{f in shown, f != a} s_f / (1 - s_a).
double false_chance_log(const locus_parameters &parameters, const locus_logs &logs, int a,
                        const std::vector<int> &shown)
{
    if (shown.size() == 2)
        return logs.share[at(shown[0] == a ? shown[1] : shown[0])] - logs.share_rest[at(a)];
    double chance = 0.0;
    for (int f : shown)
        if (f != a)
            chance += parameters.false_share[at(f)];
    return portable_log(chance) - logs.share_rest[at(a)];
}

double frequency(const locus_parameters &parameters, int allele)
{
    return parameters.frequencies[static_cast<std::size_t>(allele)];
}

// The sum of p over the alleles the sample-locus does not show.
double unseen_share(const sample_locus_classes &sample, const locus_parameters &parameters)
{
    double seen = 0.0;
    for (int a : sample.shown_alleles)
        seen += frequency(parameters, a);
    return std::max(0.0, 1.0 - seen);
}

// log of a class's prior; outside_logs are log P_out and log (F + (1 - F) P_out).
double class_log_prior(const genotype_class &c, const locus_logs &logs, double log_outside, double log_unseen_pair)
{
    if (c.first == UNSEEN_ALLELE)
        return log_outside + log_unseen_pair;
    if (c.second == UNSEEN_ALLELE)
        return logs.two_apart + logs.frequency[at(c.first)] + log_outside;
    if (c.first == c.second)
        return logs.homozygote[at(c.first)];
    return logs.two_apart + logs.frequency[at(c.first)] + logs.frequency[at(c.second)];
}

double rate_log(const genotype_class &c, const rate_logs &logs)
{
    return counted(c.both_shown, logs.both) + counted(c.one_shown, logs.one) + counted(c.allele_alone, logs.alone) +
           counted(c.false_allele, logs.false_allele);
}

// The part of a class's log-likelihood that R1 and R2 leave alone.
double rate_free_log(const sample_locus_classes &sample, const genotype_class &c, const locus_parameters &parameters,
                     const locus_logs &logs)
{
    double sum = counted(c.stray_alleles, logs.stray);
    for (int p : c.false_patterns) {
        const replicate_pattern &pattern = sample.patterns[at(p)];
        sum += counted(pattern.replicates, false_chance_log(parameters, logs, c.first, pattern.shown));
    }
    return sum;
}

// The class of a known genotype: (a, b) of U, (a, unseen) when only a shows, or
// unseen; and the prior of the genotype itself.
std::size_t known_class(const sample_locus_classes &sample, const known_genotype &known)
{
    const auto shown = [&](int a) {
        return std::binary_search(sample.shown_alleles.begin(), sample.shown_alleles.end(), a);
    };
    known_genotype k = known;
    if (!shown(k.first) && shown(k.second))
        std::swap(k.first, k.second);
    for (std::size_t c = 0; c < sample.classes.size(); ++c) {
        const genotype_class &g = sample.classes[c];
        if (shown(k.first) && shown(k.second) ? g.first == k.first && g.second == k.second
            : shown(k.first)                   ? g.first == k.first && g.second == UNSEEN_ALLELE
                                               : g.first == UNSEEN_ALLELE)
            return c;
    }
    return sample.classes.size() - 1;
}

double genotype_prior(int first, int second, const locus_parameters &parameters, double inbreeding)
{
    const double pa = frequency(parameters, first);
    if (first == second)
        return pa * (inbreeding + (1.0 - inbreeding) * pa);
    return 2.0 * pa * frequency(parameters, second) * (1.0 - inbreeding);
}

// The share of a homozygote (a, a)'s prior that is one ancestral copy.
double single_copy_share(double inbreeding, double pa)
{
    const double whole = inbreeding + (1.0 - inbreeding) * pa;
    return whole > 0.0 ? inbreeding / whole : 0.0;
}

void add_homozygote_copies(locus_expectations &e, int allele, double weight, double inbreeding,
                           const locus_parameters &parameters)
{
    const double single = weight * single_copy_share(inbreeding, frequency(parameters, allele));
    e.single_copy_homozygotes += single;
    e.allele_copies[static_cast<std::size_t>(allele)] += 2.0 * weight - single;
}

void add_false_alleles(locus_expectations &e, const sample_locus_classes &sample, const genotype_class &c,
                       double weight, const std::vector<double> &share)
{
    for (int p : c.false_patterns) {
        const replicate_pattern &pattern = sample.patterns[static_cast<std::size_t>(p)];
        double total = 0.0;
        for (int f : pattern.shown)
            if (f != c.first)
                total += share[static_cast<std::size_t>(f)];
        if (!(total > 0.0))
            continue;
        e.false_beside[at(c.first)] += weight * pattern.replicates;
        for (int f : pattern.shown)
            if (f != c.first)
                e.false_alleles[static_cast<std::size_t>(f)] +=
                    weight * pattern.replicates * share[static_cast<std::size_t>(f)] / total;
    }
}

// A genotype (first, second) of weight: a sample-locus of its kind, its allele
// copies and, for a homozygote, the false alleles of the class its replicates read as.
void add_genotype(locus_expectations &e, const sample_locus_classes &sample, const genotype_class &c, int first,
                  int second, double weight, const locus_parameters &parameters)
{
    if (first == second) {
        e.homozygous += weight;
        add_homozygote_copies(e, first, weight, parameters.inbreeding, parameters);
        add_false_alleles(e, sample, c, weight, parameters.false_share);
        return;
    }
    e.heterozygous += weight;
    e.allele_copies[at(first)] += weight;
    e.allele_copies[at(second)] += weight;
}

void add_readings(locus_expectations &e, const genotype_class &c, double weight)
{
    e.both_shown += weight * c.both_shown;
    e.one_shown += weight * c.one_shown;
    e.allele_alone += weight * c.allele_alone;
    e.false_allele += weight * c.false_allele;
}

} // namespace

fit_parameters starting_parameters(const std::vector<locus_replicates> &loci)
{
    fit_parameters start;
    for (const locus_replicates &locus : loci) {
        const auto k = static_cast<std::size_t>(locus.allele_count);
        locus_parameters parameters;
        parameters.frequencies.assign(k, 0.0);
        double total = 0.0;
        for (const sample_locus_classes &sample : locus.sample_loci)
            for (const replicate_pattern &pattern : sample.patterns)
                for (int a : pattern.shown) {
                    parameters.frequencies[static_cast<std::size_t>(a)] += pattern.replicates;
                    total += pattern.replicates;
                }
        for (double &p : parameters.frequencies)
            p = total > 0 ? p / total : 1.0 / double(k);
        parameters.false_share.assign(k + 1, 0.0);
        for (std::size_t a = 0; a < k; ++a)
            parameters.false_share[a] = 0.9 * parameters.frequencies[a];
        parameters.false_share[k] = 0.1;
        start.loci.push_back(parameters);
    }
    return start;
}

namespace {

// Of each class, log (prior x the part of the likelihood that R1 and R2 leave
// alone); NO_CHANCE where the prior is 0, and beside a known genotype's class.
void rate_free_logs(const sample_locus_classes &sample, const known_genotype &known,
                    const locus_parameters &parameters, const locus_logs &logs, std::vector<double> &base)
{
    base.assign(sample.classes.size(), NO_CHANCE);
    if (known.first >= 0) {
        const std::size_t c = known_class(sample, known);
        base[c] = portable_log(genotype_prior(known.first, known.second, parameters, parameters.inbreeding)) +
                  rate_free_log(sample, sample.classes[c], parameters, logs);
        return;
    }
    const double outside = unseen_share(sample, parameters);
    const double log_outside = portable_log(outside);
    const double log_unseen_pair = portable_log(parameters.inbreeding + (1.0 - parameters.inbreeding) * outside);
    for (std::size_t c = 0; c < base.size(); ++c) {
        const double prior = class_log_prior(sample.classes[c], logs, log_outside, log_unseen_pair);
        if (prior != NO_CHANCE)
            base[c] = prior + rate_free_log(sample, sample.classes[c], parameters, logs);
    }
}

void weigh_classes(const sample_locus_classes &sample, const known_genotype &known,
                   const locus_parameters &parameters, const locus_logs &logs, std::vector<double> &weights,
                   double &log_sum)
{
    std::vector<double> base;
    rate_free_logs(sample, known, parameters, logs, base);
    log_sum = weigh_at_rates(sample, base, logs.rates, weights);
}

} // namespace

rate_logs rate_logs_of(const typing_rates &rates)
{
    return {portable_log(rates.r1), portable_log((1.0 - rates.r1) * 0.5), portable_log(rates.r2), portable_log(1.0 - rates.r2)};
}

std::vector<std::vector<double>> rate_free_class_logs(const locus_replicates &locus, const locus_parameters &parameters)
{
    const locus_logs logs = logs_of(parameters);
    std::vector<std::vector<double>> bases(locus.sample_loci.size());
    for (std::size_t s = 0; s < bases.size(); ++s)
        rate_free_logs(locus.sample_loci[s], locus.known[s], parameters, logs, bases[s]);
    return bases;
}

double weigh_at_rates(const sample_locus_classes &sample, const std::vector<double> &base, const rate_logs &rates,
                      std::vector<double> &weights)
{
    weights.resize(base.size());
    double largest = NO_CHANCE;
    for (std::size_t c = 0; c < base.size(); ++c) {
        weights[c] = base[c] == NO_CHANCE ? NO_CHANCE : base[c] + rate_log(sample.classes[c], rates);
        largest = std::max(largest, weights[c]);
    }
    if (largest == NO_CHANCE) {
        std::fill(weights.begin(), weights.end(), 0.0);
        return NO_CHANCE;
    }
    // A class below e^-60 of the likeliest adds nothing a double keeps.
    double total = 0.0;
    for (double &w : weights)
        total += w = w - largest < -60.0 ? 0.0 : portable_exp(w - largest);
    for (double &w : weights)
        w /= total;
    return largest + portable_log(total);
}

std::vector<double> class_posteriors(const sample_locus_classes &sample, const known_genotype &known,
                                     const locus_parameters &parameters, double &log_sum)
{
    std::vector<double> weights;
    weigh_classes(sample, known, parameters, logs_of(parameters), weights, log_sum);
    return weights;
}

locus_expectations expect_locus(const locus_replicates &locus, const locus_parameters &parameters)
{
    const double inbreeding = parameters.inbreeding;
    const auto k = static_cast<std::size_t>(locus.allele_count);
    locus_expectations e;
    e.allele_copies.assign(k, 0.0);
    e.false_alleles.assign(k + 1, 0.0);
    e.false_beside.assign(k + 1, 0.0);
    double spread = 0.0; // copies of unseen alleles per unit of P_out, before p
    const locus_logs logs = logs_of(parameters);
    std::vector<double> weights;
    for (std::size_t s = 0; s < locus.sample_loci.size(); ++s) {
        const sample_locus_classes &sample = locus.sample_loci[s];
        if (sample.patterns.empty())
            continue;
        const known_genotype &known = locus.known[s];
        double log_sum = 0.0;
        weigh_classes(sample, known, parameters, logs, weights, log_sum);
        e.log_likelihood += log_sum;
        e.sample_loci += 1.0;
        const double outside = unseen_share(sample, parameters);
        double unseen_copies = 0.0;
        for (std::size_t c = 0; c < weights.size(); ++c) {
            const double w = weights[c];
            if (w == 0.0)
                continue;
            const genotype_class &g = sample.classes[c];
            add_readings(e, g, w);
            if (known.first >= 0) {
                // The genotype itself, whichever class its replicates read as.
                add_genotype(e, sample, g, known.first, known.second, w, parameters);
            } else if (g.first == UNSEEN_ALLELE) {
                const double single = w * single_copy_share(inbreeding, outside);
                e.single_copy_homozygotes += single;
                unseen_copies += 2.0 * w - single;
                // Homozygous where both alleles are one: F P_out + (1 - F) sum p_x^2 of the prior.
                double squares = logs.squares;
                for (int a : sample.shown_alleles)
                    squares -= frequency(parameters, a) * frequency(parameters, a);
                const double whole = inbreeding * outside + (1.0 - inbreeding) * outside * outside;
                const double homozygous = whole > 0 ? (inbreeding * outside + (1.0 - inbreeding) * squares) / whole : 0;
                e.homozygous += w * homozygous;
                e.heterozygous += w * (1.0 - homozygous);
            } else if (g.second == UNSEEN_ALLELE) {
                e.heterozygous += w;
                e.allele_copies[static_cast<std::size_t>(g.first)] += w;
                unseen_copies += w;
            } else {
                add_genotype(e, sample, g, g.first, g.second, w, parameters);
            }
        }
        if (unseen_copies > 0.0 && outside > 0.0) {
            spread += unseen_copies / outside;
            for (int a : sample.shown_alleles)
                e.allele_copies[static_cast<std::size_t>(a)] -= frequency(parameters, a) * unseen_copies / outside;
        }
    }
    for (std::size_t a = 0; a < k; ++a)
        e.allele_copies[a] = std::max(0.0, e.allele_copies[a] + parameters.frequencies[a] * spread);
    return e;
}

double table_log_likelihood(const std::vector<locus_replicates> &loci, const fit_parameters &parameters)
{
    double sum = 0.0;
    for (std::size_t l = 0; l < loci.size(); ++l)
        sum += expect_locus(loci[l], parameters.loci[l]).log_likelihood;
    return sum;
}

double prior_log(const fit_parameters &parameters)
{
    double sum = 0.0;
    for (const locus_parameters &locus : parameters.loci) {
        for (double p : locus.frequencies)
            sum += ALLELE_PSEUDO_COPIES * portable_log(p);
        for (double s : locus.false_share)
            sum += FALSE_ALLELE_PSEUDO_COUNT * portable_log(s);
    }
    return sum;
}

namespace {

// x / n, or the value kept where there is nothing to estimate from.
double share_of(double x, double n, double kept)
{
    return n > 0.0 ? x / n : kept;
}

void maximise(const std::vector<locus_expectations> &expected, fit_parameters &parameters,
              const fit_settings &settings)
{
    double both = 0, one = 0, alone = 0, false_allele = 0, single = 0, sample_loci = 0;
    for (std::size_t l = 0; l < expected.size(); ++l) {
        const locus_expectations &e = expected[l];
        locus_parameters &p = parameters.loci[l];
        both += e.both_shown;
        one += e.one_shown;
        alone += e.allele_alone;
        false_allele += e.false_allele;
        single += e.single_copy_homozygotes;
        sample_loci += e.sample_loci;
        if (!settings.hold_inbreeding && !settings.shared_inbreeding)
            p.inbreeding = share_of(e.single_copy_homozygotes, e.sample_loci, p.inbreeding);
        if (!settings.shared_rates) {
            p.rates.r1 = share_of(e.both_shown, e.both_shown + e.one_shown, p.rates.r1);
            p.rates.r2 = share_of(e.allele_alone, e.allele_alone + e.false_allele, p.rates.r2);
        }
        double copies = 0;
        for (double c : e.allele_copies)
            copies += c;
        const double alleles = double(e.allele_copies.size());
        for (std::size_t a = 0; a < e.allele_copies.size(); ++a)
            p.frequencies[a] = (e.allele_copies[a] + ALLELE_PSEUDO_COPIES) / (copies + ALLELE_PSEUDO_COPIES * alleles);
        if (!settings.hold_false_share)
            p.false_share = most_likely_false_share(e.false_alleles, e.false_beside, p.false_share);
    }
    for (locus_parameters &p : parameters.loci) {
        if (settings.shared_rates) {
            p.rates.r1 = share_of(both, both + one, p.rates.r1);
            p.rates.r2 = share_of(alone, alone + false_allele, p.rates.r2);
        }
        if (settings.held == held_rate::r1)
            p.rates.r1 = settings.held_value;
        if (settings.held == held_rate::r2)
            p.rates.r2 = settings.held_value;
        if (settings.shared_inbreeding && !settings.hold_inbreeding)
            p.inbreeding = share_of(single, sample_loci, p.inbreeding);
    }
}

} // namespace

namespace {

// Every value the fit moves, in one order, for the steps of the extrapolation.
template <typename Parameters, typename Visit>
void each_value(Parameters &parameters, const Visit &visit)
{
    for (auto &p : parameters.loci) {
        visit(p.rates.r1, 0.0, 1.0);
        visit(p.rates.r2, 0.0, 1.0);
        visit(p.inbreeding, 0.0, 1.0);
        for (auto &f : p.frequencies)
            visit(f, 0.0, 1.0);
        for (auto &s : p.false_share)
            visit(s, 0.0, 1.0);
    }
}

// The E-step at parameters: the expectations and the objective.
void expect_all(const std::vector<locus_replicates> &loci, const fit_settings &settings, fit_result &result)
{
    result.expected.resize(loci.size());
    const auto expect = [&](std::size_t l) { result.expected[l] = expect_locus(loci[l], result.parameters.loci[l]); };
    if (settings.each_locus)
        settings.each_locus(loci.size(), expect);
    else
        for (std::size_t l = 0; l < loci.size(); ++l)
            expect(l);
    result.log_likelihood = 0.0;
    for (const locus_expectations &e : result.expected)
        result.log_likelihood += e.log_likelihood;
    result.objective = result.log_likelihood + prior_log(result.parameters);
}

// The squared extrapolation of two EM steps t0 -> t1 -> t2 (t holds t2):
// with r = t1 - t0, v = t2 - 2 t1 + t0 and a = -|r| / |v| (at most -1),
// t0 - 2 a r + a^2 v, an affine combination, so that every sum of shares
// stays 1 and every value held or shared stays so. False where a value
// leaves its range (an open one but for the rates, which may be 0 or 1).
bool extrapolate(const fit_parameters &t0, const fit_parameters &t1, fit_parameters &t)
{
    std::vector<double> a0, a1;
    each_value(t0, [&](const double &x, double, double) { a0.push_back(x); });
    each_value(t1, [&](const double &x, double, double) { a1.push_back(x); });
    double rr = 0, vv = 0;
    std::size_t i = 0;
    each_value(t, [&](const double &x2, double, double) {
        const double r = a1[i] - a0[i], v = x2 - 2.0 * a1[i] + a0[i];
        rr += r * r;
        vv += v * v;
        ++i;
    });
    if (!(vv > 0.0))
        return false;
    const double a = std::min(-1.0, -std::sqrt(rr / vv));
    bool inside = true;
    i = 0;
    each_value(t, [&](double &x2, double low, double high) {
        const double r = a1[i] - a0[i], v = x2 - 2.0 * a1[i] + a0[i];
        x2 = a0[i] - 2.0 * a * r + a * a * v;
        inside = inside && x2 >= low && x2 <= high;
        ++i;
    });
    for (const auto &p : t.loci) {
        inside = inside && p.inbreeding < 1.0;
        for (double f : p.frequencies)
            inside = inside && f > 0.0;
        for (double s : p.false_share)
            inside = inside && s > 0.0 && s < 1.0;
    }
    return inside;
}

} // namespace

fit_result fit_rates(const std::vector<locus_replicates> &loci, fit_parameters start, const fit_settings &settings)
{
    fit_result result;
    result.parameters = std::move(start);
    for (locus_parameters &p : result.parameters.loci) {
        if (settings.held == held_rate::r1)
            p.rates.r1 = settings.held_value;
        if (settings.held == held_rate::r2)
            p.rates.r2 = settings.held_value;
    }
    const auto settled = [&](double objective, double previous) {
        return std::fabs(objective - previous) <= settings.tolerance * (1.0 + std::fabs(objective));
    };
    // SQUAREM: two EM steps, then their squared extrapolation where it stays
    // in range and raises the objective above the first step's, else the
    // second step; each E-step counted as an iteration.
    expect_all(loci, settings, result);
    result.iterations = 1;
    while (result.iterations < settings.max_iterations) {
        fit_result first;
        first.parameters = result.parameters;
        maximise(result.expected, first.parameters, settings);
        expect_all(loci, settings, first);
        first.iterations = ++result.iterations;
        if (settled(first.objective, result.objective)) {
            result = std::move(first);
            result.converged = true;
            break;
        }
        fit_result next;
        next.parameters = first.parameters;
        maximise(first.expected, next.parameters, settings);
        fit_result jumped;
        jumped.parameters = next.parameters;
        if (extrapolate(result.parameters, first.parameters, jumped.parameters)) {
            expect_all(loci, settings, jumped);
            if (jumped.objective >= first.objective) {
                jumped.iterations = ++result.iterations;
                result = std::move(jumped);
                continue;
            }
        }
        expect_all(loci, settings, next);
        next.iterations = ++result.iterations;
        result = std::move(next);
    }
    return result;
}
