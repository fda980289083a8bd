// Keyboard play with the real widgets: every screen walked by keys alone, the focus mark and
// its end at a pointer move, the help key and the disabled window.
#include "frame/platform.h"
#include "gfx/core/drawing.h"
#include "tests/shell_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

class Keys : public WindowTest {
protected:
    void Keys_(std::initializer_list<Qt::Key> keys) {
        for (Qt::Key k : keys) Key(k);
    }
    Surface TitleWall() const {
        Surface want(414, 272), cover(89, 121);
        PaintScreen(want, cover, RealSheets(), window->records().settings.colour, WallContent::TitleArtwork);
        return want;
    }
    const Surface& WallPicture() const { return Named<PictureBox>("wall")->surface(); }
    // The pieces of the game in reading order of their places.
    std::vector<int> Order() const {
        std::vector<int> order;
        for (int j = 0; j < window->game().pieceCount(); ++j) order.push_back(j);
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            const Piece &p = window->game().piece(a), &q = window->game().piece(b);
            return std::pair(p.y, p.x) < std::pair(q.y, q.x);
        });
        return order;
    }
    bool Turning() const { return Named<QTimer>("turnTimer")->isActive(); }
    void Ticks() {
        for (int tick = 0; tick < 20 && Turning(); ++tick) Tick("turnTimer");
    }
};

// The title menu by arrows: the first arrow shows the focus as the item's hover look, the next
// ones move it down a column and across, and Return chooses the item.
TEST_F(Keys, TitleMenuByArrowsAndReturn) {
    Start();
    ASSERT_EQ(WallPicture(), TitleWall());
    struct Step {
        Qt::Key key;
        int item;  // whose hover look the wall then shows
    } steps[] = {{Qt::Key_Down, 0},  {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2},
                 {Qt::Key_Right, 5}, {Qt::Key_Up, 4},   {Qt::Key_Left, 1}};
    for (const Step& s : steps) {
        Key(s.key);
        Surface want = TitleWall();
        const Rect& w = kTitleItems[s.item].word;
        TitleHover(want, RealSheets().titleArt, w.x, w.y, w.w, w.h);
        EXPECT_EQ(WallPicture(), want) << "item " << s.item;
    }
    Key(Qt::Key_Return);  // Best Time
    EXPECT_EQ(window->CurrentScreen(), Screen::BestTime);
}

