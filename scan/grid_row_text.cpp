// Along a row R1 is the same, and so are the heterozygote's expected
// replicates wherever the minimal approach is; each column has the same R2
// in every row, and the homozygote's expected replicates of a column stay the
// same for as long as its minimal approach does. So the text of each is kept
// with the bits of the value it shows, and formed anew only when another
// value comes: the same bytes, from a copy instead of the digits.
#include "scan/grid_row_text.h"

#include <cstdlib>
#include <cstring>

#include "engine/number_text.h"
#include "files/csv_table.h"
#include "scan/grid_table.h"

namespace {

enum {
    KEPT_TEXT_ROOM = 23, // every value of a row is far shorter ("-0.00000", "3.2977949")
    // The most bytes one row can take: four numbers, two counts, five
    // separators and the line end.
    ROW_ROOM = 6 * NUMBER_TEXT_ROOM + 2 * 24 + 8,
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

// Writes the text that write gives of value at end, from kept when it holds
// that value and into kept otherwise; returns the end. write has room for
// NUMBER_TEXT_ROOM bytes.
template <typename writer> char *write_kept(char *end, double value, kept_text &kept, writer write)
{
    const std::uint64_t bits = bits_of(value);
    if (kept.length == 0 || kept.bits != bits) {
        char *formed_end = write(end, value);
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

char *write_report_number(char *text, double value)
{
    return write_fixed5(text, value);
}

char *write_table_coordinate(char *text, double value)
{
    return write_csv_number(text, grid_coordinate(value));
}

char *write_table_number(char *text, double value)
{
    return write_csv_number(text, value);
}

// The texts of one kind of row (the report's, the table's).
struct value_texts {
    kept_text r1, heterozygote, heterozygote_reliability;
};
struct column_texts {
    kept_text r2, homozygote, homozygote_reliability;
};

enum row_kind { REPORT_ROW, TABLE_ROW };

} // namespace

struct row_texts {
    std::int32_t column_count;
    column_texts *columns[2]; // by row kind, one per column
    value_texts row[2];       // by row kind
};

row_texts *start_row_texts(std::int32_t column_count)
{
    auto *texts = static_cast<row_texts *>(std::calloc(1, sizeof(row_texts)));
    if (texts == nullptr)
        return nullptr;
    texts->column_count = column_count;
    for (column_texts *&columns : texts->columns)
        columns = static_cast<column_texts *>(std::calloc(std::size_t(column_count), sizeof(column_texts)));
    if (texts->columns[REPORT_ROW] == nullptr || texts->columns[TABLE_ROW] == nullptr) {
        end_row_texts(texts);
        return nullptr;
    }
    return texts;
}

void end_row_texts(row_texts *texts)
{
    if (texts == nullptr)
        return;
    for (column_texts *columns : texts->columns)
        std::free(columns);
    std::free(texts);
}

// Makes room for one more row at length in text.
static char *room_for_row(std::string &text, std::size_t length)
{
    if (text.size() - length < ROW_ROOM)
        text.resize(2 * text.size() + ROW_ROOM);
    return &text[length];
}

void append_report_rows(row_texts &texts, double r1, const double *r2, const approach_plan *points, std::string &text)
{
    value_texts &row_kept = texts.row[REPORT_ROW];
    std::size_t length = text.size();
    for (std::int32_t c = 0; c < texts.column_count; c++) {
        column_texts &column_kept = texts.columns[REPORT_ROW][c];
        const approach_plan &point = points[c];
        char *row = room_for_row(text, length);
        char *end = write_kept(row, r1, row_kept.r1, write_report_number);
        *end++ = '\t';
        end = write_kept(end, r2[c], column_kept.r2, write_report_number);
        *end++ = '\t';
        end = write_kept(end, point.sums.het_expected_replicates, row_kept.heterozygote, write_report_number);
        *end++ = '\t';
        end = write_kept(end, point.sums.hom_expected_replicates, column_kept.homozygote, write_report_number);
        *end++ = '\t';
        end = write_long(end, long(point.best.n));
        *end++ = '\t';
        end = write_long(end, long(point.best.m));
        *end++ = '\n';
        length += std::size_t(end - row);
    }
    text.resize(length);
}

void append_table_rows(row_texts &texts, double r1, const double *r2, const approach_plan *points, std::string &text)
{
    static const char NO_VALUES[] = "NA,NA,NA,NA,NA,NA\n";
    value_texts &row_kept = texts.row[TABLE_ROW];
    std::size_t length = text.size();
    for (std::int32_t c = 0; c < texts.column_count; c++) {
        column_texts &column_kept = texts.columns[TABLE_ROW][c];
        const approach_plan &point = points[c];
        char *row = room_for_row(text, length);
        char *end = write_kept(row, r1, row_kept.r1, write_table_coordinate);
        *end++ = ',';
        end = write_kept(end, r2[c], column_kept.r2, write_table_coordinate);
        *end++ = ',';
        if (is_no_approach(point.best)) {
            std::memcpy(end, NO_VALUES, sizeof NO_VALUES - 1);
            end += sizeof NO_VALUES - 1;
        } else {
            end = write_kept(end, point.sums.het_expected_replicates, row_kept.heterozygote, write_table_number);
            *end++ = ',';
            end = write_kept(end, point.sums.hom_expected_replicates, column_kept.homozygote, write_table_number);
            *end++ = ',';
            end = write_csv_number(end, std::int64_t(point.best.n));
            *end++ = ',';
            end = write_csv_number(end, std::int64_t(point.best.m));
            *end++ = ',';
            end = write_kept(end, point.sums.het_reliability, row_kept.heterozygote_reliability, write_table_number);
            *end++ = ',';
            end = write_kept(end, point.sums.hom_reliability, column_kept.homozygote_reliability, write_table_number);
            *end++ = '\n';
        }
        length += std::size_t(end - row);
    }
    text.resize(length);
}
