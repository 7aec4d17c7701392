// A long check, outside the test suite: the expected numbers of replicates
// and the reliabilities of the multiple-step method that the programs print,
// against the exact sums formed here with GMP's whole numbers from class counts
// of this file's own.
//
//   sweep_printed_digits scan [STEP]        the whole grid at STEP (0.001)
//   sweep_printed_digits function6 [STEP]   every (ms, ns) with 11 <= ns <= 20,
//                                           R1 from 0 to 1 and R2 from 0.5 to 1
//                                           as typed at STEP (0.01)
//   sweep_printed_digits listing [STEP]     P(E1) and P(E2) of every approach of
//                                           Functions 2 and 4 (1 <= m <= 30,
//                                           m <= n <= 100) at R1 from 0 to 1 and
//                                           R2 from 0.5 to 1 as typed at STEP (0.01)
//
// Every printed value whose five decimals are not those of the exact sum is
// listed; with --before PROGRAM (the calculator or the scan of an earlier
// build) every printed value that differs from that program's is listed too,
// with the exact sum to 25 decimals (cut, not rounded); --program PROGRAM
// checks another build's program than this one's. The status is 1 when any
// value is wrong.
#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One class of stopping sequences: depth, marked outcomes, how many sequences,
// how many of them stop with the right call.
struct stopping_class {
    int depth, marked;
    std::uint64_t sequences, reliable;
};

// The stopping classes of the multiple-step method, by live counts depth by
// depth. A heterozygote sequence is marked where both alleles show, a
// homozygote one where a false allele shows.
std::vector<stopping_class> classes_of(bool heterozygote, int ms, int ns)
{
    std::vector<stopping_class> stopping;
    // live[i][k]: first allele only i, both k (heterozygote); false k (homozygote).
    std::vector<std::vector<std::uint64_t>> live(ns + 2, std::vector<std::uint64_t>(ns + 2, 0));
    live[0][0] = 1;
    for (int depth = 0; depth <= ns; depth++) {
        std::vector<std::vector<std::uint64_t>> next(ns + 2, std::vector<std::uint64_t>(ns + 2, 0));
        std::map<int, std::pair<std::uint64_t, std::uint64_t>> stops;
        for (int i = 0; i <= depth; i++)
            for (int k = 0; k + i <= depth; k++) {
                std::uint64_t count = live[i][k];
                if (count == 0 || (!heterozygote && i != 0))
                    continue;
                bool tested = !(depth < ms && depth < ns - ms + 1);
                int limit = ms - ns + depth - 1;
                bool stop = false, right = false;
                if (heterozygote) {
                    int a = i + k, b = depth - i;
                    right = a >= ms && b >= ms;
                    stop = tested && (right || a <= limit || b <= limit || depth == ns);
                } else {
                    int z = depth - k, f = k;
                    right = !(z >= ms && f >= ms) && f <= limit;
                    stop = tested && ((z >= ms && f >= ms) || f <= limit || z <= limit || depth == ns);
                }
                if (stop) {
                    stops[k].first += count;
                    stops[k].second += right ? count : 0;
                    continue;
                }
                if (heterozygote) {
                    next[i + 1][k] += count;
                    next[i][k + 1] += count;
                    next[i][k] += count;
                } else {
                    next[0][k] += count;
                    next[0][k + 1] += count;
                }
            }
        for (const auto &s : stops)
            stopping.push_back({depth, s.first, s.second.first, s.second.second});
        live = next;
    }
    return stopping;
}

// x = numerator 2^exponent exactly.
void exact_double(double x, mpz_t numerator, long &exponent)
{
    int e = 0;
    double mantissa = std::frexp(x, &e);
    mpz_set_d(numerator, std::ldexp(mantissa, 53));
    exponent = e - 53;
}

// The exact expected replicates or reliability rounded to five decimals (a tie
// to even), as "%0.5lf" would show them, and the sum itself to 25 decimals, cut.
struct exact_digits {
    std::string five, cut;
};

