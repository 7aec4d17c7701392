// A long check, outside the test suite: the expected numbers of replicates
// and the reliabilities of the multiple-step method that the programs print,
// against the exact sums formed here with GMP's whole numbers from class counts
// of this file's own.
//
//   sweep_printed_digits scan [STEP]        the whole grid at STEP (0.001)
//   sweep_printed_digits function6 [STEP]   every (ms, ns) with 11 <= ns <= 20,
//                                           R1 from 0 to 1 and R2 from 0.5 to 1
//                                           as typed at STEP (0.01)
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
    if (words.empty() || (std::strcmp(words[0], "scan") != 0 && std::strcmp(words[0], "function6") != 0)) {
        std::fprintf(stderr, "usage: sweep_printed_digits scan|function6 [STEP] [--program PROGRAM] [--before PROGRAM]\n");
        return 2;
    }
    bool scan = std::strcmp(words[0], "scan") == 0;
    double step = words.size() > 1 ? std::atof(words[1]) : scan ? 0.001 : 0.01;
    if (program == nullptr)
        program = scan ? ORTAVIN_SCAN_PATH : ORTAVIN_PATH;
    return scan ? sweep_scan(program, before, step) : sweep_function6(program, before, step);
}
