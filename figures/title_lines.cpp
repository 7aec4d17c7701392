// Title lines broken between words where their characters, at 0.6 of the text
// size each (more than the average of a sans-serif text), would pass the
// page's width less its margins.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "figures/figure_titles.h"
#include "figures/plot_page.h"

namespace {

const double CHARACTER_WIDTH = 0.6; // of the text size

} // namespace

std::vector<title_part> title_parts(const figure_titles &titles)
{
    return {{&titles.heading, TITLE_TEXT}, {&titles.values, LABEL_TEXT}, {&titles.note, NUMBER_TEXT}};
}

std::vector<std::string> broken_lines(const std::string &text, double size, double width)
{
    std::vector<std::string> lines;
    std::size_t most = std::size_t(std::max(8.0, width / (CHARACTER_WIDTH * size)));
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > most) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::string plain_number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string number = text;
    number.erase(number.find_last_not_of('0') + 1);
    if (!number.empty() && number.back() == '.')
        number.pop_back();
    return number == "-0" ? "0" : number;
}

double titles_height(const figure_titles &titles, double width)
{
    double height = TITLE_TOP_MARGIN + TITLE_BOTTOM_MARGIN;
    for (const title_part &part : title_parts(titles))
        height += TITLE_LINE_SPACING * part.size *
                  double(broken_lines(*part.text, part.size, width - 2 * TITLE_SIDE_MARGIN).size());
    return height;
}