std::string decimals_of(const mpz_t numerator, long exponent, int decimals, bool round_to_even)
{
    mpz_t scaled, rest, half;
    mpz_inits(scaled, rest, half, nullptr);
    mpz_ui_pow_ui(scaled, 10, decimals);
    mpz_mul(scaled, scaled, numerator); // value 10^d = scaled 2^exponent, exponent < 0
    mpz_tdiv_r_2exp(rest, scaled, -exponent);
    mpz_tdiv_q_2exp(scaled, scaled, -exponent);
    mpz_set_ui(half, 1);
    mpz_mul_2exp(half, half, -exponent - 1);
    int against_half = mpz_cmp(rest, half);
    if (round_to_even && (against_half > 0 || (against_half == 0 && mpz_odd_p(scaled))))
        mpz_add_ui(scaled, scaled, 1);
    std::string digits = mpz_get_str(nullptr, 10, scaled);
    mpz_clears(scaled, rest, half, nullptr);
    while (digits.size() <= std::size_t(decimals))
        digits = "0" + digits;
    return digits.substr(0, digits.size() - decimals) + "." + digits.substr(digits.size() - decimals);
}

enum quantity { EXPECTED, RELIABILITY };

exact_digits exact_sum(quantity of, bool heterozygote, int ms, int ns, double r)
{
    static std::map<std::tuple<bool, int, int>, std::vector<stopping_class>> kept;
    auto key = std::make_tuple(heterozygote, ms, ns);
    if (kept.find(key) == kept.end())
        kept[key] = classes_of(heterozygote, ms, ns);
    const std::vector<stopping_class> &classes = kept[key];

    // The factors U (unmarked) and V (marked) as whole numbers over 2^-e.
    mpz_t r_n, complement, unmarked, marked, term, sum, power;
    mpz_inits(r_n, complement, unmarked, marked, term, sum, power, nullptr);
    long r_e = 0;
    exact_double(r, r_n, r_e);
    mpz_set_ui(complement, 1);
    mpz_mul_2exp(complement, complement, -r_e);
    mpz_sub(complement, complement, r_n); // 1 - r = complement 2^r_e
    long unmarked_e = r_e, marked_e = r_e;
    if (heterozygote) {
        mpz_set(unmarked, complement); // (1 - r) / 2
        unmarked_e = r_e - 1;
        mpz_set(marked, r_n);
    } else {
        mpz_set(unmarked, r_n);
        mpz_set(marked, complement);
    }
    const long common = long(ns) * std::min(unmarked_e, marked_e);
    mpz_set_ui(sum, 0);
    for (const stopping_class &c : classes) {
        mpz_pow_ui(term, unmarked, c.depth - c.marked);
        mpz_pow_ui(power, marked, c.marked);
        mpz_mul(term, term, power);
        if (of == EXPECTED) {
            mpz_mul_ui(term, term, c.sequences);
            mpz_mul_ui(term, term, c.depth);
        } else {
            mpz_mul_ui(term, term, c.reliable);
        }
        mpz_mul_2exp(term, term, unmarked_e * (c.depth - c.marked) + marked_e * c.marked - common);
        mpz_add(sum, sum, term);
    }
    exact_digits digits = {decimals_of(sum, common, 5, true), decimals_of(sum, common, 25, false)};
    mpz_clears(r_n, complement, unmarked, marked, term, sum, power, nullptr);
    return digits;
}

std::string command_output(const std::string &command)
{
    std::string text;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    pclose(pipe);
    return text;
}

