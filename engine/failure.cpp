/*
 * Builds failures and puts them into words. The filled fields alone tell the kinds apart: a verb
 * marks a failure about a file, a program one about a command line, and failure_message tests them
 * in that order before falling back on the bare words. A new builder must therefore leave the
 * marks of the other kinds empty.
 */
#include "engine/failure.h"

failure refusal(const std::string &words)
{
    failure what;
    what.words = words;
    return what;
}

failure range_refusal(const std::string &words, const std::string &bounds)
{
    failure what = refusal(words);
    what.bounds = bounds;
    return what;
}

failure usage_failure(const std::string &program, const std::string &words)
{
    failure what = refusal(words);
    what.program = program;
    return what;
}

failure cannot(const std::string &verb, const std::string &name, const std::string &reason,
               const std::string &purpose)
{
    failure what;
    what.verb = verb;
    what.name = name;
    what.purpose = purpose;
    what.reason = reason;
    return what;
}

std::string failure_message(const failure &what)
{
    if (!what.verb.empty())
        return "Cannot " + what.verb + " " + what.name + (what.purpose.empty() ? "" : " " + what.purpose) + ": " +
               what.reason;
    if (!what.program.empty())
        return what.program + ": " + what.words;
    return what.words;
}

std::string bounds_message(const failure &what)
{
    // Only range_refusal fills the bounds, so other failures built here read the same in both
    // messages.
    return what.bounds.empty() ? failure_message(what) : what.bounds;
}
