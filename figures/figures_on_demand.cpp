// The figure writers of a program that loads the drawing module
// (figure_module.h) at its first figure rather than linking PLplot, whose
// libraries would add to every start. The module is looked up by name along
// the program's run path, which names the folder it was built or installed in.
#include <dlfcn.h>

#include "figures/figure_file.h"
#include "figures/figure_module.h"

namespace {

// The module's writers, loaded at the first call and kept, as the module is,
// until the program ends: a cache of the one module, keyed by nothing. When
// the module cannot be loaded, nullptr, and why in reason.
const figure_writers *loaded_writers(std::string &reason)
{
    static std::string failure;
    static const figure_writers *const writers = [] {
        void *module = dlopen(ORTAVIN_FIGURE_MODULE, RTLD_NOW | RTLD_LOCAL);
        void *table = module == nullptr ? nullptr : dlsym(module, FIGURE_WRITERS_NAME);
        if (table == nullptr)
            failure = dlerror();
        return static_cast<const figure_writers *>(table);
    }();
    reason = failure;
    return writers;
}

// Draws with the module's writer that member picks, or says why it cannot.
template <typename figure_type>
std::string write_with_module(std::string (*figure_writers::*member)(const std::string &, const figure_type &),
                              const std::string &path, const figure_type &figure)
{
    std::string reason;
    const figure_writers *writers = loaded_writers(reason);
    if (writers == nullptr)
        return figure_failure(path, "the drawing cannot be loaded: " + reason);
    return (writers->*member)(path, figure);
}

} // namespace

std::string write_scan_figure(const std::string &path, const scan_figure_data &figure)
{
    return write_with_module(&figure_writers::scan, path, figure);
}

std::string write_threshold_figure(const std::string &path, const threshold_figure_data &figure)
{
    return write_with_module(&figure_writers::threshold, path, figure);
}

std::string write_approach_figure(const std::string &path, const approach_figure_data &figure)
{
    return write_with_module(&figure_writers::approach, path, figure);
}

std::string write_pilot_figure(const std::string &path, const pilot_figure_data &figure)
{
    return write_with_module(&figure_writers::pilot, path, figure);
}
