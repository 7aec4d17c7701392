// libFuzzer target for the console reads: any bytes as console input must give
// defined values (no "nan" taken as a number), make progress at every step, and
// end at the end of the input.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/console_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the pattern of values, as the menus' reads do.
    static const char *const PATTERNS[] = {"l", "llllf", "llllfff", "llf", "ffll", "fffff"};
    const char *kinds = PATTERNS[data[0] % 6];
    std::vector<char> text(data + 1, data + size);
    text.push_back('\0');
    std::FILE *input = fmemopen(text.data(), size - 1 == 0 ? 1 : size - 1, "r");
    if (input == nullptr)
        return 0;
    std::FILE *console = stdin;
    stdin = input;
    console_input_restart();

    std::size_t steps = 0;
    while (!console_input_ended()) {
        if (++steps > 4 * size + 16)
            std::abort(); // a read that neither consumes nor ends would hang a session
        // One value at a time, in the order of the pattern, as a function's read takes them.
        console_read_result result = CONSOLE_READ_COMPLETE;
        for (const char *kind = kinds; *kind != '\0' && result == CONSOLE_READ_COMPLETE; kind++) {
            std::int32_t whole = 0;
            double real = 0;
            result = *kind == 'l' ? read_console_values(whole) : read_console_values(real);
            if (result == CONSOLE_READ_COMPLETE && std::isnan(real))
                std::abort();
        }
        if (result == CONSOLE_READ_NOT_NUMBERS || steps % 3 == 0)
            wait_for_enter();
        else
            discard_pending_input();
    }
    stdin = console;
    std::fclose(input);
    return 0;
}
