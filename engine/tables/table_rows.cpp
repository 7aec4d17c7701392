// Records by libcsv, in strict mode: a quote inside an unquoted field, text
// after a closing quote and a quote left open at the end of the file are errors.
//
// The file is read in blocks. libcsv reports fields and record ends but not
// lines (a line ends at "\n", "\r\n" or a "\r" alone), so where a block may
// hold a quoted line break it is handed to libcsv one line (or the part of a
// line the block holds) at a time, and the line a record starts on is the line
// being fed when no record is open. A record stays open across lines only
// inside a quoted field; a line that ends no record and is not blank therefore
// opened one (a blank line, which libcsv skips, opens none). The whole lines of
// a block without a double quote, the usual case, go to libcsv at once: each
// line that is not blank is then one record, and their lines are numbered
// beforehand.
#include "engine/tables/table_rows.h"

#include <csv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#include "engine/tables/table_text.h"
#include "engine/text_encoding.h"

namespace {

const std::size_t BLOCK_BYTES = 1 << 20;

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What the parser's callbacks build up while the file is fed to it.
struct row_reader {
    const std::string &path;
    const table_row_visitor &visit;
    std::string &error;
    std::string field_text;               // the open record's fields, one after another
    std::vector<std::size_t> field_ends;  // where each of them ends in field_text
    table_row row;
    std::size_t header_fields = 0;
    std::int64_t records = 0;
    bool failed = false;
    // The lines of the records of whole lines fed at once, in order; next_line the one of the next record.
    std::vector<std::int64_t> record_lines;
    std::size_t next_line = 0;
    const table_preamble *preamble = nullptr;
    std::int64_t header_record = 1; // the record that is the header, after a preamble
};

void on_field(void *text, std::size_t length, void *data)
{
    auto &reader = *static_cast<row_reader *>(data);
    const char *begin = static_cast<const char *>(text);
    const char *end = begin + length;
    while (begin < end && blank(*begin))
        begin++;
    while (end > begin && blank(end[-1]))
        end--;
    reader.field_text.append(begin, std::size_t(end - begin));
    reader.field_ends.push_back(reader.field_text.size());
}

void on_record_end(int, void *data)
{
    auto &reader = *static_cast<row_reader *>(data);
    reader.records++;
    if (reader.next_line < reader.record_lines.size())
        reader.row.line = reader.record_lines[reader.next_line++];
    if (!reader.failed) {
        reader.row.fields.clear();
        std::size_t from = 0;
        for (std::size_t end : reader.field_ends) {
            reader.row.fields.emplace_back(reader.field_text.data() + from, end - from);
            from = end;
        }
        if (reader.records == 1 && reader.preamble != nullptr && *reader.preamble)
            reader.header_record += (*reader.preamble)(reader.row);
        if (reader.records == reader.header_record)
            reader.header_fields = reader.row.fields.size();
        if (reader.records < reader.header_record) {
            // A line of the preamble, passed over.
        } else if (reader.row.fields.size() != reader.header_fields) {
            reader.error = input_error(reader.path, reader.row.line,
                                       std::to_string(reader.row.fields.size()) + " fields, but the header has " +
                                           std::to_string(reader.header_fields) + ".");
            reader.failed = true;
        } else if (!reader.visit(reader.row, reader.error)) {
            reader.failed = true;
        }
    }
    reader.field_text.clear();
    reader.field_ends.clear();
}

std::string parse_error(const std::string &path, std::int64_t line, int error)
{
    if (error == CSV_EPARSE)
        return input_error(path, line, "a double quote out of place (a quoted field is not closed, or "
                                       "text follows its closing quote, or a quote stands inside an unquoted field).");
    return input_error(path, line, csv_strerror(error));
}

int space_only(unsigned char c)
{
    return c == ' ';
}

const char *line_end_in(const char *text, const char *end, bool carriage_returns)
{
    if (!carriage_returns)
        return static_cast<const char *>(std::memchr(text, '\n', std::size_t(end - text)));
    while (text < end && *text != '\n' && *text != '\r')
        text++;
    return text < end ? text : nullptr;
}

// The lines of the file as they come, each fed to the parser; the state that
// carries over from one block to the next.
struct line_feeder {
    csv_parser &parser;
    row_reader &reader;
    std::int64_t line = 1;       // the line being fed
    std::size_t line_bytes = 0;  // of it, fed so far
    bool line_has_text = false;  // a byte of it is not blank
    bool record_open = false;    // a record began on an earlier line and goes on
    bool was_open = false;       // record_open as the line began
    std::int64_t records_before = 0;
    std::size_t record_bytes = 0; // of the record being read, fed so far
    bool after_cr = false;       // the last block ended in a "\r" that a "\n" may complete
    bool tab_is_blank = true;    // a tab is blank unless it delimits
};

bool feed(line_feeder &f, const char *text, std::size_t size)
{
    if (csv_parse(&f.parser, text, size, on_field, on_record_end, &f.reader) != size && !f.reader.failed) {
        f.reader.error = parse_error(f.reader.path, f.line, csv_error(&f.parser));
        f.reader.failed = true;
    }
    return !f.reader.failed;
}

std::string record_too_long(const std::string &path, std::int64_t line)
{
    return input_error(path, line, "a record longer than " + std::to_string(TABLE_RECORD_MAX_BYTES) +
                                       " bytes; a genotype table has no field or line that long.");
}

// Feeds whole lines without a double quote at once, their records' lines
// numbered first; false once the reading has failed.
bool feed_whole_lines(line_feeder &f, const char *text, const char *end)
{
    row_reader &reader = f.reader;
    reader.record_lines.clear();
    reader.next_line = 0;
    bool carriage_returns = std::memchr(text, '\r', std::size_t(end - text)) != nullptr;
    for (const char *line = text; line < end;) {
        const char *stop = line_end_in(line, end, carriage_returns);
        const char *next = stop + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
        if (std::size_t(next - line) > TABLE_RECORD_MAX_BYTES) {
            reader.error = record_too_long(reader.path, f.line);
            reader.failed = true;
            return false;
        }
        for (const char *c = line; c < stop; c++)
            if (*c != ' ' && (*c != '\t' || !f.tab_is_blank)) {
                reader.record_lines.push_back(f.line);
                break;
            }
        f.line++;
        line = next;
    }
    bool fed = feed(f, text, std::size_t(end - text));
    reader.record_lines.clear();
    reader.next_line = 0;
    return fed;
}

// Feeds a block, line by line; false once the reading has failed.
bool feed_block(line_feeder &f, const char *text, std::size_t size)
{
    const char *end = text + size;
    if (f.after_cr && text < end && *text == '\n') {
        if (!feed(f, text, 1)) // the "\n" of a "\r\n" split between blocks
            return false;
        text++;
    }
    f.after_cr = false;
    // The whole lines after the block's last quote and up to its last "\n"
    // may go at once, from the first line that starts there outside a record.
    const char *quote_free = text;
    if (std::memchr(text, '"', std::size_t(end - text)) != nullptr) {
        quote_free = end;
        while (quote_free > text && quote_free[-1] != '"')
            quote_free--;
    }
    const char *lines_end = end;
    while (lines_end > quote_free && lines_end[-1] != '\n')
        lines_end--;
    bool whole_lines_fed = false;
    while (text < end) {
        if (!whole_lines_fed && f.line_bytes == 0 && !f.record_open && text >= quote_free && text < lines_end) {
            whole_lines_fed = true;
            if (!feed_whole_lines(f, text, lines_end))
                return false;
            text = lines_end;
            continue;
        }
        if (f.line_bytes == 0) {
            f.was_open = f.record_open;
            if (!f.was_open) {
                f.reader.row.line = f.line;
                f.record_bytes = 0;
            }
            f.records_before = f.reader.records;
            f.line_has_text = false;
        }
        const char *stop = text;
        while (stop < end && *stop != '\n' && *stop != '\r') {
            f.line_has_text = f.line_has_text || !blank(*stop);
            stop++;
        }
        bool line_ends = stop < end;
        if (line_ends) {
            if (*stop == '\r' && stop + 1 == end)
                f.after_cr = true;
            stop += *stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1;
        }
        std::size_t piece = std::size_t(stop - text);
        f.line_bytes += piece;
        f.record_bytes += piece;
        if (f.record_bytes > TABLE_RECORD_MAX_BYTES) {
            f.reader.error = record_too_long(f.reader.path, f.reader.row.line);
            f.reader.failed = true;
            return false;
        }
        if (!feed(f, text, piece))
            return false;
        text = stop;
        if (line_ends) {
            bool ended_record = f.reader.records != f.records_before;
            f.record_open = !ended_record && (f.was_open || f.line_has_text);
            f.line++;
            f.line_bytes = 0;
        }
    }
    return true;
}

// The message of a byte that is neither UTF-8 nor, when the table was being
// read in a code page, a character of it.
std::string not_utf8(const std::string &path, const text_fault &fault, const table_text &decoding,
                     const code_page &fallback)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", fault.byte);
    const std::string neither =
        decoding.in_code_page ? " nor a character of code page " + std::to_string(fallback.number) : "";
    return input_error(path, fault.line, std::string("byte ") + hex + " is not UTF-8" + neither +
                                             "; save the table as CSV UTF-8 and run again.");
}

