/*
 * Sorts the program's arguments into one request, and supplies the usage text and the checked
 * write to standard output for answering it.
 */
#include "frame/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace hv {

CommandLine ReadCommandLine(int argc, const char* const* argv) {
    // Each path through the body returns, so the first argument alone decides: "--help --bogus"
    // still gives kHelp.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return {CommandLine::Request::kHelp, {}};
        if (arg == "--version") return {CommandLine::Request::kVersion, {}};
        // A lone "-" or an empty argument falls through to the line below.
        if (arg.size() > 1 && arg[0] == '-')
            return {CommandLine::Request::kWrong, "unknown option '" + std::string(arg) + "'"};
        return {CommandLine::Request::kWrong, "unexpected argument '" + std::string(arg) + "'"};
    }
    return {};
}

std::string Usage() {
    return "Usage: halvora [--help | --version]\n"
           "A memory game: turn the donuts over two at a time and find the pairs.\n"
           "  -h, --help    show this text and exit\n"
           "      --version show the version and exit\n"
           "Started again while it runs, the game brings its window forward.\n";
}

int PrintAnswer(const std::string& text) {
    errno = 0;
    // fputs may only fill the buffer; a full disk can show first at the flush.
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (written) return 0;
    // Kept before fprintf can change errno; 0 means no cause was given.
    const int err = errno;
    std::fprintf(stderr, "halvora: cannot write to standard output: %s\n", err ? std::strerror(err) : "write failed");
    return 1;
}

}  // namespace hv
