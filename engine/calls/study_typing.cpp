// The study's replicates, handed on row by row into a tally that keeps them in
// order, then put in the order the multiple-step method walks.
#include "engine/calls/study_typing.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>

#include "engine/tables/table_rows.h"

namespace {

// A label's value when it reads as a number (the tally keeps those as "#value").
bool label_number(const std::string &label, double &value)
{
    if (label.empty() || label[0] != '#')
        return false;
    value = std::strtod(label.c_str() + 1, nullptr);
    return true;
}

// An allele text as a size, when it is one.
bool allele_number(const std::string &text, double &value)
{
    // The whole text must be used up, so "152a" is a label and not the size 152. Empty text needs
    // its own test, because there the end equals the start.
    char *end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// Sizes first by value, then other labels by text.
bool allele_before(const std::string &a, const std::string &b)
{
    double x = 0, y = 0;
    bool a_number = allele_number(a, x), b_number = allele_number(b, y);
    if (a_number != b_number)
        return a_number;
    // Sizes of equal value fall back on their text, so "152" and "152.0" stay two alleles in a
    // fixed order.
    return a_number ? (x < y || (x == y && a < b)) : a < b;
}

// The rows of the file, handed on to visit; the population column's text of
// each row's sample kept as well.
struct population_capture {
    // Both are references: the column name and the tally must outlive the capture, and last_sample
    // is read afresh at each row.
    const std::string &column;
    const replicate_tally &tally;
    std::size_t place = NO_COLUMN;
    std::map<std::string, std::string> of_sample;
};

bool capture_population(population_capture &capture, const std::string &path, const table_row &row, bool header,
                        std::string &error)
{
    if (capture.column.empty())
        return true;
    if (header) {
        capture.place = named_column(row, capture.column);
        if (capture.place == NO_COLUMN)
            error = input_error(path, row.line, "no column \"" + capture.column + "\" for --population.");
        return capture.place != NO_COLUMN;
    }
    const std::string population(row.fields[capture.place]);
    // emplace leaves an earlier entry alone, so given.first points to the population first given
    // to this sample, whether or not this row added it. That serves both the comparison and the
    // message.
    auto given = capture.of_sample.emplace(capture.tally.last_sample, population);
    if (given.first->second == population)
        return true;
    error = input_error(path, row.line,
                        "sample " + capture.tally.last_sample + " is given two populations, \"" +
                            given.first->second + "\" and \"" + population + "\".");
    return false;
}

} // namespace

// Wraps the source so that each row passes through the tally and the population capture in a
// single reading, then turns the tally's ids into the study's indexes: alleles first, since the
// replicates are stored by allele index.
bool read_study_typing_rows(const std::string &name, const table_row_source &source, const study_reading &reading,
                            study_typing &study, genotype_rows_read &read, std::string &error)
{
    replicate_tally tally;
    tally_begin(tally, reading.missing_codes);
    tally.allele_bin = reading.allele_bin;
    tally.keep_codes = reading.keep_codes;
    tally.keep_order = true;
    population_capture capture = {reading.population_column, tally, NO_COLUMN, {}};
    table_row_source rows = [&](const table_row_visitor &visit, std::string &message) {
        // Set inside the wrapper, so every run of the source treats its first row as the header.
        bool header = true;
        return source(
            [&](const table_row &row, std::string &failure) {
                bool was_header = header;
                header = false;
                // The order matters: capture_population reads tally.last_sample, so the reader
                // must have taken the row first. A row that visit refuses is not captured.
                return visit(row, failure) && capture_population(capture, name, row, was_header, failure);
            },
            message);
    };
    if (!read_replicate_rows(name, rows, reading.request.layout, tally, read, error))
        return false;
    // Cleared only once the rows are read, so a failed reading leaves the caller's study as it
    // was.
    study = study_typing{};
    study.samples = tally.samples.names;
    study.loci = tally.loci.names;
    for (const std::string &sample : study.samples) {
        auto found = capture.of_sample.find(sample);
        study.populations.push_back(found != capture.of_sample.end() ? found->second : "");
    }

    // Each locus's alleles in order, and the index of each allele id there.
    std::vector<std::vector<name_id>> locus_allele_ids(study.loci.size());
    for (const ordered_replicate &r : tally.ordered)
        for (name_id allele : {r.first, r.second, r.third})
            if (allele != NO_NAME)
                locus_allele_ids[tally.pairs[r.pair].locus].push_back(allele);
    std::vector<std::map<name_id, int>> index_of(study.loci.size());
    study.alleles.resize(study.loci.size());
    for (std::size_t l = 0; l < study.loci.size(); l++) {
        std::vector<name_id> &ids = locus_allele_ids[l];
        // Sorting by id brings repeats together, which std::unique needs; the second sort puts the
        // distinct ids in their final order. Alleles "X", "102" and "98" end as 98, 102, X with
        // indexes 0, 1 and 2, where text order would put 102 first.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        std::sort(ids.begin(), ids.end(), [&](name_id a, name_id b) {
            return allele_before(tally.alleles.names[a], tally.alleles.names[b]);
        });
        for (std::size_t i = 0; i < ids.size(); i++) {
            index_of[l][ids[i]] = int(i);
            study.alleles[l].push_back(tally.alleles.names[ids[i]]);
        }
    }

    // Each pair's replicates, in the order of their labels.
    std::vector<std::vector<const ordered_replicate *>> of_pair(tally.pairs.size());
    // These point into tally.ordered, which must not change until the lists are done with.
    for (const ordered_replicate &r : tally.ordered)
        of_pair[r.pair].push_back(&r);
    for (std::size_t p = 0; p < tally.pairs.size(); p++) {
        std::vector<const ordered_replicate *> &list = of_pair[p];
        // Labels that are not numbers compare as equal, so only a stable sort keeps them in table
        // order: "#2", "b", "#1", "a" become "#1", "#2", "b", "a".
        std::stable_sort(list.begin(), list.end(), [&](const ordered_replicate *a, const ordered_replicate *b) {
            double x = 0, y = 0;
            bool a_number = a->label != NO_NAME && label_number(tally.labels.names[a->label], x);
            bool b_number = b->label != NO_NAME && label_number(tally.labels.names[b->label], y);
            if (a_number != b_number)
                return a_number;
            return a_number && x < y;
        });
        const pair_tally &pair = tally.pairs[p];
        typed_sample_locus typed = {pair.sample, pair.locus, {}};
        for (const ordered_replicate *r : list) {
            // A replicate with no allele leaves this empty and is still pushed, so a failed one
            // keeps its place in the order.
            std::vector<int> shown;
            for (name_id allele : {r->first, r->second, r->third})
                if (allele != NO_NAME)
                    shown.push_back(index_of[pair.locus].at(allele));
            std::sort(shown.begin(), shown.end());
            typed.replicates.push_back(shown);
        }
        study.pairs.push_back(std::move(typed));
    }
    return true;
}
