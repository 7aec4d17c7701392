// The held output: every byte arrives in order, and whole lines reach the file
// within the delay while the program computes without writing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "files/line_output.h"

namespace {

// The path must be declared before the descriptor: members are initialized in that order, and
// mkstemp replaces the X's in the path in place.
struct temporary_file {
    std::string path = "/tmp/ortavin-line-output-XXXXXX";
    int descriptor = mkstemp(path.data());
    ~temporary_file()
    {
        close(descriptor);
        unlink(path.c_str());
    }
    // Reads through a stream of its own, so it sees only what has reached the file and leaves the
    // descriptor's position alone.
    std::string content() const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

void add(line_output &out, const std::string &text)
{
    line_output_add(out, text.data(), text.size());
}

// The pieces grow from 1 to 97 bytes and then start at 1 again, so the cuts fall within lines as
// well as at their ends.
TEST(LineOutput, EveryByteArrivesInOrder)
{
    std::string rows;
    for (int row = 0; row < 20000; row++)
        rows += std::to_string(row) + "\t0.12345\t0.67890\n";
    // Ten bytes over the limit each: a single line longer than a pipe piece, and a run without a
    // line end longer than the whole buffer.
    const std::string long_line = std::string(LINE_OUTPUT_PIPE_PIECE + 10, 'p') + "\n";
    const std::string longer_than_the_buffer = std::string(LINE_OUTPUT_CAPACITY + 10, 'b');
    // The last two texts end without a newline, so the final write has to bring out an unfinished
    // line too.
    const std::string texts[] = {rows, "part " + long_line + "tail", longer_than_the_buffer + "\nrest"};
    for (const std::string &text : texts) {
        temporary_file file;
        static line_output out;
        // The object is static and serves all three texts, so it is set back to its initial state
        // before each start.
        out = line_output{};
        line_output_start(out, file.descriptor, false);
        // In pieces of every size up to 97 bytes, cut anywhere.
        for (std::size_t at = 0, size = 1; at < text.size(); at += size, size = size % 97 + 1)
            add(out, text.substr(at, size));
        // Needed before the comparison, since bytes may still be held until then.
        line_output_write_all(out);
        EXPECT_EQ(out.failure, 0);
        EXPECT_EQ(file.content(), text) << text.size() << " bytes";
    }
}

// Computes, writing nothing, for milliseconds.
void compute_for(long milliseconds)
{
    // The steady clock is not moved by changes of the system time, so the wait keeps its length.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // volatile keeps the additions from being optimized away.
    volatile double sum = 0;
    while (std::chrono::steady_clock::now() < until)
        sum = sum + 1;
}

// No call to the output is made during the waits, so whatever appears in the file then was written
// without the program's help.
TEST(LineOutput, BackgroundOutputGetsItsWholeLinesWhileTheProgramComputes)
{
    temporary_file file;
    static line_output out;
    line_output_start(out, file.descriptor, false);
    line_output_keep_in_background(out);
    // Only the first line is whole; "second " must stay held until its newline arrives with the
    // next piece.
    add(out, "first row\nsecond ");
    // Four times the delay leaves room for a slow machine.
    compute_for(4 * LINE_OUTPUT_DELAY_MILLISECONDS);
    EXPECT_EQ(file.content(), "first row\n");
    add(out, "row\nthird");
    compute_for(4 * LINE_OUTPUT_DELAY_MILLISECONDS);
    EXPECT_EQ(file.content(), "first row\nsecond row\n");
    // Writes the held "third" as well, although no newline ever followed it.
    line_output_write_all(out);
    EXPECT_EQ(file.content(), "first row\nsecond row\nthird");
}

} // namespace
