// What the main window repaints after a handler: a tick of the turning animation only the cells
// it drew, a deal the whole board, and a control whose look did not change nothing at all.
#include "tests/shell_window.h"

#include <QPaintEvent>

#include <functional>
#include <set>
#include <utility>

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Gathers, in the window's pixels, where the window and its controls are painted.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }

    // Lets the pending repaints happen and returns where they painted.
    QRegion Flush() {
        painted_ = {};
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return painted_;
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Paint && w && (w == window_ || window_->isAncestorOf(w)))
            painted_ += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(window_, QPoint(0, 0)));
        return false;
    }

private:
    QWidget* window_;
    QRegion painted_;
};

class RepaintTest : public WindowTest {
protected:
    void StartPlay() {
        Start();
        Click("startItem");  // Start: the play screen with a fresh Easy game
        log = std::make_unique<PaintLog>(window.get());
        log->Flush();
    }
    // Piece j's 24 x 24 cell in the window's pixels.
    QRect CellOf(int j) const {
        const Piece& piece = window->game().piece(j);
        return QRect(Named("board")->pos() + QPoint(piece.x + 4, piece.y + 4), QSize(24, 24));
    }
    void Ticks(int n) {
        for (int tick = 0; tick < n; ++tick) Tick("turnTimer");
    }
    std::unique_ptr<PaintLog> log;
};

TEST_F(RepaintTest, ATickRepaintsOnlyTheCellsItDrew) {
    StartPlay();
    const Game& game = window->game();
    const int p = 0;
    int q = 1;
    while (game.KindOf(q) == game.KindOf(p)) ++q;  // a wrong pair, to see the closing ticks
    ClickPiece(p);
    Ticks(10);
    log->Flush();
    // The click disables every piece: bare hit areas, whose look does not change.
    ClickPiece(q);
    EXPECT_TRUE(log->Flush().isEmpty());
    const auto* turnTimer = Named<QTimer>("turnTimer");
    ASSERT_TRUE(turnTimer->isActive());
    for (int tick = 0; turnTimer->isActive(); ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        const TurnPhase phase = game.phase();
        const bool closing = phase == TurnPhase::WrongPairHeld || phase == TurnPhase::Closing;
        Tick("turnTimer");
        const QRegion painted = log->Flush();
        const QRegion cells = closing ? QRegion(CellOf(p)) + CellOf(q) : QRegion(CellOf(q));
        EXPECT_TRUE((painted - cells).isEmpty()) << "painted beyond the cells: " << (painted - cells).boundingRect().x()
                                                 << "," << (painted - cells).boundingRect().y();
        ASSERT_LT(tick, 30);
    }
    // A new game deals the whole board again.
    Click("newGameButton");
    EXPECT_TRUE(log->Flush().contains(Named("board")->geometry()));
}

TEST_F(RepaintTest, AControlWhoseLookStaysIsNotRepainted) {
    StartPlay();
    // The pointer over bare caption area puts every caption button in its normal look, which
    // they already have.
    const QPoint bareCaption(200, 1);
    MoveOver(window.get(), bareCaption);
    EXPECT_TRUE(log->Flush().isEmpty());
    Hover("helpButton");
    const QRegion hover = log->Flush();
    EXPECT_TRUE(hover.contains(Named("helpButton")->geometry())) << "a changed look is repainted";
    MoveOver(window.get(), bareCaption);
    EXPECT_TRUE(log->Flush().contains(Named("helpButton")->geometry()));
    // The game's last face: with a new best the window is disabled and the messages show. That
    // repaints the messages, the places of the last pair, which leaves play, and the new best
    // time, and nothing else: disabling the window changes no look.
    const int kinds = window->game().kindCount();
    for (int j = 0; j < kinds; ++j) {
        ClickPiece(j);
        Ticks(10);
        ClickPiece(j + kinds);
        Ticks(j == kinds - 1 ? 9 : 10);
    }
    log->Flush();
    Tick("turnTimer");
    ASSERT_FALSE(window->isEnabled()) << "no new best";
    const QPoint onBoard = Named("board")->pos();
    auto placeOf = [&](int j) { return PieceArea(j)->geometry().translated(onBoard); };
    const QWidget* bestTime = Named("bestTimeLabel");
    const QRegion messages = QRegion(Named("newBestMessage")->geometry().translated(onBoard)) +
                             Named("congratulationsMessage")->geometry().translated(onBoard) + placeOf(kinds - 1) +
                             placeOf(2 * kinds - 1) +
                             QRect(bestTime->mapTo(window.get(), QPoint(0, 0)), bestTime->size());
    const QRegion extra = log->Flush() - messages;
    EXPECT_TRUE(extra.isEmpty()) << extra.boundingRect().x() << "," << extra.boundingRect().y() << " "
                                 << extra.boundingRect().width() << "x" << extra.boundingRect().height();
}