std::vector<std::string> fields(const std::string &line, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

// How many values one side of the grid has, as the scan walks it.
std::size_t grid_side_count(double max, double min, double step)
{
    std::size_t values = 0;
    for (double value = max; value >= min - 1e-6; value = value - step)
        values++;
    return values;
}

struct tally {
    long values = 0, wrong = 0, changed = 0;
};

void check(tally &t, const std::string &where, const std::string &printed, const std::string &before,
           const exact_digits &exact)
{
    t.values++;
    if (printed != exact.five) {
        t.wrong++;
        std::printf("WRONG %s: printed %s, exact %s\n", where.c_str(), printed.c_str(), exact.cut.c_str());
    }
    if (!before.empty() && before != printed) {
        t.changed++;
        std::printf("CHANGED %s: %s before, %s now; exact %s\n", where.c_str(), before.c_str(), printed.c_str(),
                    exact.cut.c_str());
    }
}

// The rows of a whole scan from output.txt, by grid point in scan order.
std::vector<std::vector<std::string>> scan_rows(const char *program, double step, const char *file)
{
    char arguments[128];
    std::snprintf(arguments, sizeof arguments, " -o %s 1 0 1 0.5 %.17g >/dev/null && cat %s", file, step, file);
    std::vector<std::vector<std::string>> rows;
    for (const std::string &line : fields(command_output(std::string(program) + arguments), '\n')) {
        std::vector<std::string> row = fields(line, '\t');
        if (row.size() == 6 && row[0] != "R1")
            rows.push_back(row);
    }
    return rows;
}

int sweep_scan(const char *program, const char *before, double step)
{
    std::vector<std::vector<std::string>> rows = scan_rows(program, step, "sweep-now.txt");
    std::vector<std::vector<std::string>> earlier;
    if (before != nullptr)
        earlier = scan_rows(before, step, "sweep-before.txt");
    const std::size_t points = grid_side_count(1, 0, step) * grid_side_count(1, 0.5, step);
    if (rows.size() != points) {
        std::printf("the scan gave %zu rows, not %zu\n", rows.size(), points);
        return 1;
    }
    tally t;
    std::map<std::tuple<bool, int, int, double>, exact_digits> known;
    for (std::size_t i = 0; i < rows.size(); i++) {
        const std::vector<std::string> &row = rows[i];
        int ns = std::atoi(row[4].c_str()), ms = std::atoi(row[5].c_str());
        // Each point is computed at the double nearest its printed decimals.
        double r1 = std::strtod(row[0].c_str(), nullptr), r2 = std::strtod(row[1].c_str(), nullptr);
        for (bool heterozygote : {true, false}) {
            double r = heterozygote ? r1 : r2;
            auto key = std::make_tuple(heterozygote, ms, ns, r);
            if (known.find(key) == known.end())
                known[key] = exact_sum(EXPECTED, heterozygote, ms, ns, r);
            std::string where = std::string(heterozygote ? "het" : "hom") + " row " + row[0] + "\t" + row[1] +
                                " ms " + row[5] + " ns " + row[4];
            std::size_t column = heterozygote ? 2 : 3;
            check(t, where, row[column], earlier.empty() ? "" : earlier[i][column], known[key]);
        }
    }
    std::printf("scan at %g: %zu rows, %zu distinct sums, %ld values, %ld wrong, %ld changed\n", step, rows.size(),
                known.size(), t.values, t.wrong, t.changed);
    return t.wrong == 0 ? 0 : 1;
}

// "For homozygote: X PCR replicates, estimated reliability: Y" and the same
// for the heterozygote: X, Y and the heterozygote's two.
struct function6_report {
    std::string hom_expected, hom_reliability, het_expected, het_reliability;
};

function6_report function6_values(const char *program, const std::string &values)
{
    std::string report = command_output(std::string(program) + " -o sweep-function6.txt 6 " + values);
    auto after = [&report](const std::string &line, const std::string &label) {
        std::size_t at = report.find(line);
        if (at != std::string::npos)
            at = report.find(label, at);
        if (at == std::string::npos)
            return std::string();
        at += label.size();
        return report.substr(at, report.find_first_of(" \n", at) - at);
    };
    return {after("For homozygote: ", "homozygote: "), after("For homozygote: ", "reliability: "),
            after("For heterozygote: ", "heterozygote: "), after("For heterozygote: ", "reliability: ")};
}

// The values of one side as typed, step by step from low to high: "0.37".
std::vector<std::string> typed_values(double low, double high, double step)
{
    int decimals = 0;
    while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-9)
        decimals++;
    std::vector<std::string> values;
    long count = std::lround((high - low) / step);
    for (long i = 0; i <= count; i++) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, low + double(i) * step);
        values.push_back(text);
    }
    return values;
}

