// The program runs in the UTF-8 code page of its manifest, so GetACP names
// UTF-8; the code page in which other programs save text is the ANSI code page
// of the system's locale. Bytes go to UTF-16 by MultiByteToWideChar, refusing
// any the code page has no character for, and on to UTF-8.
#include "files/system_code_page.h"

#include <string>
#include <windows.h>

namespace {

// The UTF-8 of bytes in code page number appended to utf8; false when a byte
// has no character in it.
bool append_converted(unsigned number, std::string_view bytes, std::string &utf8)
{
    const int size = int(bytes.size());
    const int wide_length = MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (wide_length <= 0)
        return false;
    std::wstring wide(std::size_t(wide_length), L'\0');
    MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, bytes.data(), size, &wide[0], wide_length);
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
    const std::size_t from = utf8.size();
    utf8.resize(from + std::size_t(length));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, &utf8[from], length, nullptr, nullptr);
    return true;
}

// All of bytes converted, or, where that fails, the offset of the first
// character (one byte, or two after a lead byte) that does not convert.
std::size_t to_utf8(unsigned number, std::string_view bytes, std::string &utf8)
{
    if (bytes.empty() || append_converted(number, bytes, utf8))
        return bytes.size();
    std::size_t at = 0;
    while (at < bytes.size()) {
        const bool lead = IsDBCSLeadByteEx(number, static_cast<BYTE>(bytes[at])) != 0;
        const std::size_t length = lead && at + 1 < bytes.size() ? 2 : 1;
        if (!append_converted(number, bytes.substr(at, length), utf8))
            return at;
        at += length;
    }
    return bytes.size();
}

} // namespace

code_page system_code_page()
{
    DWORD number = 0;
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&number), sizeof number / sizeof(WCHAR)) == 0 ||
        number == 0 || number == CP_UTF8 || !IsValidCodePage(number))
        return {};
    return {unsigned(number),
            [number](std::string_view bytes, std::string &utf8) { return to_utf8(unsigned(number), bytes, utf8); }};
}
