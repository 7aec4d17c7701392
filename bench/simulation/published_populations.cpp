/*
 * Turns a comma-separated table of allele counts into allele frequencies per population and locus.
 * A first pass numbers populations and loci in the order they first appear and sums the counts
 * under each allele size. A second sorts each locus's sizes and derives its repeat length, and a
 * third divides the counts by their total. The last pass must follow the sorting, since a
 * frequency's index is the position of its size in the sorted list.
 */
#include "published_populations.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#ifndef ORTAVIN_ALLELE_COUNTS_PATH
#error "ORTAVIN_ALLELE_COUNTS_PATH names published_allele_counts.csv"
#endif

std::string published_allele_counts_path() { return ORTAVIN_ALLELE_COUNTS_PATH; }

bool read_published_populations(const std::string &path, published_populations &out,
                                std::string &error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    std::getline(file, line); // header
    std::map<std::string, int> population_index, locus_index;
    std::vector<std::map<std::pair<int, int>, long>> counts; // per population: (locus, size) -> count
    std::vector<std::vector<int>> sizes;
    out = published_populations{};
    for (int number = 2; std::getline(file, line); number++) {
        std::stringstream fields(line);
        std::string population, locus, allele, count;
        if (!std::getline(fields, population, ',') || !std::getline(fields, locus, ',') ||
            !std::getline(fields, allele, ',') || !std::getline(fields, count, ',')) {
            error = path + ", line " + std::to_string(number) + ": four fields expected";
            return false;
        }
        // An emplace on a known name keeps the old index and reports false, so the name list and
        // the count maps grow together, once per new name.
        auto p = population_index.emplace(population, int(out.populations.size()));
        if (p.second) {
            out.populations.push_back(population);
            counts.emplace_back();
        }
        auto l = locus_index.emplace(locus, int(out.loci.size()));
        if (l.second) {
            out.loci.push_back(locus_alleles{locus, {}, 2});
            sizes.emplace_back();
        }
        int size = std::stoi(allele);
        sizes[size_t(l.first->second)].push_back(size);
        // Keyed by size, not position, as positions are settled only after sorting; repeated rows
        // add up.
        counts[size_t(p.first->second)][{l.first->second, size}] += std::stol(count);
    }
    for (size_t l = 0; l < out.loci.size(); l++) {
        std::vector<int> &s = sizes[l];
        std::sort(s.begin(), s.end());
        s.erase(std::unique(s.begin(), s.end()), s.end());
        // Starts at 0 because gcd(0, x) is x: sizes 120, 124, 130 give 4, then gcd(4, 10) = 2. A
        // locus with one size leaves 0 and takes the fallback of 2.
        int divisor = 0;
        for (size_t i = 1; i < s.size(); i++)
            divisor = std::gcd(divisor, s[i] - s[0]);
        out.loci[l].sizes = s;
        out.loci[l].repeat_length = divisor > 0 ? divisor : 2;
    }
    out.frequencies.assign(out.populations.size(), {});
    for (size_t p = 0; p < out.populations.size(); p++) {
        out.frequencies[p].resize(out.loci.size());
        for (size_t l = 0; l < out.loci.size(); l++) {
            const std::vector<int> &s = out.loci[l].sizes;
            std::vector<double> f(s.size(), 0.0);
            double total = 0;
            for (size_t a = 0; a < s.size(); a++) {
                auto found = counts[p].find({int(l), s[a]});
                if (found != counts[p].end())
                    f[a] = double(found->second);
                total += f[a];
            }
            // A population without counts at this locus gets equal frequencies, 0.25 each for four
            // sizes, which avoids dividing by zero.
            for (double &x : f)
                x = total > 0 ? x / total : 1.0 / double(s.size());
            out.frequencies[p][l] = f;
        }
    }
    if (out.populations.empty()) {
        error = path + " holds no counts";
        return false;
    }
    return true;
}