int sweep_function6(const char *program, const char *before, double step)
{
    tally t;
    std::vector<std::string> r1s = typed_values(0, 1, step), r2s = typed_values(0.5, 1, step);
    for (int ns = 11; ns <= 20; ns++)
        for (int ms = 1; ms <= ns; ms++)
            for (std::size_t i = 0; i < r1s.size(); i++) {
                const std::string &r1 = r1s[i], &r2 = r2s[i % r2s.size()];
                std::string values = r1 + " " + r2 + " " + std::to_string(ms) + " " + std::to_string(ns);
                const function6_report now = function6_values(program, values);
                function6_report earlier;
                if (before != nullptr)
                    earlier = function6_values(before, values);
                const double het_r = std::strtod(r1.c_str(), nullptr), hom_r = std::strtod(r2.c_str(), nullptr);
                check(t, "het 6 " + values, now.het_expected, earlier.het_expected,
                      exact_sum(EXPECTED, true, ms, ns, het_r));
                check(t, "hom 6 " + values, now.hom_expected, earlier.hom_expected,
                      exact_sum(EXPECTED, false, ms, ns, hom_r));
                check(t, "het reliability 6 " + values, now.het_reliability, earlier.het_reliability,
                      exact_sum(RELIABILITY, true, ms, ns, het_r));
                check(t, "hom reliability 6 " + values, now.hom_reliability, earlier.hom_reliability,
                      exact_sum(RELIABILITY, false, ms, ns, hom_r));
            }
    std::printf("Function 6 at %g: %ld values, %ld wrong, %ld changed\n", step, t.values, t.wrong, t.changed);
    return t.wrong == 0 ? 0 : 1;
}

// The exact P(E1) (three-outcome or binomial) or P(E2) of every m = 1..30 at n,
// for r as read: with U = (1 - r) / 2 (three outcomes) or 1 - r, V = r, each
// term a whole coefficient times U^a V^b, a + b = n; the terms are gathered by
// the least m that admits them and summed from m = 30 down.
enum listed_form { THREE_OUTCOME_E1, BINOMIAL_E1, BINOMIAL_E2 };

std::vector<exact_digits> exact_listed(listed_form form, int n, double r)
{
    mpz_t r_n, u, term, power, coefficient;
    mpz_inits(r_n, u, term, power, coefficient, nullptr);
    long r_e = 0;
    exact_double(r, r_n, r_e);
    mpz_set_ui(u, 1);
    mpz_mul_2exp(u, u, -r_e);
    mpz_sub(u, u, r_n); // 1 - r = u 2^r_e
    const long u_e = form == THREE_OUTCOME_E1 ? r_e - 1 : r_e;
    const long common = long(n) * std::min(u_e, r_e);
    // by_least[t]: the terms whose bound on m is t (from 1 to n + 1; those past
    // 31 gathered at 31). A bound below 1 admits no m of the listing.
    std::vector<mpz_t> by_least(std::size_t(n) + 2);
    for (mpz_t &sum : by_least)
        mpz_init(sum);
    auto add = [&](int least, unsigned long a, unsigned long b, const mpz_t c) {
        if (least < 1)
            return;
        if (least > 31)
            least = 31;
        mpz_pow_ui(term, u, a);
        mpz_pow_ui(power, r_n, b);
        mpz_mul(term, term, power);
        mpz_mul(term, term, c);
        mpz_mul_2exp(term, term, u_e * long(a) + r_e * long(b) - common);
        mpz_t &gathered = by_least[std::size_t(std::min(least, n + 1))];
        mpz_add(gathered, gathered, term);
    };
    if (form == THREE_OUTCOME_E1) {
        for (int i = 0; i <= n; i++)
            for (int k = 0; i + k <= n; k++) {
                const int j = n - i - k;
                mpz_fac_ui(coefficient, unsigned(n));
                mpz_fac_ui(power, unsigned(i));
                mpz_divexact(coefficient, coefficient, power);
                mpz_fac_ui(power, unsigned(k));
                mpz_divexact(coefficient, coefficient, power);
                mpz_fac_ui(power, unsigned(j));
                mpz_divexact(coefficient, coefficient, power);
                add(std::min(i, j) + k, unsigned(i + j), unsigned(k), coefficient);
            }
    } else {
        for (int k = 0; k <= n; k++) {
            mpz_bin_uiui(coefficient, unsigned(n), unsigned(k));
            // P(E1): at least m of n show both alleles (k >= m); P(E2): k clean
            // replicates with k >= n - m + 1, that is m >= n - k + 1.
            add(form == BINOMIAL_E1 ? k : n - k + 1, unsigned(n - k), unsigned(k), coefficient);
        }
    }
    // A term first admitted at m = t counts for every m <= t (P(E1)) or every
    // m >= t (P(E2)).
    std::vector<exact_digits> digits(31);
    mpz_t sum;
    mpz_init(sum);
    auto keep = [&](int m) {
        digits[std::size_t(m)] = {decimals_of(sum, common, 5, true), decimals_of(sum, common, 25, false)};
    };
    if (form == BINOMIAL_E2) {
        for (int m = 1; m <= std::min(n, 30); m++) {
            mpz_add(sum, sum, by_least[std::size_t(m)]);
            keep(m);
        }
    } else {
        for (int t = n + 1; t >= 1; t--) {
            mpz_add(sum, sum, by_least[std::size_t(t)]);
            if (t <= 30 && t <= n)
                keep(t);
        }
    }
    mpz_clear(sum);
    for (mpz_t &gathered : by_least)
        mpz_clear(gathered);
    mpz_clears(r_n, u, term, power, coefficient, nullptr);
    return digits;
}

