/*
 * Runs the six items of the title menu, areas on the wall that light up and act when pressed. An
 * item's index links its control, its place in kTitleItems and its action in Press. Pointer moves
 * lead to Hover, which asks the window for the light; the window calls back ShowLit, which does
 * the drawing.
 */
#include "model/title_model.h"

#include "gfx/core/drawing.h"
#include "gfx/core/layout.h"
#include "model/grid_step.h"
#include "model/menu_word.h"
#include "model/window_model.h"

namespace hv {

void TitleModel::Build() {
    struct Entry {
        const char* tip;
        const char* name;
        const char* description;
    };
    // The order must follow kTitleItems and the constants Press switches on, as the index alone
    // joins them.
    const Entry entries[6] = {{" ゲーム開始 ", "startItem", "Start a game"},
                              {" ベストタイム表示 ", "bestTimeItem", "Show the best times"},
                              {" 設定変更 ", "optionItem", "Change the settings"},
                              {" ヘルプ表示 ", "helpItem", "Show the help"},
                              {" バージョン情報 ", "aboutItem", "Show the version information"},
                              {" 終了 ", "exitItem", "Quit the game"}};
    // Each hit area covers the item's piece and word.
    for (int i = 0; i < 6; ++i)
        items_[i] = window_.AddControl(MenuWordArea(entries[i].name, kTitleItems[i].hit(), kTitleItems[i].text,
                                                    entries[i].tip, entries[i].description),
                                       *this);
}

void TitleModel::Paint() { window_.PaintScreen(); }

void TitleModel::PointerMove(ControlId control, int, int, PointerButtons) {
    if (const int i = IndexOfControl(items_, control); i >= 0) Hover(i);
}

void TitleModel::Click(ControlId control) {
    if (const int i = IndexOfControl(items_, control); i >= 0) Press(i);
}

void TitleModel::Hover(int item) {
    if (window_.LitShown(items_[item])) return;
    // Comes before lighting, because applying repaints the wall and would wipe the lit word.
    // lastLit_ outlives the light, so coming back to the same item skips this step.
    if (lastLit_ != item) window_.host().ApplySettings();
    lastLit_ = item;
    window_.Light(items_[item], WindowModel::LitLook::OnWall);
}

void TitleModel::ShowLit(ControlId control, bool lit) {
    const int i = IndexOfControl(items_, control);
    if (i < 0) return;
    const Rect& w = kTitleItems[i].word;
    if (lit)
        TitleHover(window_.wall().surfaceWithin(w), window_.sheets().titleArt, w.x, w.y, w.w, w.h);
    else
        window_.RepaintScreenPart(w);
}

void TitleModel::Press(int item) {
    using Kind = PlatformRequest::Kind;
    switch (item) {
        case kStart:
            window_.GoTo(Screen::Play);
            // The settings screen only stores a picked level; this call puts it in force as play
            // opens.
            window_.host().ApplySettings();
            break;
        case kBestTime: window_.GoTo(Screen::BestTime); break;
        case kOption: window_.GoTo(Screen::Settings); break;
        case kHelp: window_.Request({Kind::OpenHelp}); break;
        case kAbout: window_.Request({Kind::OpenAbout}); break;
        case kExit: window_.Request({Kind::End}); break;
        default: break;
    }
}

int TitleModel::MoveFocus(int at, Key arrow) const {
    // The items run down each column (0..2 left, 3..5 right); the grid runs across.
    const int across = StepOnGrid(at % 3 * 2 + at / 3, arrow, 3, 2);
    // Turns the grid cell back into an item: item 4 went in as cell 1 * 2 + 1 = 3, and cell 3
    // gives 1 * 3 + 1 = 4.
    return across % 2 * 3 + across / 2;
}

}  // namespace hv
