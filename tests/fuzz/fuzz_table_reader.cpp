// libFuzzer target for the table reader: any bytes as a replicates file must
// be read, or refused with a message, without a crash, a leak or undefined
// behaviour, through everything the pilot does with a table: the delimiter
// and the layout found from the header, each record's fields, the tally, the
// genotype of each sample-locus and the counts of R1 and R2, which must then
// hold together (no more successes than replicates, no negative count).
//
// The first byte picks the layout asked for (found, long or wide) and the
// delimiter (found, or one of the three); the rest is the file, written to a
// file in memory that the reader opens by its name, as it opens any file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/tables/genotype_rows.h"
#include "engine/tables/reliability_counts.h"
#include "engine/tables/replicate_tally.h"
#include "engine/tables/table_rows.h"

namespace {

void hold(bool condition)
{
    if (!condition)
        std::abort();
}

void hold_counts(const group_counts &group)
{
    for (const success_count &count : {group.r1, group.r2})
        hold(count.successes >= 0 && count.successes <= count.replicates);
    hold(group.heterozygous >= 0 && group.homozygous >= 0 && group.left_out >= 0 && group.failed >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const table_shape shapes[] = {table_shape::detect, table_shape::long_table, table_shape::wide_table};
    const char delimiters[] = {0, ',', '\t', ';'};
    layout_request request;
    request.shape = shapes[data[0] % 3];
    const char delimiter = delimiters[(data[0] / 3) % 4];

    const int file = memfd_create("replicates", 0);
    if (file < 0)
        return 0;
    const std::uint8_t *bytes = data + 1;
    std::size_t left = size - 1;
    while (left > 0) {
        const ssize_t written = write(file, bytes, left);
        if (written <= 0) {
            close(file);
            return 0;
        }
        bytes += written;
        left -= std::size_t(written);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(file);

    replicate_tally tally;
    tally_begin(tally, DEFAULT_MISSING_CODES);
    char used_delimiter = 0;
    const table_row_source rows = [&](const table_row_visitor &visit, std::string &error) {
        return read_table_rows(path, delimiter, visit, used_delimiter, error);
    };
    genotype_rows_read read;
    std::string error;
    if (read_replicate_rows("replicates.csv", rows, request, tally, read, error)) {
        const pilot_counts counts = count_successes(tally, false);
        hold_counts(counts.all);
        for (const group_counts &locus : counts.loci)
            hold_counts(locus);
        for (const group_counts &sample : counts.samples)
            hold_counts(sample);
    } else {
        hold(!error.empty());
    }
    close(file);
    return 0;
}
