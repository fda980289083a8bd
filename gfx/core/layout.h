#pragma once
// Every painted word and rectangle of the window's layout, written once: where a word's cells lie
// in its sheet, where it is painted on the wall and the hit area over it. The painter, the hover
// looks, the hit areas, the pointer-leave ladder, the sheet generator and the tests read them here.

#include "gfx/core/surface.h"

namespace hv {

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};

// A word of the word sheet MsgP or of the OK sheet OkP. Its three cells lie one under another:
// the hover look at row 0, the mask at row h and the normal look at row 2h.
struct WordCell {
    const char* text;  // what the word says, for the sheet generator and screen readers
    bool okSheet;      // OkP rather than MsgP
    int sheetX, w, h;
};

// A word painted on the wall at (x, y); its hit area is exactly the word.
struct PaintedWord {
    WordCell cell;
    int x, y;
    constexpr Rect area() const { return {x, y, cell.w, cell.h}; }
};

inline constexpr WordCell kNewGameCell{"New Game", false, 0, 64, 13};
inline constexpr WordCell kTitleCell{"Title", false, 64, 32, 13};
inline constexpr WordCell kGameLevelCell{"Game Level", false, 96, 69, 13};
inline constexpr WordCell kClearCell{"Clear", false, 165, 36, 13};
inline constexpr WordCell kOkCell{"OK", true, 0, 26, 15};

// The in-game menu: New Game, Game Level, Title.
inline constexpr PaintedWord kGameWords[3] = {
    {kNewGameCell, 335, 168}, {kGameLevelCell, 333, 198}, {kTitleCell, 350, 228}};
// The best-time screen's Clear and Title, and record entry's OK.
inline constexpr PaintedWord kClearWord{kClearCell, 120, 234};
inline constexpr PaintedWord kTableTitleWord{kTitleCell, 294, 234};
inline constexpr PaintedWord kOkWord{kOkCell, 194, 234};
// The settings screen's way back: a picture box of its own holding the Title word, centred on the wall.
inline constexpr Rect kSettingsBackButton{191, 234, 32, 13};

// The title menu's six items: each item's word in the title artwork's upper half (its hover look
// is copied from the lower half), and the piece drawn beside it, where the item's hit area begins.
inline constexpr int kTitleHitHeight = 25;
struct TitleItem {
    const char* text;
    Rect word;
    int x, y;        // the piece on the wall, and the hit area's top left
    int picX, picY;  // the piece's face in the pieces sheet
    int hitWidth;    // from the piece over the word
    constexpr Rect hit() const { return {x, y, hitWidth, kTitleHitHeight}; }
};
inline constexpr TitleItem kTitleItems[6] = {
    {"Start", {97, 111, 50, 19}, 68, 108, 0, 0, 81},
    {"Best Time", {97, 148, 91, 19}, 68, 146, 0, 24, 137},
    {"Option", {97, 186, 62, 24}, 68, 184, 96, 24, 97},
    {"Help", {254, 111, 46, 24}, 224, 108, 48, 24, 81},
    {"About HLV", {252, 148, 104, 19}, 224, 146, 144, 24, 145},
    {"Exit", {254, 186, 43, 19}, 224, 184, 216, 24, 81},
};

// Headings taken from the title artwork's words: "Best Time" over the table, "Option" over the
// settings lists.
inline constexpr Rect kBestTimeHeading = kTitleItems[1].word;
inline constexpr Rect kSettingsHeading = kTitleItems[2].word;
inline constexpr int kBestTimeHeadingX = 162;
inline constexpr int kSettingsHeadingX = 176;
inline constexpr int kHeadingY = 24;

// Where the time panel and the best-time table lie on the wall.
inline constexpr int kTimePanelLeft = 320;
inline constexpr int kTimePanelTop = 24;
inline constexpr int kTableLeft = 72;
inline constexpr int kTableTop = 72;

// The window and the frame that every screen shares, in the window's pixels.
inline constexpr int kWindowWidth = 417, kWindowHeight = 299;
inline constexpr Rect kCaptionBar{0, 0, 417, 25};
inline constexpr Rect kCaptionTitle{-8, 5, 427, 15};  // centred over the whole bar
inline constexpr Rect kWindowBorder{0, 0, 417, 298};
inline constexpr Rect kCaptionIcon{8, 4, 16, 16};
// The caption buttons, left to right: " !", "?", "_", "×".
inline constexpr int kCaptionButtonY = 4, kCaptionButtonSize = 16;
inline constexpr int kAboutButtonX = 332, kHelpButtonX = 354, kMinimiseButtonX = 376, kCloseButtonX = 398;
inline constexpr Rect kWall{1, 24, 414, 272};
inline constexpr Rect kBoard{16, 40, 305, 241};
inline constexpr int kPieceSize = 32;  // a piece's hit area on the board
// The new-best messages over the board, in its pixels.
inline constexpr Rect kNewBestMessage{56, 96, 191, 33};
inline constexpr Rect kCongratulationsMessage{56, 128, 195, 19};

// The time panel, in its own pixels: each caption over its number.
inline constexpr Rect kTimePanel{kTimePanelLeft, kTimePanelTop, 89, 121};
inline constexpr Rect kClockCaption{0, 0, 94, 16};
inline constexpr Rect kClockNumber{16, 24, 57, 22};
inline constexpr Rect kBestTimeCaption{0, 64, 94, 16};
inline constexpr Rect kBestTimeNumber{16, 88, 57, 22};

// The level chooser beside the board: the levels one under another, the marker left of the
// stored one; entries and marker take the size of their text.
inline constexpr int kChooserEntryX = 348, kChooserMarkerX = 336, kChooserFirstRowY = 24, kChooserRowStep = 24;

// The settings screen's two lists, each in a dotted frame under its heading; entries and
// markers take the size of their text, as does the colours' heading.
inline constexpr Rect kColourListFrame{40, 64, 169, 153};
inline constexpr Rect kLevelListFrame{240, 64, 137, 153};
inline constexpr int kColourListHeadingX = 56, kListHeadingY = 80;
inline constexpr Rect kLevelListHeading{240, 80, 137, 16};  // centred over its list
inline constexpr int kColourEntryX = 104, kColourMarkerX = 88, kLevelEntryX = 288, kLevelMarkerX = 272;
inline constexpr int kListFirstRowY = 112, kListRowStep = 24;

// The best-time table on the wall, in its own pixels: a row per level, the level's name, its
// time and its holder; the name box covers the holder of the row just played.
inline constexpr Rect kBestTimeTable{kTableLeft, kTableTop, 305, 145};
inline constexpr int kTableRowStep = 40;
inline constexpr Rect kRowTime{112, 0, 41, 16};
inline constexpr Rect kRowHolder{192, 0, 105, 16};
inline constexpr Rect kNameBox{192, 0, 105, 19};

// Text colours of the lists and their markers, and the look of an item under the pointer.
inline constexpr Colour kHoverColour = 0x000000;
inline constexpr Colour kGreenItems = 0xC0FFC0;   // the level chooser, the colour list
inline constexpr Colour kYellowItems = 0xFFFFC0;  // the settings screen's level list

// The board's colour for each colour number, what erasing a piece leaves.
inline constexpr Colour kBoardColours[4] = {0x8D86E6, 0xF7B399, 0x58D2F5, 0xC0C0C0};
// What the wall's picture boxes hold until the wall is first painted: the pink wall's darker tile.
inline constexpr Colour kWallStartColour = 0x6C31CE;

}  // namespace hv
