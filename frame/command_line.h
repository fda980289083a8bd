#pragma once
// The command line: the game takes no arguments, and answers --help and --version without
// opening a window.

#include <string>

namespace hv {

struct CommandLine {
    enum class Request { kPlay, kHelp, kVersion, kWrong };
    Request request = Request::kPlay;
    std::string wrong;  // for kWrong: the one line that says what was not understood
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

// The usage text, several lines, each closed by a line break.
std::string Usage();

// Writes the answer to --help or --version on standard output: the exit status, 0, or 1 after a
// line on standard error when it could not be written (a full disk, a closed output).
int PrintAnswer(const std::string& text);

}  // namespace hv