// Every screen walked by keys alone, each key doing what a click on the same control does.
TEST_F(Keys, EveryScreenByKeysAlone) {
    Start(std::array<int32_t, 6>{10, 20, 30, 40, 0, 0});
    // Settings: Option, then Blue, then Normal in the level list, then the way back.
    Keys_({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    ASSERT_EQ(window->CurrentScreen(), Screen::Settings);
    Keys_({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(window->records().settings.colour, 1);
    EXPECT_EQ(Named("colourMarker")->y(), Named("blueOption")->y());
    Keys_({Qt::Key_Right, Qt::Key_Return});
    EXPECT_EQ(window->records().settings.level, 1);
    Keys_({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    ASSERT_EQ(window->CurrentScreen(), Screen::Title);

    // Best times: the focus starts on Title; Left reaches Clear, which clears the table.
    Keys_({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    ASSERT_EQ(window->CurrentScreen(), Screen::BestTime);
    Keys_({Qt::Key_Left, Qt::Key_Left, Qt::Key_Return});
    EXPECT_EQ(window->records().best[0].seconds, kClearedTime);
    Keys_({Qt::Key_Right, Qt::Key_Return});
    ASSERT_EQ(window->CurrentScreen(), Screen::Title);

    // Start: a game of the stored level; arrows and Space turn the piece under the focus.
    Keys_({Qt::Key_Up, Qt::Key_Up, Qt::Key_Return});
    ASSERT_EQ(window->CurrentScreen(), Screen::Play);
    EXPECT_EQ(window->game().level(), 2);
    Keys_({Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space});
    const std::vector<int> order = Order();
    const int cols = 6;  // Normal
    EXPECT_TRUE(Turning());
    EXPECT_EQ(window->game().turningPiece(), order[cols + 1]);
    Ticks();
    // N deals afresh, L opens the level chooser, where Down and Return pick Hard; T is the title.
    Key(Qt::Key_N);
    EXPECT_EQ(Named<Label>("clockLabel")->text(), QStringLiteral("0"));
    EXPECT_EQ(window->game().waitingPiece(), std::nullopt);
    Key(Qt::Key_L);
    ASSERT_EQ(window->CurrentScreen(), Screen::LevelChooser);
    Keys_({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    ASSERT_EQ(window->CurrentScreen(), Screen::Play);
    EXPECT_EQ(window->game().level(), 3);
    Key(Qt::Key_T);
    EXPECT_EQ(window->CurrentScreen(), Screen::Title);
}

// On the board the focus passes over pieces out of play, and Space on a piece that takes no
// click (here the one waiting face up) does nothing, as a click on it would.
TEST_F(Keys, BoardFocusSkipsPiecesOutOfPlay) {
    Start();
    Keys_({Qt::Key_Down, Qt::Key_Return});
    std::vector<int> order = Order();
    const int kinds = window->game().kindCount();
    // Take out the pair of the piece at place 1.
    const int j = order[1], partner = j < kinds ? j + kinds : j - kinds;
    ClickPiece(j);
    Ticks();
    ClickPiece(partner);
    Ticks();
    ASSERT_FALSE(window->game().piece(j).inPlay);
    // The first arrow shows the focus on the first piece in play, the second moves it to the next.
    std::vector<int> inPlay;
    for (int at : order)
        if (window->game().piece(at).inPlay) inPlay.push_back(at);
    Keys_({Qt::Key_Right, Qt::Key_Right, Qt::Key_Space});
    const int expected = inPlay[1];
    EXPECT_EQ(window->game().turningPiece(), expected);
    EXPECT_TRUE(Shown("focusRing"));
    EXPECT_EQ(Named("focusRing")->pos(), QPoint(window->game().piece(expected).x, window->game().piece(expected).y));
    Ticks();
    Key(Qt::Key_Space);  // the same piece waits face up and takes no click
    EXPECT_FALSE(Turning());
    EXPECT_EQ(window->game().waitingPiece(), expected);
    EXPECT_EQ(window->game().phase(), TurnPhase::OneWaiting);
}

// The mark shows only while keys are in use: a pointer move takes it away and leaves the
// screen's pixels as the mouse alone would have them.
TEST_F(Keys, APointerMoveTakesTheMarkAway) {
    Start();
    Keys_({Qt::Key_Down, Qt::Key_Return, Qt::Key_Right});
    EXPECT_TRUE(Shown("focusRing"));
    const Surface board = Named<PictureBox>("board")->surface();
    Hover("wall", {3, 3});
    EXPECT_FALSE(Shown("focusRing"));
    EXPECT_EQ(Named<PictureBox>("board")->surface(), board);  // the ring never touched the board's picture
    Key(Qt::Key_T);
    Key(Qt::Key_Down);
    EXPECT_NE(WallPicture(), TitleWall());
    Hover("wall", {3, 3});
    EXPECT_EQ(WallPicture(), TitleWall());
}

// The desktop's chords: Ctrl+Q ends the program as Exit does, letter keys held with Ctrl, Alt or
// Super do nothing (Shift is still the letter), and Escape leaves the level chooser for the game,
// the level as it was, and the settings for the title.
TEST_F(Keys, ChordsAreTheDesktopsAndEscapeLeaves) {
    struct Case {
        const char* name;
        Screen on;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Screen after;
        bool dealtAfresh;  // on the play screen: the waiting piece went with a new deal
        bool ended;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier,
                                super = Qt::MetaModifier, shift = Qt::ShiftModifier;
    const Case cases[] = {
        {"Ctrl+Q on the title", Screen::Title, Qt::Key_Q, ctrl, Screen::Title, false, true},
        {"Ctrl+Q in a game", Screen::Play, Qt::Key_Q, ctrl, Screen::Play, false, true},
        {"Ctrl+Q in the settings", Screen::Settings, Qt::Key_Q, ctrl, Screen::Settings, false, true},
        {"Q alone", Screen::Play, Qt::Key_Q, none, Screen::Play, false, false},
        {"Alt+Q", Screen::Play, Qt::Key_Q, alt, Screen::Play, false, false},
        {"Ctrl+Alt+Q", Screen::Play, Qt::Key_Q, ctrl | alt, Screen::Play, false, false},
        {"N", Screen::Play, Qt::Key_N, none, Screen::Play, true, false},
        {"Shift+N", Screen::Play, Qt::Key_N, shift, Screen::Play, true, false},
        {"Ctrl+N", Screen::Play, Qt::Key_N, ctrl, Screen::Play, false, false},
        {"Alt+N", Screen::Play, Qt::Key_N, alt, Screen::Play, false, false},
        {"Super+N", Screen::Play, Qt::Key_N, super, Screen::Play, false, false},
        {"Ctrl+L", Screen::Play, Qt::Key_L, ctrl, Screen::Play, false, false},
        {"Alt+T", Screen::Play, Qt::Key_T, alt, Screen::Play, false, false},
        {"Ctrl+T", Screen::Play, Qt::Key_T, ctrl, Screen::Play, false, false},
        {"Super+T", Screen::Play, Qt::Key_T, super, Screen::Play, false, false},
        {"T", Screen::Play, Qt::Key_T, none, Screen::Title, true, false},
        {"Escape in a game", Screen::Play, Qt::Key_Escape, none, Screen::Play, false, false},
        {"Escape in the level chooser", Screen::LevelChooser, Qt::Key_Escape, none, Screen::Play, false, false},
        {"Ctrl+Escape in the level chooser", Screen::LevelChooser, Qt::Key_Escape, ctrl, Screen::LevelChooser, false,
         false},
        {"Escape in the settings", Screen::Settings, Qt::Key_Escape, none, Screen::Title, false, false},
        {"Escape on the title", Screen::Title, Qt::Key_Escape, none, Screen::Title, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Normal is stored and played; Hard is what the chooser's focus would take.
        Start(std::array<int32_t, 6>{10, 20, 30, 40, 0, 1});
        if (c.on == Screen::Play || c.on == Screen::LevelChooser) {
            Click("startItem", QPoint(10, 10));
            ClickPiece(0);
            Ticks();
            ASSERT_EQ(window->game().waitingPiece(), 0);
        }
        if (c.on == Screen::LevelChooser) Key(Qt::Key_L);
        if (c.on == Screen::Settings) Click("optionItem");
        ASSERT_EQ(window->CurrentScreen(), c.on);
        if (c.on == Screen::LevelChooser) Key(Qt::Key_Down);  // the focus on Hard, not taken
        const BestRecords records = window->records();

        QTest::keyClick(window.get(), c.key, c.modifiers);
        EXPECT_EQ(window->isVisible(), !c.ended);
        if (c.ended) {
            window.reset();
            continue;
        }
        EXPECT_EQ(window->CurrentScreen(), c.after);
        EXPECT_EQ(window->records(), records);
        if (c.after == Screen::Play) {
            EXPECT_EQ(window->game().level(), 2);
            if (c.on == Screen::Play) {
                EXPECT_EQ(window->game().waitingPiece() == std::nullopt, c.dealtAfresh);
            }
            EXPECT_TRUE(Shown("newGameButton"));
            EXPECT_TRUE(Shown("board"));
        }
        window.reset();
    }
}

// A help page that cannot be opened (here: none lies beside the test program) is named on a line
// over the foot of the wall, which goes again after its few seconds; the screen stays as it was.
TEST_F(Keys, AHelpPageThatCannotBeOpenedIsNamedForAFewSeconds) {
    Start();
    ASSERT_FALSE(QFile::exists(HelpPage().toLocalFile()));
    const Surface wall = WallPicture();
    Key(Qt::Key_F1);
    ASSERT_TRUE(Shown("notOpenedNote"));
    const auto* note = Named<Label>("notOpenedNote");
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Could not open "))) << note->text().toStdString();
    EXPECT_EQ(note->toolTip(), HelpPage().toLocalFile());
    EXPECT_EQ(note->geometry().bottom(), 295);
    EXPECT_EQ(window->CurrentScreen(), Screen::Title);
    EXPECT_EQ(WallPicture(), wall);
    Tick("notOpenedNoteTimer");
    EXPECT_FALSE(Shown("notOpenedNote"));
}

// F1 opens the help page on every screen, as "?" does; while the new-best message holds the
// window disabled no key does anything; in record entry Return does not take the name.
TEST_F(Keys, HelpKeyAndTheDisabledWindow) {
    // A help page beside the test program while the test runs, gone again however it ends: the
    // platform test expects none there.
    struct MadePage {
        QString path = QDir(ProgramFolder()).filePath(QStringLiteral("readme.htm"));
        bool made = !QFile::exists(path) && QFile(path).open(QIODevice::WriteOnly);
        ~MadePage() {
            if (made) QFile::remove(path);
        }
    } page;
    ASSERT_TRUE(QFile::exists(page.path));
    struct Handler {
        UrlRecorder recorder;
        Handler() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open"); }
        ~Handler() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    } handler;
    UrlRecorder& recorder = handler.recorder;
    Start();
    Key(Qt::Key_F1);
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0], HelpPage());

    // A whole Easy game to a new best, and its message with the window disabled.
    Keys_({Qt::Key_Down, Qt::Key_Return});
    for (int j = 0; j < window->game().kindCount(); ++j) {
        ClickPiece(j);
        Ticks();
        ClickPiece(j + window->game().kindCount());
        Ticks();
    }
    ASSERT_EQ(window->CurrentScreen(), Screen::NewBest);
    ASSERT_FALSE(window->isEnabled());
    const Surface wall = WallPicture(), board = Named<PictureBox>("board")->surface();
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_Right, Qt::Key_Return, Qt::Key_T}) {
        Key(k);
        EXPECT_EQ(window->CurrentScreen(), Screen::NewBest) << k;
        EXPECT_FALSE(Shown("focusRing")) << k;
        EXPECT_EQ(WallPicture(), wall) << k;
        EXPECT_EQ(Named<PictureBox>("board")->surface(), board) << k;
    }
    EXPECT_EQ(recorder.opened.size(), 1u);
    Tick("newBestTimer");
    ASSERT_EQ(window->CurrentScreen(), Screen::RecordEntry);
    const BestRecords records = window->records();
    Key(Qt::Key_Return);
    EXPECT_EQ(window->CurrentScreen(), Screen::RecordEntry);
    EXPECT_TRUE(Shown("nameBox"));
    EXPECT_EQ(window->records(), records);
}

}  // namespace
}  // namespace hv::test

#include "shell_keyboard_test.moc"
