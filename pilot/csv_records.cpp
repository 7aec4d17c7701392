// CSV records by libcsv, in strict mode: a quote inside an unquoted field, text
// after a closing quote and a quote left open at the end of the file are errors.
//
// libcsv reports fields and record ends but not lines, so the file is handed to
// it one line at a time (a line ends at "\n", "\r\n" or a "\r" alone), and the
// line a record starts on is the line being fed when no record is open. A record
// stays open across lines only inside a quoted field; a line that ends no record
// and is not blank therefore opened one (a blank line, which libcsv skips, opens
// none).
#include "pilot/csv_records.h"

#include "files/text_encoding.h"

#include <csv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

std::string trimmed(const char *text, std::size_t length)
{
    std::size_t begin = 0;
    std::size_t end = length;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (begin < end && blank(text[begin]))
        begin++;
    while (end > begin && blank(text[end - 1]))
        end--;
    return std::string(text + begin, end - begin);
}

bool blank_line(const char *text, std::size_t length)
{
    for (std::size_t i = 0; i < length; i++)
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n')
            return false;
    return true;
}

// What the parser's callbacks build up while the file is fed to it.
struct record_reader {
    const std::string &path;
    std::vector<csv_record> &records;
    std::string &error;
    csv_record open;              // the record whose fields are being collected
    std::int64_t start_line = 0;  // the line the open record starts on
    bool record_open = false;
    bool failed = false;
};

void on_field(void *text, std::size_t length, void *data)
{
    auto &reader = *static_cast<record_reader *>(data);
    reader.open.fields.push_back(trimmed(static_cast<const char *>(text), length));
}

void on_record_end(int, void *data)
{
    auto &reader = *static_cast<record_reader *>(data);
    csv_record record = {reader.start_line, std::move(reader.open.fields)};
    reader.open.fields.clear();
    reader.record_open = false;
    if (reader.failed)
        return;
    if (!reader.records.empty() && record.fields.size() != reader.records.front().fields.size()) {
        reader.error = input_error(reader.path, record.line,
                                   std::to_string(record.fields.size()) + " fields, but the header has " +
                                       std::to_string(reader.records.front().fields.size()) + ".");
        reader.failed = true;
        return;
    }
    reader.records.push_back(std::move(record));
}

std::string parse_error(const std::string &path, std::int64_t line, int error)
{
    if (error == CSV_EPARSE)
        return input_error(path, line, "a double quote out of place (a quoted field is not closed, or "
                                       "text follows its closing quote, or a quote stands inside an unquoted field).");
    return input_error(path, line, csv_strerror(error));
}

// The whole content of a file; false with errno set when reading fails.
bool read_whole_file(std::FILE *file, std::string &content)
{
    char block[65536];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        content.append(block, got);
    return std::ferror(file) == 0;
}

// The length of the line that starts at from: up to and with its end, "\n",
// "\r\n" or a "\r" alone, or up to the end of the content.
std::size_t line_length(const std::string &content, std::size_t from)
{
    std::size_t end = content.find_first_of("\r\n", from);
    if (end == std::string::npos)
        return content.size() - from;
    if (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n')
        end++;
    return end + 1 - from;
}

bool feed_lines(const std::string &content, csv_parser &parser, record_reader &reader)
{
    text_start start = detect_text_encoding(content.data(), content.size());
    if (!text_encoding_name(start.encoding).empty()) {
        reader.error = reader.path + ": the file is in " + text_encoding_name(start.encoding) +
                       "; save it as UTF-8 (or CSV UTF-8) and run again.";
        reader.failed = true;
        return false;
    }
    std::size_t from = start.mark_length;
    for (std::int64_t number = 1; from < content.size() && !reader.failed; number++) {
        const char *text = content.data() + from;
        std::size_t size = line_length(content, from);
        from += size;
        bool was_open = reader.record_open;
        if (!was_open)
            reader.start_line = number;
        std::size_t records_before = reader.records.size();
        if (csv_parse(&parser, text, size, on_field, on_record_end, &reader) != size && !reader.failed) {
            reader.error = parse_error(reader.path, number, csv_error(&parser));
            reader.failed = true;
        }
        bool ended_record = reader.records.size() != records_before;
        reader.record_open = !ended_record && (was_open || !blank_line(text, size));
    }
    return !reader.failed;
}

} // namespace

std::string input_error(const std::string &path, std::int64_t line, const std::string &what)
{
    return path + ", line " + std::to_string(line) + ": " + what;
}

bool read_csv_records(const std::string &path, std::vector<csv_record> &records, std::string &error)
{
    records.clear();
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // Windows refuses to open a folder as a file ("Permission denied");
        // a POSIX system opens it and fails at the first read.
        struct stat status = {};
        int open_error = stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : errno;
        error = path + ": cannot be read: " + std::strerror(open_error);
        return false;
    }
    std::string content;
    bool read = read_whole_file(file, content);
    int read_error = errno;
    std::fclose(file);
    if (!read) {
        error = path + ": cannot be read: " + std::strerror(read_error);
        return false;
    }
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        error = "Cannot allocate memory";
        return false;
    }
    record_reader reader = {path, records, error, {}, 0, false, false};
    if (feed_lines(content, parser, reader) && csv_fini(&parser, on_field, on_record_end, &reader) != 0 &&
        !reader.failed) {
        reader.error = parse_error(path, reader.start_line, csv_error(&parser));
        reader.failed = true;
    }
    csv_free(&parser);
    if (reader.failed)
        return false;
    if (records.empty()) {
        error = path + ": the file is empty; it needs a header row.";
        return false;
    }
    return true;
}

bool find_csv_columns(const std::string &path, const csv_record &header, const std::vector<std::string> &names,
                      std::vector<std::size_t> &columns, std::string &error)
{
    columns.clear();
    for (const std::string &name : names) {
        std::size_t found = header.fields.size();
        for (std::size_t i = 0; i < header.fields.size(); i++) {
            if (header.fields[i] != name)
                continue;
            if (found != header.fields.size()) {
                error = input_error(path, header.line, "the column \"" + name + "\" appears twice in the header.");
                return false;
            }
            found = i;
        }
        if (found == header.fields.size()) {
            error = input_error(path, header.line, "no column \"" + name + "\" in the header.");
            return false;
        }
        columns.push_back(found);
    }
    return true;
}
