// Writes the tables the page's script takes from the programs, as a script of
// its own, at build time (run by Node.js, as emscripten builds it): the range
// of every value with the sentence that says it, the version, the length
// of a text in a message, the interval methods with their names, the pilot's default
// missing-data codes, level and method, and the viridis colours. So the page
// restates none of them.
//   node page_tables.js OUTPUT
#include <cstdio>
#include <string>

#include "engine/interval_methods.h"
#include "engine/message_text.h"
#include "engine/shortest_decimal.h"
#include "engine/tables/replicate_tally.h"
#include "engine/value_ranges.h"
#include "figures/viridis.h"
#include "pilot/pilot_options.h"

namespace {

// text as a JavaScript string.
std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || std::freopen(argv[1], "w", stdout) == nullptr) {
        std::fprintf(stderr, "page_tables: give the script to write\n");
        return 2;
    }
    std::printf("// The programs' tables, written from the engine when the page is built.\n");
    std::printf("const ENGINE_TABLES = {\n  version: %s,\n  messageTextMost: %d,\n  ranges: {\n",
                quoted(ORTAVIN_VERSION).c_str(), int(MESSAGE_TEXT_MOST));
    for (const value_range &range : VALUE_RANGES)
        std::printf("    %s: { name: %s, lowest: %s, highest: %s, besides: %s, sentence: %s },\n", range.key,
                    quoted(range.name).c_str(), quoted(range.lowest).c_str(), quoted(range.highest).c_str(),
                    quoted(range.besides).c_str(), quoted(range_sentence(range.key)).c_str());
    std::printf("  },\n  methods: [\n");
    for (const interval_method_entry &method : INTERVAL_METHODS)
        std::printf("    { id: %s, label: %s },\n", quoted(method.id).c_str(), quoted(method.label).c_str());
    std::printf("  ],\n  missingCodes: [");
    for (std::size_t i = 0; i < DEFAULT_MISSING_CODES.size(); i++)
        std::printf("%s%s", i == 0 ? "" : ", ", quoted(DEFAULT_MISSING_CODES[i]).c_str());
    const pilot_options defaults;
    std::printf("],\n  pilotLevel: %s,\n  pilotMethod: %s,\n  viridis: [",
                quoted(shortest_decimal(defaults.confidence)).c_str(),
                quoted(interval_method_of(defaults.method).id).c_str());
    for (int i = 0; i < VIRIDIS_CONTROL_POINTS; i++)
        std::printf("%s\"#%02x%02x%02x\"", i == 0 ? "" : ", ", VIRIDIS[i][0], VIRIDIS[i][1], VIRIDIS[i][2]);
    std::printf("],\n};\n");
    return std::fclose(stdout) == 0 ? 0 : 1;
}
