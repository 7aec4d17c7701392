// The module's face to JavaScript: each run takes its values as an array of
// texts, as typed, and gives back an object {status, message, report, table,
// genotypes, nextRound, figure}; the scan also calls progress(rows_done, rows_total) as it goes.
// The pilot, the planner, the caller and the matcher read the files that the page has put in pilotFolder (with FS).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "web/page_runs.h"

namespace {

page_run calculator_run(const std::vector<std::string> &values)
{
    return run_calculator_function(values);
}

page_run pilot_run(const std::vector<std::string> &arguments)
{
    return run_pilot_arguments(arguments);
}

page_run plan_run(const std::vector<std::string> &arguments)
{
    return run_plan_arguments(arguments);
}

page_run call_run(const std::vector<std::string> &arguments)
{
    return run_call_arguments(arguments);
}

page_run match_run(const std::vector<std::string> &arguments)
{
    return run_match_arguments(arguments);
}

page_run scan_run(const std::vector<std::string> &values, emscripten::val progress)
{
    return run_scan_values(values, [&progress](std::int64_t done, std::int64_t total) {
        progress(double(done), double(total));
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(ortavin_engine)
{
    emscripten::register_vector<std::string>("Texts");
    emscripten::value_object<page_run>("PageRun")
        .field("status", &page_run::status)
        .field("message", &page_run::message)
        .field("report", &page_run::report)
        .field("table", &page_run::table)
        .field("genotypes", &page_run::genotypes)
        .field("nextRound", &page_run::next_round)
        .field("figure", &page_run::figure);
    emscripten::function("runCalculator", &calculator_run);
    emscripten::function("runScan", &scan_run);
    emscripten::function("runPilot", &pilot_run);
    emscripten::function("runPlan", &plan_run);
    emscripten::function("runCall", &call_run);
    emscripten::function("runMatch", &match_run);
    emscripten::constant("pilotFolder", std::string(PILOT_FOLDER));
}
