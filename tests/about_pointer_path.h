#pragma once
// The about window's looks along one walk of the pointer, shared by its model test and its
// widget test: the same walk must give the same looks at both depths.

#include "gfx/core/surface.h"

#include <ostream>
#include <utility>

namespace hv::test {

inline constexpr Colour kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0x808080, kSilver = 0xC0C0C0,
                        kLightGrey = 0xE0E0E0, kRed = 0x0000FF;

// What the two active controls show: the homepage line's text, OK's text, outline and fill.
struct Looks {
    Colour homepage, okText, okOutline, okFill;
    bool operator==(const Looks&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Looks& l) {
    return os << std::hex << "{homepage " << l.homepage << ", OK text " << l.okText << ", outline " << l.okOutline
              << ", fill " << l.okFill << "}";
}
inline constexpr Looks kNormal{kBlack, kGrey, kWhite, kLightGrey};

// Places in the window's pixels.
inline constexpr std::pair<int, int> kOnHomepage{60, 133}, kOnOk{244, 172}, kOwnArea{240, 60},  // on windowBorder only
    kOnPanel{258, 144},      // the address panel, below both lines
    kOkFrameOnly{227, 163},  // inside okButton but outside the OK text
    kOutsideWindow{400, 320};

struct PointerStep {
    const char* what;
    std::pair<int, int> to;
    Looks expected;
};
// From the normal looks: the homepage line lights and stays lit over everything but the window's
// own area, the address panel and OK's frame; OK lights only over its text.
inline constexpr Looks kLinkLit{kRed, kGrey, kWhite, kLightGrey};
inline constexpr PointerStep kPointerPath[] = {
    {"over the homepage line", kOnHomepage, kLinkLit},
    {"over the window's own area", kOwnArea, kNormal},
    {"over the homepage line again", kOnHomepage, kLinkLit},
    {"over the address panel", kOnPanel, kNormal},
    {"over the homepage line again", kOnHomepage, kLinkLit},
    {"over the contact line", {40, 117}, kLinkLit},
    {"over the program's name", {80, 45}, kLinkLit},
    {"over the picture", {40, 48}, kLinkLit},
    {"over the version", {70, 70}, kLinkLit},
    {"over the copyright line", {70, 86}, kLinkLit},
    {"over the caption band", {140, 7}, kLinkLit},
    {"over OK", kOnOk, {kRed, kGrey, kSilver, kLightGrey}},
    {"over the OK button's frame outside the text", kOkFrameOnly, kNormal},
    {"over OK again", kOnOk, {kBlack, kGrey, kSilver, kLightGrey}},
    {"over the window's own area", kOwnArea, kNormal},
};

}  // namespace hv::test
