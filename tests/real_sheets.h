#pragma once
// The game's own sheets read from assets/, for the tests that draw with them and compare
// against what the program shows.

#include "gfx/core/png_file.h"
#include "gfx/core/sheets.h"

#include <gtest/gtest.h>

#include <string>

namespace hv::test {

inline Surface LoadSheet(const SheetSize& s) {
    Surface out;
    std::string error;
    EXPECT_TRUE(ReadPng(std::string(HV_SOURCE_DIR "/assets/") + std::string(s.file), out, nullptr, &error)) << error;
    return out;
}

// Read once per test program: every test compares against the same pixels.
inline const Sheets& RealSheets() {
    static const Sheets sheets{LoadSheet(kCpicSize), LoadSheet(kBpicSize),  LoadSheet(kMsgPSize),
                               LoadSheet(kOkPSize),  LoadSheet(kTitleSize), {}};
    return sheets;
}

}  // namespace hv::test
