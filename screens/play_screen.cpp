/*
 * Turns pointer and key input on the board and on three words painted on the wall into calls on
 * the host. The words are drawn on the wall's surface, and the labels over them carry no text and
 * serve as hit areas. Keys end in the same ClickWord and ClickPiece as the pointer. The keyboard
 * focus is a place in reading order, turned into a piece number through an order rebuilt from the
 * current game on each call, so a new deal leaves nothing stale here.
 */
#include "screens/play_screen.h"

#include "gfx/core/layout.h"
#include "play/play_controller.h"

#include <algorithm>

namespace hv {

PlayScreen::PlayScreen(ScreenHost& host, BoardView& board)
    : ScreenView(host),
      board_(board),
      timePanel_(host.wall().timePanel()) {
    board_.setPieceClicked([this](int j) { ClickPiece(j); });
    // The name is worked out when asked for, so it describes the game as it stands then.
    board_.setPieceNamer(
        [this](int j) { return QString::fromStdString(PlayWords::PieceName(this->host().game(), j)); });
}

void PlayScreen::MakeControls() {
    board_.MakeParts();
    // The order must match MenuWord, because the same index picks the entry, the painted word in
    // kGameWords and the case in ClickWord.
    const struct {
        const char* tip;
        const char* name;
        const char* description;
    } entries[3] = {{" ニューゲーム ", "newGameButton", "Start a new game"},
                    {" ゲームレベル変更 ", "gameLevelButton", "Change the game level"},
                    {" タイトル画面 ", "titleButton", "Back to the title screen"}};
    // Each word's hit area lies exactly where the word is painted.
    const QFont font = GothicFont(9.75, true);
    for (int i = 0; i < 3; ++i) {
        const Rect r = kGameWords[i].area();
        Label* l =
            MakeLabel(host().wall().box(), i, r.x, r.y, r.w, r.h, {}, 0, font, QString::fromUtf8(entries[i].tip));
        l->setObjectName(QString::fromLatin1(entries[i].name));
        l->setRole(QAccessible::Button);
        l->setSpokenName(QString::fromLatin1(kGameWords[i].cell.text));
        l->setSpokenDescription(QString::fromLatin1(entries[i].description));
        QObject::connect(l, &Control::mouseMove, l, [this](int k) { HoverWord(k); });
        QObject::connect(l, &Control::clicked, l, [this](int k) { ClickWord(k); });
        menuWords_[i] = l;
    }
}

// The menu words are null until MakeControls has run.
std::vector<QWidget*> PlayScreen::Controls() const {
    return {board_.box(), timePanel_, menuWords_[0], menuWords_[1], menuWords_[2]};
}

void PlayScreen::PointerOnWall() {
    host().PaintScreen();
    host().wall().Refresh();
}

void PlayScreen::HoverWord(int word) {
    // The pointer moving on over the lit word changes nothing, unless something drew on the wall.
    if (litWord_ == word && litAt_ == host().wall().drawings()) return;
    DrawWord(host().wall().surfaceWithin(kGameWords[word].area()), host().sheets(), kGameWords[word], Look::Hover);
    host().wall().Refresh();
    litWord_ = word;
    // Read after the drawing above, so that this method's own drawing does not count as someone
    // else's on the next move.
    litAt_ = host().wall().drawings();
}

void PlayScreen::ClickWord(int word) {
    const int level = host().game().level();
    switch (word) {
        case kNewGame: host().NewGame(level); break;
        case kGameLevel:
            // The chooser becomes current before NewGame, which repaints the wall of whichever
            // screen is current.
            host().ShowScreen(Screen::LevelChooser);
            host().NewGame(level);
            host().PaintScreen();
            break;
        case kTitle:
            host().NewGame(level);  // the play screen's wall is painted once more first
            host().ShowScreen(Screen::Title);
            host().PaintScreen();
            // PaintScreen shows the wall at once only for screens that ask for it, so the title is
            // refreshed here.
            host().wall().Refresh();
            break;
        default: break;
    }
}

void PlayScreen::ClickPiece(int j) {
    host().play().ClickPiece(j);
    host().ShowGame();
}

// Inverts the pieces' positions: with 10 columns, a piece at row 2, column 3 is stored at index
// 23. The pieces must fill the grid exactly, one to a place, or an index would fall outside the
// vector.
std::vector<int> PlayScreen::BoardOrder() const {
    const Game& game = host().game();
    std::vector<int> order(game.pieceCount());
    for (int j = 0; j < game.pieceCount(); ++j) order[game.piece(j).row * game.columns() + game.piece(j).column] = j;
    return order;
}

// A place beyond the board is pulled to its nearest end, so place 50 among 40 pieces means 39. The
// game must have at least one piece.
int PlayScreen::PieceAt(int at) const {
    const std::vector<int> order = BoardOrder();
    return order[std::clamp(at, 0, static_cast<int>(order.size()) - 1)];
}

int PlayScreen::FocusAtFirstArrow(int at) const {
    const Game& game = host().game();
    return game.piece(PieceAt(at)).inPlay ? at : MoveFocus(at, Qt::Key_Right);
}

int PlayScreen::MoveFocus(int at, int arrowKey) const {
    const std::vector<int> order = BoardOrder();
    const int n = static_cast<int>(order.size());
    const Game& game = host().game();
    const int cols = game.columns();
    at = std::clamp(at, 0, n - 1);
    // Right and Left go on in reading order, Down and Up in the same column, past pieces out of
    // play; where none lies that way, the focus stays.
    const int stride = arrowKey == Qt::Key_Right  ? 1
                       : arrowKey == Qt::Key_Left ? -1
                       : arrowKey == Qt::Key_Down ? cols
                                                  : -cols;
    // With 10 columns, Down from 23 tries 33, 43 and so on until a piece in play turns up or the
    // board ends. Right from 9 goes on to 10, the start of the next row.
    for (int next = at + stride; next >= 0 && next < n; next += stride)
        if (game.piece(order[next]).inPlay) return next;
    return at;
}

void PlayScreen::ShowFocus(int at) { board_.ShowFocusRing(host().game().piece(PieceAt(at))); }

void PlayScreen::PressFocus(int at) {
    const int j = PieceAt(at);
    // Only where a click could land: a piece in play that takes clicks now.
    if (board_.TakesClick(j)) ClickPiece(j);
}

bool PlayScreen::HasKey(int key) const { return key == Qt::Key_N || key == Qt::Key_L || key == Qt::Key_T; }

// Anything but N and L counts as Title, so HasKey has to accept the key first.
void PlayScreen::PressKey(int key) { ClickWord(key == Qt::Key_N ? kNewGame : key == Qt::Key_L ? kGameLevel : kTitle); }

}  // namespace hv
