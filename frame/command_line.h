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

}  // namespace hv
