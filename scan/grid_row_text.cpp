// Along a row R1 is the same, and so are the heterozygote's expected
// replicates wherever the minimal approach is; each column has the same R2
// in every row, and the homozygote's expected replicates of a column stay the
// same for as long as its minimal approach does. So the text of each is kept
// with the bits of the value it shows, and formed anew only when another
// value comes: the same bytes, from a copy instead of the digits.
#include "scan/grid_row_text.h"

#include <cstdlib>
#include <cstring>

#include "console/number_text.h"

namespace {

enum {
    KEPT_TEXT_ROOM = 23, // every value of a row is far shorter ("-0.00000", "31.00000")
    // The most bytes one row can take: four numbers, two counts, five tabs and
    // the line end.
    ROW_ROOM = 4 * NUMBER_TEXT_ROOM + 2 * 24 + 6,
};

// The text of the value with these bits; length 0: none kept.
struct kept_text {
    std::uint64_t bits;
    std::uint8_t length;
    char text[KEPT_TEXT_ROOM];
};

std::uint64_t bits_of(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Writes the "%0.5lf" text of value at end, from kept when it holds that value
// and into kept otherwise; returns the end.
char *write_kept_fixed5(char *end, double value, kept_text &kept)
{
    const std::uint64_t bits = bits_of(value);
    if (kept.length == 0 || kept.bits != bits) {
        char *formed_end = write_fixed5(end, value);
        std::size_t length = std::size_t(formed_end - end);
        if (length <= KEPT_TEXT_ROOM) {
            kept.bits = bits;
            kept.length = std::uint8_t(length);
            std::memcpy(kept.text, end, length);
        }
        return formed_end;
    }
    std::memcpy(end, kept.text, kept.length);
    return end + kept.length;
}

struct column_texts {
    kept_text r2, homozygote;
};

} // namespace

struct row_texts {
    std::int32_t column_count;
    column_texts *columns;
    kept_text r1, heterozygote;
};

row_texts *start_row_texts(std::int32_t column_count)
{
    auto *texts = static_cast<row_texts *>(std::malloc(sizeof(row_texts)));
    auto *columns = static_cast<column_texts *>(std::calloc(std::size_t(column_count), sizeof(column_texts)));
    if (texts == nullptr || columns == nullptr) {
        std::free(texts);
        std::free(columns);
        return nullptr;
    }
    *texts = {column_count, columns, {}, {}};
    return texts;
}

void end_row_texts(row_texts *texts)
{
    if (texts == nullptr)
        return;
    std::free(texts->columns);
    std::free(texts);
}

void append_report_rows(row_texts &texts, double r1, const double *r2, const grid_point *points, std::string &text)
{
    std::size_t length = text.size();
    for (std::int32_t c = 0; c < texts.column_count; c++) {
        if (text.size() - length < ROW_ROOM)
            text.resize(2 * text.size() + ROW_ROOM);
        const grid_point &point = points[c];
        char *row = &text[length];
        char *end = write_kept_fixed5(row, r1, texts.r1);
        *end++ = '\t';
        end = write_kept_fixed5(end, r2[c], texts.columns[c].r2);
        *end++ = '\t';
        end = write_kept_fixed5(end, point.sums.het_expected_replicates, texts.heterozygote);
        *end++ = '\t';
        end = write_kept_fixed5(end, point.sums.hom_expected_replicates, texts.columns[c].homozygote);
        *end++ = '\t';
        end = write_long(end, long(point.best.n));
        *end++ = '\t';
        end = write_long(end, long(point.best.m));
        *end++ = '\n';
        length += std::size_t(end - row);
    }
    text.resize(length);
}
