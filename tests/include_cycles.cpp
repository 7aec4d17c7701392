// Checks the layers of the code: that each folder includes only the folders it
// rests on (LAYERS below), and that no two units include each other, directly
// or through others. A unit is a header with its sources (x.h, x.cpp,
// x_posix.cpp, x_windows.cpp), and unit A depends on unit B when a file of A
// includes a header of B. The layers' include roots keep most folders from
// including one they do not rest on at compile time; this holds the folders
// built elsewhere too (the R package's sources, the page's), and finds the
// cycles within and across folders that the roots allow. Prints each arrow
// that no layer allows and each cycle, and fails when there is one.
//
//   include_cycles SOURCE_ROOT FOLDER...
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The unit of a file given relative to the root: its path without the
// extension and without a platform's suffix.
std::string unit_of(const std::string &path)
{
    std::string unit = path.substr(0, path.rfind('.'));
    for (const char *suffix : {"_posix", "_windows"}) {
        const std::string tail = suffix;
        if (unit.size() > tail.size() && unit.compare(unit.size() - tail.size(), tail.size(), tail) == 0)
            unit.erase(unit.size() - tail.size());
    }
    return unit;
}

using unit_graph = std::map<std::string, std::set<std::string>>;

// Each folder and the folders (or single units) it may include besides
// itself. The mathematics at the bottom; the engine, pure, over it; the files,
// the console, the figures and the programs' shared face over the engine;
// each program over those and never over another; the R package over the
// engine, and the page over the engine and the programs' runs.
const std::map<std::string, std::set<std::string>> LAYERS = {
    {"numerics", {}},
    {"stats", {"numerics"}},
    {"model", {"numerics"}},
    {"engine", {"numerics", "stats", "model"}},
    {"library", {"numerics", "stats", "model", "engine"}},
    {"files", {"engine"}},
    {"console", {"engine", "files"}},
    {"figures", {"engine", "files"}},
    {"program", {"engine", "files", "console", "figures"}},
    {"calculator", {"numerics", "stats", "model", "engine", "files", "console", "figures", "program"}},
    {"scan", {"numerics", "stats", "model", "engine", "files", "console", "figures", "program"}},
    {"pilot", {"numerics", "stats", "model", "engine", "files", "console", "figures", "program"}},
    {"plan", {"numerics", "stats", "model", "engine", "files", "console", "figures", "program"}},
    {"call", {"numerics", "stats", "model", "engine", "files", "console", "figures", "program"}},
    {"match", {"numerics", "stats", "model", "engine", "files", "console", "figures", "program"}},
    // The R package: the engine, and the scan's grid walk and reuse of sums.
    {"r", {"engine", "scan/grid_walk", "scan/grid_reuse"}},
    // The page: the engine, the programs' runs from arguments, whose very texts
    // it shows, and the one viridis table of the figures.
    {"web", {"engine", "calculator", "scan", "pilot", "plan", "call", "match", "figures/viridis"}},
};

// The folder a unit or an included name lies in: its first part.
std::string folder_of(const std::string &path)
{
    return path.substr(0, path.find('/'));
}

// The name a line includes in quotes, #include "NAME"; "" for any other line.
std::string quoted_include(const std::string &line)
{
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return "";
    at = line.find_first_not_of(" \t", at + 1);
    const std::string directive = "include";
    if (at == std::string::npos || line.compare(at, directive.size(), directive) != 0)
        return "";
    at = line.find_first_not_of(" \t", at + directive.size());
    if (at == std::string::npos || line[at] != '"')
        return "";
    std::size_t end = line.find('"', at + 1);
    return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
}

// Reads the units of the folders and their includes into graph; each include
// of a folder that the layers do not allow goes into arrows_up as
// "FILE includes NAME".
unit_graph read_graph(const fs::path &root, const std::vector<std::string> &folders,
                      std::vector<std::string> &arrows_up)
{
    unit_graph graph;
    for (const std::string &folder : folders) {
        if (!fs::is_directory(root / folder))
            continue;
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            const std::string path = fs::relative(entry.path(), root).generic_string();
            const std::string unit = unit_of(path);
            graph[unit];
            std::ifstream file(entry.path());
            std::string line;
            while (std::getline(file, line)) {
                const std::string name = quoted_include(line);
                if (name.empty() || !fs::exists(root / name))
                    continue;
                const std::string included = unit_of(name);
                const std::string from = folder_of(unit), to = folder_of(included);
                const auto layer = LAYERS.find(from);
                if (to != from &&
                    (layer == LAYERS.end() || (layer->second.count(to) == 0 && layer->second.count(included) == 0)))
                    arrows_up.push_back(path + " includes " + name);
                if (included != unit)
                    graph[unit].insert(included);
            }
        }
    }
    return graph;
}

// The strongly connected components of more than one unit (Tarjan's algorithm).
std::vector<std::vector<std::string>> cycles_of(const unit_graph &graph)
{
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> on_stack;
    std::vector<std::vector<std::string>> cycles;
    int next = 0;
    std::function<void(const std::string &)> visit = [&](const std::string &unit) {
        index[unit] = low[unit] = next++;
        stack.push_back(unit);
        on_stack.insert(unit);
        auto edges = graph.find(unit);
        if (edges != graph.end())
            for (const std::string &other : edges->second) {
                if (index.count(other) == 0) {
                    visit(other);
                    low[unit] = std::min(low[unit], low[other]);
                } else if (on_stack.count(other) != 0) {
                    low[unit] = std::min(low[unit], index[other]);
                }
            }
        if (low[unit] != index[unit])
            return;
        std::vector<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            on_stack.erase(member);
            component.push_back(member);
        } while (member != unit);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            cycles.push_back(component);
        }
    };
    for (const auto &unit : graph)
        if (index.count(unit.first) == 0)
            visit(unit.first);
    return cycles;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "include_cycles: give the source root and the folders to read\n");
        return 2;
    }
    const std::vector<std::string> folders(argv + 2, argv + argc);
    for (const std::string &folder : folders)
        if (LAYERS.count(folder) == 0) {
            std::fprintf(stderr, "include_cycles: the folder %s has no layer: give it one in LAYERS\n", folder.c_str());
            return 2;
        }
    std::vector<std::string> arrows_up;
    const unit_graph graph = read_graph(argv[1], folders, arrows_up);
    for (const std::string &arrow : arrows_up)
        std::printf("an include that no layer allows: %s\n", arrow.c_str());
    const std::vector<std::vector<std::string>> cycles = cycles_of(graph);
    for (const std::vector<std::string> &cycle : cycles) {
        std::string members;
        for (const std::string &unit : cycle)
            members += (members.empty() ? "" : ", ") + unit;
        std::printf("units that include each other: %s\n", members.c_str());
    }
    std::printf("%zu units read, %zu includes that no layer allows, %zu cycles\n", graph.size(), arrows_up.size(),
                cycles.size());
    return cycles.empty() && arrows_up.empty() ? 0 : 1;
}