// Where two pictures of the window differ.
QRegion Differences(const QImage& a, const QImage& b) {
    QRegion d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) d += QRect(x, y, 1, 1);
    return d;
}

long PixelsOf(const QRegion& r) {
    long n = 0;
    for (const QRect& rect : r) n += static_cast<long>(rect.width()) * rect.height();
    return n;
}

// The pointer and the keys repaint what their move changes and nothing more: a move over the
// bare wall nothing, a hover change its words, the focus ring its ring. Each step's changed
// pixels lie inside what it repainted, which lies inside what it may change.
TEST_F(RepaintTest, APointerOrAKeyRepaintsOnlyWhatItChanges) {
    Start();
    log = std::make_unique<PaintLog>(window.get());
    const QPoint wallAt = Named("wall")->pos();
    auto on = [&](Rect r) { return QRegion(QRect(wallAt + QPoint(r.x, r.y), QSize(r.w, r.h))); };
    // The ring's pixels where it stands now, on the board made as it first shows.
    auto ring = [&] {
        const QRegion square = QRegion(1, 1, 30, 30) - QRegion(2, 2, 28, 28);
        return square.translated(Named("board")->pos() + Named("focusRing")->pos());
    };
    const QRegion gameWords = on(kGameWords[0].area()) + on(kGameWords[1].area()) + on(kGameWords[2].area());
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<QRegion()> mayChange;
    };
    const QRegion none;
    const Step steps[] = {
        {"the pointer over the title's bare wall",
         [&] {
             Hover("wall", {4, 260});
         },
         [&] { return none; }},
        {"and on along it",
         [&] {
             Hover("wall", {40, 250});
         },
         [&] { return none; }},
        {"onto Start", [&] { Hover("startItem"); }, [&] { return on(kTitleItems[0].word); }},
        {"along Start",
         [&] {
             Hover("startItem", {6, 4});
         },
         [&] { return none; }},
        {"from Start to Help", [&] { Hover("helpItem"); },
         [&] { return on(kTitleItems[0].word) + on(kTitleItems[3].word); }},
        {"back to the wall",
         [&] {
             Hover("wall", {4, 260});
         },
         [&] { return on(kTitleItems[3].word); }},
        {"Start clicked", [&] { Click("startItem"); }, [&] { return QRegion(window->rect()); }},
        {"the pointer over the play screen's wall",
         [&] {
             Hover("wall", {4, 4});
         },
         [&] { return none; }},
        {"and on along it",
         [&] {
             Hover("wall", {8, 6});
         },
         [&] { return none; }},
        {"onto New Game", [&] { Hover("newGameButton"); }, [&] { return gameWords; }},
        {"back to the wall",
         [&] {
             Hover("wall", {4, 4});
         },
         [&] { return gameWords; }},
        {"the first arrow key", [&] { Key(Qt::Key_Right); }, [&] { return gameWords + ring(); }},
    };
    log->Flush();
    QImage before = window->grab().toImage();
    auto check = [&](const char* what, const std::function<void()>& act, const std::function<QRegion()>& mayChange) {
        SCOPED_TRACE(what);
        act();
        const QRegion painted = log->Flush();
        const QImage after = window->grab().toImage();
        const QRegion changed = Differences(before, after);
        const QRegion beyond = painted - mayChange();
        EXPECT_TRUE(beyond.isEmpty()) << "painted beyond what may change: " << beyond.boundingRect().x() << ","
                                      << beyond.boundingRect().y() << " " << beyond.boundingRect().width() << "x"
                                      << beyond.boundingRect().height();
        EXPECT_TRUE((changed - painted).isEmpty())
            << "a changed pixel was not repainted: " << (changed - painted).boundingRect().x() << ","
            << (changed - painted).boundingRect().y() << " " << (changed - painted).boundingRect().width() << "x"
            << (changed - painted).boundingRect().height() << " painted " << painted.boundingRect().x() << ","
            << painted.boundingRect().y() << " " << painted.boundingRect().width() << "x"
            << painted.boundingRect().height();
        before = after;
        return std::pair{PixelsOf(painted), PixelsOf(changed)};
    };
    for (const Step& s : steps) check(s.what, s.act, s.mayChange);
    // Each arrow key after the first moves the ring: it repaints the two rings and no more.
    ASSERT_TRUE(Shown("focusRing"));
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right};
    for (Qt::Key key : keys) {
        SCOPED_TRACE(key);
        const QRegion from = ring();
        const auto [painted, changed] = check(
            "an arrow key on the board", [&] { Key(key); }, [&] { return from + ring(); });
        EXPECT_LE(painted, 2 * 116);
        EXPECT_GT(changed, 0) << "the ring moved";
    }
}

