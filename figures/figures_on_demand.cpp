// The figure writers of a program that loads the drawing module
// (figure_module.h) at its first figure rather than linking PLplot, whose
// libraries would add to every start. The module lies at ORTAVIN_FIGURE_MODULE
// from the folder of the program's own file, which is found as the dynamic
// linker finds $ORIGIN, through /proc/self/exe. (A run path would not do: a
// dlopen intercepted by a sanitizer runtime comes from that runtime and does not
// follow the program's run path.)
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

#include "figures/figure_file.h"
#include "figures/figure_module.h"

namespace {

// The module's path; empty, with why in reason, when the program's file is unknown.
std::string module_path(std::string &reason)
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        reason = "cannot find the program's own folder: " + error.message();
        return "";
    }
    return (program.parent_path() / ORTAVIN_FIGURE_MODULE).string();
}

// The module's writers, loaded at the first call and kept, as the module is,
// until the program ends: a cache of the one module, keyed by nothing. When
// the module cannot be loaded, nullptr, and why in reason.
const figure_writers *loaded_writers(std::string &reason)
{
    static std::string failure;
    static const figure_writers *const writers = []() -> const figure_writers * {
        std::string path = module_path(failure);
        if (path.empty())
            return nullptr;
        void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        void *table = module == nullptr ? nullptr : dlsym(module, FIGURE_WRITERS_NAME);
        if (table == nullptr) {
            const char *why = dlerror();
            failure = why != nullptr ? why : path + " holds no figure writers";
        }
        return static_cast<const figure_writers *>(table);
    }();
    reason = failure;
    return writers;
}

// Draws with the module's drawer that member picks, or says why it cannot.
template <typename figure_type>
std::string render_with_module(std::string (*figure_writers::*member)(const std::string &, const figure_type &,
                                                                       std::string &),
                               const std::string &path, const figure_type &figure, std::string &bytes)
{
    std::string reason;
    const figure_writers *writers = loaded_writers(reason);
    if (writers == nullptr)
        return figure_failure(path, "the drawing cannot be loaded: " + reason);
    return (writers->*member)(path, figure, bytes);
}

} // namespace

std::string render_scan_figure(const std::string &path, const scan_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::scan, path, figure, bytes);
}

std::string render_threshold_figure(const std::string &path, const threshold_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::threshold, path, figure, bytes);
}

std::string render_approach_figure(const std::string &path, const approach_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::approach, path, figure, bytes);
}

std::string render_pilot_figure(const std::string &path, const pilot_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::pilot, path, figure, bytes);
}

std::string render_multiple_step_figure(const std::string &path, const multiple_step_figure_data &figure,
                                        std::string &bytes)
{
    return render_with_module(&figure_writers::multiple_step, path, figure, bytes);
}

std::string render_plan_figure(const std::string &path, const plan_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::plan, path, figure, bytes);
}

std::string render_match_figure(const std::string &path, const match_figure_data &figure, std::string &bytes)
{
    return render_with_module(&figure_writers::match, path, figure, bytes);
}