// The rows "m n P(E1) P(E2)" of a listing of every approach at confidence 0.
std::vector<std::vector<std::string>> listing_rows(const char *program, int function, const std::string &r1,
                                                   const std::string &r2)
{
    const std::string command = std::string(program) + " -o sweep-listing.txt " + std::to_string(function) +
                                " 1 100 1 30 " + r1 + " " + r2 + " 0";
    std::vector<std::vector<std::string>> rows;
    for (const std::string &line : fields(command_output(command), '\n')) {
        std::vector<std::string> row = fields(line, '\t');
        if (row.size() == 4 && row[0] != "m")
            rows.push_back(row);
    }
    return rows;
}

int sweep_listing(const char *program, const char *before, double step)
{
    tally t;
    std::vector<std::string> r1s = typed_values(0, 1, step), r2s = typed_values(0.5, 1, step);
    for (int function : {2, 4})
        for (std::size_t v = 0; v < r1s.size(); v++) {
            const std::string &r1 = r1s[v], &r2 = r2s[v % r2s.size()];
            const double r1_read = std::strtod(r1.c_str(), nullptr), r2_read = std::strtod(r2.c_str(), nullptr);
            std::vector<std::vector<std::string>> rows = listing_rows(program, function, r1, r2), earlier;
            if (before != nullptr)
                earlier = listing_rows(before, function, r1, r2);
            if (rows.size() != 2565) {
                std::printf("Function %d at %s %s: %zu rows, not 2565\n", function, r1.c_str(), r2.c_str(), rows.size());
                return 1;
            }
            std::map<int, std::vector<exact_digits>> e1, e2;
            for (std::size_t i = 0; i < rows.size(); i++) {
                const int m = std::atoi(rows[i][0].c_str()), n = std::atoi(rows[i][1].c_str());
                if (e1.find(n) == e1.end()) {
                    e1[n] = exact_listed(function == 2 ? THREE_OUTCOME_E1 : BINOMIAL_E1, n, r1_read);
                    e2[n] = exact_listed(BINOMIAL_E2, n, r2_read);
                }
                const std::string where = "Function " + std::to_string(function) + " " + r1 + " " + r2 + " m " +
                                          rows[i][0] + " n " + rows[i][1];
                const bool paired = earlier.size() == rows.size();
                check(t, where + " P(E1)", rows[i][2], paired ? earlier[i][2] : "", e1[n][std::size_t(m)]);
                check(t, where + " P(E2)", rows[i][3], paired ? earlier[i][3] : "", e2[n][std::size_t(m)]);
            }
        }
    std::printf("Functions 2 and 4 at %g: %ld values, %ld wrong, %ld changed\n", step, t.values, t.wrong, t.changed);
    return t.wrong == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const char *before = nullptr, *program = nullptr;
    std::vector<const char *> words;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc)
            before = argv[++i];
        else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc)
            program = argv[++i];
        else
            words.push_back(argv[i]);
    }
    const bool scan = !words.empty() && std::strcmp(words[0], "scan") == 0;
    const bool listing = !words.empty() && std::strcmp(words[0], "listing") == 0;
    if (words.empty() || (!scan && !listing && std::strcmp(words[0], "function6") != 0)) {
        std::fprintf(stderr,
                     "usage: sweep_printed_digits scan|function6|listing [STEP] [--program PROGRAM] [--before PROGRAM]\n");
        return 2;
    }
    double step = words.size() > 1 ? std::atof(words[1]) : scan ? 0.001 : 0.01;
    if (program == nullptr)
        program = scan ? ORTAVIN_SCAN_PATH : ORTAVIN_PATH;
    if (listing)
        return sweep_listing(program, before, step);
    return scan ? sweep_scan(program, before, step) : sweep_function6(program, before, step);
}