// The first thing the player does after the start, straight onto a title item, shows its look:
// the wall's copy of what it shows is still the first painting when that look is drawn over it.
TEST_F(RepaintTest, TheFirstMoveOntoAnItemRepaintsItsLook) {
    Start();
    log = std::make_unique<PaintLog>(window.get());
    log->Flush();
    const QImage before = window->grab().toImage();
    Hover("startItem");
    const QRegion painted = log->Flush();
    const QRegion changed = Differences(before, window->grab().toImage());
    EXPECT_FALSE(changed.isEmpty()) << "Start is lit";
    EXPECT_TRUE((changed - painted).isEmpty()) << "a changed pixel was not repainted";
}

// A hover look taken away leaves the screen as it was before, pixel for pixel, whether the
// pointer goes back to the bare wall or on to another item.
TEST_F(RepaintTest, TheHoverLookGoesAwayWithoutATrace) {
    // Each of `lit` lights under the pointer, and the pointer back on the wall at `bare` leaves
    // the screen as `screen` again.
    auto eachLightsAndGoes = [&](std::initializer_list<const char*> lit, QPoint bare, const QImage& screen) {
        for (const char* name : lit) {
            SCOPED_TRACE(name);
            Hover(name);
            EXPECT_NE(window->grab().toImage(), screen) << "it is lit";
            Hover("wall", bare);
            EXPECT_EQ(window->grab().toImage(), screen);
        }
    };
    Start();
    Hover("wall", {4, 260});
    const QImage title = window->grab().toImage();
    eachLightsAndGoes({"startItem", "bestTimeItem", "optionItem", "helpItem", "aboutItem", "exitItem"}, {4, 260},
                      title);
    Hover("startItem");
    Hover("exitItem");
    Hover("wall", {4, 260});
    EXPECT_EQ(window->grab().toImage(), title) << "from item to item, then to the wall";

    Click("startItem");
    Hover("wall", {4, 4});
    const QImage play = window->grab().toImage();
    eachLightsAndGoes({"newGameButton", "gameLevelButton", "titleButton"}, {4, 4}, play);
    // From word to word many times over, more looks than the wall keeps the places of: the
    // first word's place is put back too.
    Hover("gameLevelButton");
    for (int i = 0; i < 20; ++i) Hover(i % 2 ? "newGameButton" : "titleButton");
    Hover("wall", {4, 4});
    EXPECT_EQ(window->grab().toImage(), play) << "after many looks";
}

