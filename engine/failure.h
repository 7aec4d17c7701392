// What went wrong, as a value: what a check, a file or a command line gives
// back in place of a printed line, so that each caller (a program, the R
// package, the page) says it its own way. failure_message forms the one line
// the programs print for it:
//   a file:          "Cannot VERB NAME: REASON" ("Cannot write grid.csv: No
//                    such file or directory"), or "Cannot VERB NAME PURPOSE:
//                    REASON" ("Cannot open output.txt for writing: ...")
//   a command line:  "PROGRAM: WORDS" ("ortavin_scan: --csv needs a file name.")
//   anything else:   the words as they stand ("R2 should range from 0.5 to 1.")
// A value out of its range has two sentences: the words the dialogue has
// always said ("nmin should range from 5 to 100."), and the bounds the check
// accepts, as the command line, the R package and the page say them
// ("nmin should lie between 1 and 100."); bounds_message gives the second.
#ifndef ORTAVIN_ENGINE_FAILURE_H
#define ORTAVIN_ENGINE_FAILURE_H

#include <string>

struct failure {
    std::string words;   // what is wrong, when it is not what a file refused
    std::string program; // the program whose command line is wrong, if it is that
    std::string verb;    // what could not be done to a file ("write", "write the figure", "open")
    std::string name;    // the file
    std::string purpose; // what the file was opened for, after its name ("for writing"); often none
    std::string reason;  // why the file refused (errno's text, or the program's own)
    std::string bounds;  // a value out of its range: "NAME should lie between A and B."
};

// A failure told by its words alone.
failure refusal(const std::string &words);

// A value out of its range: the dialogue's words and the accepted bounds.
failure range_refusal(const std::string &words, const std::string &bounds);

// A command line that program cannot run: its words say what is wrong in it.
failure usage_failure(const std::string &program, const std::string &words);

// A file that could not be: what was to be done to it, its name and why not.
failure cannot(const std::string &verb, const std::string &name, const std::string &reason,
               const std::string &purpose = "");

// The line that says it, without its line end.
std::string failure_message(const failure &what);

// The line with the accepted bounds of a value out of its range; the line of
// failure_message for any other failure.
std::string bounds_message(const failure &what);

#endif
