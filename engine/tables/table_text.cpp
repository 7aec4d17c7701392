// While the bytes are UTF-8 they are handed on as they are, but for the start
// of a character a block cuts, carried to the next. The first byte that is not
// UTF-8 either ends the reading or, when everything before it was ASCII, turns
// the reading to the code page: ASCII is the same in every ANSI code page, so
// the text already handed on stands. In a code page a block is converted up
// to its last line end and the rest carried, so that no character of two bytes
// is cut (in the code pages of two-byte characters the second byte is never
// below 0x40, so never "\n" or "\r").
#include "engine/tables/table_text.h"

#include "engine/valid_utf8.h"

namespace {

// The line of the byte at offset in text, which starts on line (after a "\r"
// when after_cr): a line ends at "\n", "\r\n" or "\r".
std::int64_t line_at(std::string_view text, std::size_t offset, std::int64_t line, bool after_cr)
{
    for (std::size_t i = 0; i < offset; i++)
        if (text[i] == '\r' || (text[i] == '\n' && !(i > 0 ? text[i - 1] == '\r' : after_cr)))
            line++;
    return line;
}

text_fault fault_at(std::string_view text, std::size_t offset, std::int64_t line, bool after_cr)
{
    return {line_at(text, offset, line, after_cr), static_cast<unsigned char>(text[offset])};
}

bool beyond_ascii(std::string_view text)
{
    return ascii_length(text) < text.size();
}

// whole (what was carried and the new bytes) in the code page: up to its last
// line end unless last, the rest carried.
bool code_page_text(table_text &state, const code_page &fallback, std::string_view whole, bool last,
                    std::int64_t line, bool after_cr, std::string_view &text, text_fault &fault)
{
    std::size_t cut = whole.size();
    if (!last) {
        const std::size_t line_end = whole.find_last_of("\r\n");
        cut = line_end == std::string_view::npos ? 0 : line_end + 1;
        // A line longer than a record may be is refused by the reader anyway.
        if (whole.size() - cut > state.longest_line)
            cut = whole.size();
    }
    std::string converted;
    converted.reserve(cut + cut / 2);
    const std::size_t mapped = fallback.to_utf8(whole.substr(0, cut), converted);
    if (mapped < cut) {
        fault = fault_at(whole, mapped, line, after_cr);
        return false;
    }
    std::string rest(whole.substr(cut));
    state.converted = std::move(converted);
    state.carried = std::move(rest);
    text = state.converted;
    return true;
}

} // namespace

bool next_table_text(table_text &state, const code_page &fallback, std::string_view bytes, bool last,
                     std::int64_t line, bool after_cr, std::string_view &text, text_fault &fault)
{
    std::string_view whole = bytes;
    if (!state.carried.empty()) {
        state.converted = state.carried;
        state.converted.append(bytes.data(), bytes.size());
        state.carried.clear();
        whole = state.converted;
    }
    if (state.in_code_page)
        return code_page_text(state, fallback, whole, last, line, after_cr, text, fault);
    const std::size_t valid = valid_utf8_length(whole);
    text = whole.substr(0, valid);
    state.beyond_ascii = state.beyond_ascii || beyond_ascii(text);
    if (valid == whole.size())
        return true;
    if (!last && utf8_character_begun(whole.substr(valid))) {
        state.carried = std::string(whole.substr(valid));
        return true;
    }
    const bool readable = !state.marked_utf8 && !state.beyond_ascii && fallback.number != 0 && fallback.to_utf8;
    if (!readable) {
        fault = fault_at(whole, valid, line, after_cr);
        return false;
    }
    state.in_code_page = true;
    return code_page_text(state, fallback, whole, last, line, after_cr, text, fault);
}