std::string cannot_read(const std::string &path, int error)
{
    return path + ": cannot be read: " + std::strerror(error);
}

} // namespace

bool read_table_rows(const std::string &path, char delimiter, const table_row_visitor &visit, char &used_delimiter,
                     std::string &error, const table_preamble &preamble, const code_page &fallback,
                     bool *read_in_code_page)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        // Windows refuses to open a folder as a file ("Permission denied");
        // a POSIX system opens it and fails at the first read.
        struct stat status = {};
        error = cannot_read(path, stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : errno);
        return false;
    }
    std::unique_ptr<char[]> block(new char[BLOCK_BYTES]);
    std::size_t got = std::fread(block.get(), 1, BLOCK_BYTES, file.get());
    if (std::ferror(file.get())) {
        error = cannot_read(path, errno);
        return false;
    }
    text_start start = detect_text_encoding(block.get(), got);
    if (!text_encoding_name(start.encoding).empty()) {
        error = path + ": the file is in " + text_encoding_name(start.encoding) +
                "; save it as UTF-8 (or CSV UTF-8) and run again.";
        return false;
    }
    table_text decoding;
    decoding.marked_utf8 = start.encoding == text_encoding::utf8_with_mark;
    decoding.longest_line = TABLE_RECORD_MAX_BYTES;
    std::string_view first;
    text_fault fault;
    if (!next_table_text(decoding, fallback, std::string_view(block.get() + start.mark_length, got - start.mark_length),
                         got < BLOCK_BYTES, 1, false, first, fault)) {
        error = not_utf8(path, fault, decoding, fallback);
        return false;
    }
    if (delimiter == 0) {
        std::string_view head = first;
        std::size_t skipped = head.find_first_not_of(" \t\r\n"); // blank lines before the header
        head = head.substr(skipped == std::string_view::npos ? head.size() : skipped);
        delimiter = detect_delimiter(head.substr(0, head.find_first_of("\r\n")));
    }
    used_delimiter = delimiter;

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        error = "Cannot allocate memory";
        return false;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    if (delimiter == '\t')
        csv_set_space_func(&parser, space_only);
    csv_set_blk_size(&parser, 1 << 16);
    row_reader reader = {path, visit, error, {}, {}, {}, 0, 0, false, {}, 0, &preamble, 1};
    line_feeder feeder = {parser, reader};
    feeder.tab_is_blank = delimiter != '\t';
    bool fed = feed_block(feeder, first.data(), first.size());
    while (fed && got == BLOCK_BYTES) {
        got = std::fread(block.get(), 1, BLOCK_BYTES, file.get());
        if (std::ferror(file.get())) {
            error = cannot_read(path, errno);
            reader.failed = true;
            break;
        }
        std::string_view text;
        if (!next_table_text(decoding, fallback, std::string_view(block.get(), got), got < BLOCK_BYTES, feeder.line,
                             feeder.after_cr, text, fault)) {
            error = not_utf8(path, fault, decoding, fallback);
            reader.failed = true;
            break;
        }
        fed = feed_block(feeder, text.data(), text.size());
    }
    if (!reader.failed && csv_fini(&parser, on_field, on_record_end, &reader) != 0 && !reader.failed) {
        error = parse_error(path, reader.row.line, csv_error(&parser));
        reader.failed = true;
    }
    csv_free(&parser);
    if (reader.failed)
        return false;
    if (reader.records == 0) {
        error = path + ": the file is empty; it needs a header row.";
        return false;
    }
    if (read_in_code_page != nullptr)
        *read_in_code_page = decoding.in_code_page;
    return true;
}
