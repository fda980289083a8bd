#pragma once
// The five picture sheets and the program picture: their files and fixed sizes.

#include "gfx/core/run_picture.h"
#include "gfx/core/surface.h"

#include <string_view>

namespace hv {

struct SheetSize {
    std::string_view file;
    int width;
    int height;
};

inline constexpr SheetSize kCpicSize{"cpic.png", 600, 48};
inline constexpr SheetSize kBpicSize{"bpic.png", 64, 16};
inline constexpr SheetSize kMsgPSize{"MsgP.png", 201, 39};
inline constexpr SheetSize kOkPSize{"OkP.png", 26, 45};
inline constexpr SheetSize kTitleSize{"Title.png", 414, 546};
inline constexpr SheetSize kIconSize{"icon.png", 32, 32};
// The caption bar's texts in each look they take: the title across the top, then the four
// buttons in a row for each of their three looks (normal, lit, pressed).
inline constexpr SheetSize kCaptionSheetSize{"caption.png", 427, 63};

// The hidden sheets of the main window, loaded once and only ever read: the pieces' frames,
// masks and faces (cpic.png), the wall's tiles (bpic.png), the painted words (MsgP.png), the OK
// word (OkP.png), the title artwork (Title.png), kept as runs: it is most of the sheets' pixels,
// and the caption's texts (caption.png).
struct Sheets {
    Surface pieces;
    Surface wallTiles;
    Surface words;
    Surface okWord;
    RunPicture titleArt;
    Surface captionTexts;
};

}  // namespace hv
