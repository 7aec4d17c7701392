/*
 * Carries one figure through begin, then write or abandon, with output.requested as the state
 * between them. Once begin has returned, the flag is true only while a begun file still waits to
 * be written or dropped. Write and abandon both clear it, so a second call of either does nothing.
 */
#include "program/figure_output.h"

#include "figures/figure_file.h"
#include "program/program_resources.h"

std::optional<failure> figure_output_begin(bool requested, const std::string &path, figure_output &output)
{
    output.requested = requested;
    if (!requested)
        return std::nullopt;
    if (std::optional<failure> refused = replacement_file_begin(path, output.file)) {
        output.requested = false;
        return figure_write_failure(path, refused->reason);
    }
    output.file.crlf_line_ends = false; // a figure's bytes go out as they are
    return std::nullopt;
}

std::optional<failure>
figure_output_write(figure_output &output,
                    const std::function<std::string(const std::string &path, std::string &bytes)> &render)
{
    if (!output.requested)
        return std::nullopt;
    // Cleared before render runs: each way out below abandons or commits the file itself, and a
    // later figure_output_abandon must not touch it again.
    output.requested = false;
    write_out_program_output();
    std::string bytes;
    std::string problem = render(output.file.target, bytes);
    // The text from render is already a whole message, so it passes unchanged, while a commit's
    // bare reason is wrapped with the path.
    if (!problem.empty()) {
        replacement_file_abandon(output.file);
        return refusal(problem);
    }
    replacement_file_write(output.file, bytes.data(), bytes.size());
    if (std::optional<failure> refused = replacement_file_commit(output.file))
        return figure_write_failure(output.file.target, refused->reason);
    return std::nullopt;
}

void figure_output_abandon(figure_output &output)
{
    if (output.requested)
        replacement_file_abandon(output.file);
    output.requested = false;
}
