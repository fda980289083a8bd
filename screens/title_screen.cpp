/*
 * Lays six textless labels over the words of the title picture as hit areas, and lights a word by
 * drawing on the wall itself. Hover and Click take the item's number, which also indexes
 * kTitleItems. The wall is repainted to remove a highlight, and lastLit_ and litAt_ together tell
 * whether the present one still stands.
 */
#include "screens/title_screen.h"

#include "gfx/core/drawing.h"
#include "gfx/core/layout.h"
#include "play/play_controller.h"

namespace hv {

TitleScreen::TitleScreen(ScreenHost& host, Opens opens) : ScreenView(host), opens_(std::move(opens)) {}

void TitleScreen::MakeControls() {
    struct Entry {
        const char* tip;
        const char* name;
        const char* description;
    };
    // Must keep the order of kTitleItems, which gives each label its place and spoken name, and of
    // the numbers that Click switches on.
    const Entry entries[6] = {{" ゲーム開始 ", "startItem", "Start a game"},
                              {" ベストタイム表示 ", "bestTimeItem", "Show the best times"},
                              {" 設定変更 ", "optionItem", "Change the settings"},
                              {" ヘルプ表示 ", "helpItem", "Show the help"},
                              {" バージョン情報 ", "aboutItem", "Show the version information"},
                              {" 終了 ", "exitItem", "Quit the game"}};
    const QFont font = GothicFont(9.75, true);
    for (int i = 0; i < 6; ++i) {
        const TitleItem& t = kTitleItems[i];
        const Rect hit = t.hit();
        Label* l = MakeLabel(host().wall().box(), i, hit.x, hit.y, hit.w, hit.h, {}, 0, font,
                             QString::fromUtf8(entries[i].tip));
        l->setObjectName(QString::fromLatin1(entries[i].name));
        l->setRole(QAccessible::Button);
        l->setSpokenName(QString::fromLatin1(t.text));
        l->setSpokenDescription(QString::fromLatin1(entries[i].description));
        QObject::connect(l, &Control::mouseMove, l, [this](int k) { Hover(k); });
        QObject::connect(l, &Control::clicked, l, [this](int k) { Click(k); });
        items_[i] = l;
    }
}

std::vector<QWidget*> TitleScreen::Controls() const { return {items_.begin(), items_.end()}; }

void TitleScreen::PointerOnWall() {
    host().PaintScreen();
    host().wall().Refresh();
}

void TitleScreen::Hover(int item) {
    // The pointer moving on over the lit item changes nothing, unless something drew on the wall.
    if (lastLit_ == item && litAt_ == host().wall().drawings()) return;
    // Moving to another item repaints the wall, which wipes the former highlight, but also starts
    // a fresh game and saves. If only the wall's drawings changed, the word is lit again without
    // that.
    if (lastLit_ != item) host().ApplySettings();
    lastLit_ = item;
    const Rect& w = kTitleItems[item].word;
    TitleHover(host().wall().surfaceWithin(w), host().sheets().titleArt, w.x, w.y, w.w, w.h);
    host().wall().Refresh();
    // Read after this highlight's own drawing, so that only later drawings make the value differ.
    litAt_ = host().wall().drawings();
}

void TitleScreen::Click(int item) {
    switch (item) {
        case kStart:
            // The board's screen is made current first, so that ApplySettings paints the wall for
            // it.
            host().ShowScreen(Screen::Play);
            host().ApplySettings();
            break;
        case kBestTime: opens_.bestTimes(); break;
        case kOption: opens_.settings(); break;
        case kHelp: host().OpenHelp(); break;
        case kAbout: host().OpenAbout(); break;
        case kExit: host().EndProgram(); break;
        default: break;
    }
}

int TitleScreen::MoveFocus(int at, int arrowKey) const {
    // The items run down each column (0..2 left, 3..5 right); the grid runs across.
    const int across = StepOnGrid(at % 3 * 2 + at / 3, arrowKey, 3, 2);
    // Turns the place back from rows to columns. Left from 4 (right column, middle) is 3 on the
    // grid, moves to 2 and returns as 1. Down from 2 stays at 2 rather than running on into the
    // right column.
    return across % 2 * 3 + across / 2;
}

}  // namespace hv