// A move over the control that took the last one repeats it and is not passed on, unless a
// control's look changed since, by a key or a frame of a turn. What the pointer's place shows is
// then drawn again as ever.
TEST_F(RepaintTest, APointerMoveIsPassedOnOnlyWhenItCanChangeSomething) {
    Start();
    int passedOn = 0;
    // Every control, and those made since the last call (the board, as the play screen opens).
    std::set<Control*> counted;
    const auto countMoves = [&] {
        for (Control* c : window->findChildren<Control*>())
            if (counted.insert(c).second) QObject::connect(c, &Control::mouseMove, c, [&passedOn] { ++passedOn; });
    };
    countMoves();
    Hover("wall", {4, 260});
    const QImage bare = window->grab().toImage();
    Hover("startItem");
    const QImage lit = window->grab().toImage();
    ASSERT_NE(lit, bare);
    struct Step {
        const char* what;
        std::function<void()> act;
        int moves;  // passed on to the controls
        const QImage* shows;
    };
    const Step steps[] = {
        {"on along Start",
         [&] {
             Hover("startItem", {6, 4});
         },
         0, &lit},
        {"and on again",
         [&] {
             Hover("startItem", {9, 3});
         },
         0, &lit},
        // The arrows light another item; the pointer's next move puts back its own look.
        {"two arrow keys, then along Start",
         [&] {
             Key(Qt::Key_Down);
             Key(Qt::Key_Down);
             Hover("startItem", {5, 5});
         },
         1, &lit},
        {"onto the bare wall",
         [&] {
             Hover("wall", {4, 260});
         },
         1, &bare},
        {"on along it",
         [&] {
             Hover("wall", {40, 250});
         },
         0, &bare},
        {"onto Start and back onto the wall",
         [&] {
             Hover("startItem");
             Hover("wall", {4, 260});
         },
         2, &bare},
        // On the play screen, with the pointer on its wall and a piece turning. The click's move
        // onto the piece is passed on to the board.
        {"Start clicked, a piece clicked, the pointer on the wall and on along it",
         [&] {
             Click("startItem");
             countMoves();
             ClickPiece(0);
             Hover("wall", {4, 4});
             Hover("wall", {8, 6});
         },
         2, nullptr},
        {"frames of the turn drawn, then on along the wall",
         [&] {
             for (int tick = 0; tick < 5; ++tick) Tick("turnTimer");
             Hover("wall", {12, 6});
         },
         1, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        passedOn = 0;
        s.act();
        EXPECT_EQ(passedOn, s.moves);
        if (s.shows) {
            EXPECT_EQ(window->grab().toImage(), *s.shows);
        }
    }
}

// The time panel's labels are opaque: a new text repaints only around the old and the new text,
// and every pixel that differs between the two looks lies in what is repainted.
TEST_F(RepaintTest, TheClockRepaintsOnlyAroundItsText) {
    StartPlay();
    for (const char* name : {"clockLabel", "bestTimeLabel"}) {
        SCOPED_TRACE(name);
        Label* label = Named<Label>(name);
        QImage shown = label->grab().toImage();
        int last = 0;
        for (int n : {1, 9, 10, 11, 19, 88, 99, 100, 101, 111, 998, 999, 1000, 7, 0}) {
            // reaches inside: a game shows these numbers in only some of these orders; the label is given them
            label->setText(QString::number(n));
            const QRegion painted = log->Flush().translated(-label->mapTo(window.get(), QPoint(0, 0)));
            const QImage now = label->grab().toImage();
            ASSERT_EQ(now.size(), shown.size());
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x)
                    if (now.pixel(x, y) != shown.pixel(x, y)) {
                        ASSERT_TRUE(painted.contains(QPoint(x, y))) << n << ": pixel " << x << "," << y;
                    }
            // A second of the clock, from one or two digits to one or two, is a part of the label.
            if (n < 100 && last < 100) {
                EXPECT_LT(painted.boundingRect().width(), label->width()) << n;
            }
            shown = now;
            last = n;
        }
    }
}

}  // namespace
}  // namespace hv::test
