#include "model/play_model.h"

#include "gfx/core/layout.h"
#include "model/menu_word.h"
#include "model/window_model.h"
#include "play/play_controller.h"

#include <algorithm>

namespace hv {

const Game& PlayModel::game() const { return window_.host().play().game(); }

void PlayModel::Build() {
    board_.MakeParts();
    const struct {
        const char* tip;
        const char* name;
        const char* description;
    } entries[3] = {{" ニューゲーム ", "newGameButton", "Start a new game"},
                    {" ゲームレベル変更 ", "gameLevelButton", "Change the game level"},
                    {" タイトル画面 ", "titleButton", "Back to the title screen"}};
    // Each word's hit area lies exactly where the word is painted; the word is drawn on the wall.
    for (int i = 0; i < 3; ++i)
        menuWords_[i] = window_.AddControl(MenuWordArea(entries[i].name, kGameWords[i].area(), kGameWords[i].cell.text,
                                                        entries[i].tip, entries[i].description),
                                           *this);
}

bool PlayModel::TakesKeys() const { return window_.current() != Screen::NewBest; }

void PlayModel::PointerMove(ControlId control, int, int, PointerButtons) {
    if (!TakesKeys()) return;
    if (const int i = IndexOfControl(menuWords_, control); i >= 0) HoverWord(i);
}

void PlayModel::Click(ControlId control) {
    if (!TakesKeys()) return;
    if (const int i = IndexOfControl(menuWords_, control); i >= 0) ClickWord(i);
}

void PlayModel::HoverWord(int word) { window_.Light(menuWords_[word], WindowModel::LitLook::OnWall); }

void PlayModel::ShowLit(ControlId control, bool lit) {
    const int word = IndexOfControl(menuWords_, control);
    if (word < 0) return;
    const Rect area = kGameWords[word].area();
    if (lit)
        DrawWord(window_.wall().surfaceWithin(area), window_.sheets(), kGameWords[word], Look::Hover);
    else
        window_.RepaintScreenPart(area);
}

void PlayModel::ClickWord(int word) {
    WindowModel::Host& host = window_.host();
    const int level = game().level();
    switch (word) {
        case kNewGame: host.NewGame(level); break;
        case kGameLevel:
            window_.GoTo(Screen::LevelChooser);
            host.NewGame(level);
            window_.PaintScreen();
            break;
        case kTitle:
            host.NewGame(level);  // the play screen's wall is painted once more first
            window_.GoTo(Screen::Title);
            window_.PaintScreen();
            break;
        default: break;
    }
}

bool PlayModel::FollowAnnouncement(bool announcingNewBest) {
    // The new best is announced over the play screen; the tick that ends it goes on to record entry.
    if (announcingNewBest && window_.current() == Screen::Play) {
        window_.GoTo(Screen::NewBest);
        return true;
    }
    if (!announcingNewBest && window_.current() == Screen::NewBest) {
        window_.GoTo(Screen::Play);
        return true;
    }
    return false;
}

std::vector<int> PlayModel::BoardOrder() const {
    const Game& g = game();
    std::vector<int> order(static_cast<std::size_t>(g.pieceCount()));
    for (int j = 0; j < g.pieceCount(); ++j)
        order[static_cast<std::size_t>(g.piece(j).row * g.columns() + g.piece(j).column)] = j;
    return order;
}

int PlayModel::PieceAt(int at) const {
    const std::vector<int> order = BoardOrder();
    return order[static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(order.size()) - 1))];
}

int PlayModel::FocusAtFirstArrow(int at) const {
    return game().piece(PieceAt(at)).inPlay ? at : MoveFocus(at, Key::Right);
}

int PlayModel::MoveFocus(int at, Key arrow) const {
    const std::vector<int> order = BoardOrder();
    const int n = static_cast<int>(order.size());
    const Game& g = game();
    const int cols = g.columns();
    at = std::clamp(at, 0, n - 1);
    // Right and Left go on in reading order, Down and Up in the same column, past pieces out of
    // play; where none lies that way, the focus stays.
    const int stride = arrow == Key::Right ? 1 : arrow == Key::Left ? -1 : arrow == Key::Down ? cols : -cols;
    for (int next = at + stride; next >= 0 && next < n; next += stride)
        if (g.piece(order[static_cast<std::size_t>(next)]).inPlay) return next;
    return at;
}

void PlayModel::ShowFocus(int at) { board_.ShowFocusRing(game().piece(PieceAt(at))); }

void PlayModel::PressFocus(int at) {
    const int j = PieceAt(at);
    // Only where a click could land: a piece in play that takes clicks now.
    if (board_.TakesClick(j)) {
        window_.host().play().ClickPiece(j);
        window_.host().ShowGame();
    }
}

void PlayModel::PressKey(Key key) { ClickWord(key == Key::N ? kNewGame : key == Key::L ? kGameLevel : kTitle); }

}  // namespace hv
