// A text of the user's (a locus name) as PLplot draws it, letter for letter:
// PLplot reads "#" as the start of a command ("#u" a superscript, "#gG" a Greek
// letter, "#[0x2603]" a character by its code) and refuses text that is not
// valid UTF-8.
#ifndef ORTAVIN_FIGURES_PLOT_TEXT_H
#define ORTAVIN_FIGURES_PLOT_TEXT_H

#include <string>
#include <string_view>

// text with each invalid UTF-8 sequence replaced by U+FFFD and each "#"
// written "##", which PLplot draws as one "#".
std::string plot_text(std::string_view text);

#endif
