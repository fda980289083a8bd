// The best-time screen and record entry with the real widgets: opening, hover looks, Clear,
// Title, the name box after a new best and what OK stores.
#include "gfx/core/drawing.h"
#include "gfx/core/painter.h"
#include "tests/best_records_helpers.h"
#include "tests/shell_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

const QString kName = QStringLiteral("Name");

// Text as a keyboard gives it, for characters QTest::keyClicks cannot send.
void TypeInto(QWidget* box, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
}
// Text as an input method commits it.
void CommitInto(QWidget* box, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(box, &e);
}

const char* const kTimes[4] = {"easyTime", "normalTime", "hardTime", "shuffleLevelTime"};
const char* const kHolders[4] = {"easyHolder", "normalHolder", "hardHolder", "shuffleLevelHolder"};
const char* const kTitleItemNames[6] = {"startItem", "bestTimeItem", "optionItem", "helpItem", "aboutItem", "exitItem"};

class BestTimeTest : public WindowTest {
protected:
    QByteArray ReadFile(const char* name) const {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    BestRecords OnDisk() const {
        BestRecords r = ClearedBest();
        LoadBest(dir.path().toStdString(), r);
        return r;
    }
    static QByteArray NameFile(const std::array<const char*, 4>& names) {
        QByteArray b;
        for (const char* n : names) b += QByteArray("\"") + n + "\"\r\n";
        return b;
    }

    // The tiles of the colour with the heading "Best Time" over them, as both screens begin.
    Surface TableScreenWall() const {
        Surface wall(414, 272), cover(89, 121);
        PaintWall(wall, cover, RealSheets(), window->records().settings.colour);
        HeadingOverlay(wall, 162, 24, RealSheets().titleArt, 97, 148, 91, 19);
        return wall;
    }
    // The tiles under the table, at (72, 72) of the wall.
    Surface TilesUnderTable() const {
        Surface wall(414, 272), cover(89, 121), table(305, 145);
        PaintWall(wall, cover, RealSheets(), window->records().settings.colour);
        BackgroundCopy(table, wall, 72, 72);
        return table;
    }
    const Surface& WallPicture() const { return Named<PictureBox>("wall")->surface(); }
    QString Text(const char* name) const { return Named<Label>(name)->text(); }
    QLineEdit* NameBox() const { return Named<QLineEdit>("nameBox"); }
    QTimer* NewBestTimer() const { return Named<QTimer>("newBestTimer"); }

    // From the title screen: Start, then every pair in turn, with `seconds` ticks of the
    // clock on the way. Ends on the tick that shows the last face.
    void PlayGame(int seconds = 0) {
        if (Shown("startItem")) Click("startItem");
        ASSERT_TRUE(Shown("board"));
        auto* turnTimer = Named<QTimer>("turnTimer");
        auto turn = [&](int j) {
            ClickPiece(j);
            ASSERT_TRUE(turnTimer->isActive()) << "piece " << j << " took no click";
            for (int tick = 0; tick < 10 && turnTimer->isActive(); ++tick) Tick("turnTimer");
        };
        const int kinds = window->game().kindCount();
        // A piece without a partner is the shuffle piece: turned first, so a pair ends the game.
        for (int j = 0; j < kinds; ++j)
            if (j + kinds >= window->game().pieceCount()) turn(j);
        for (int j = 0; j + kinds < window->game().pieceCount(); ++j) {
            turn(j);
            if (j == 0) {
                ASSERT_TRUE(Named<QTimer>("clockTimer")->isActive());
                for (int s = 0; s < seconds; ++s) Tick("clockTimer");
            }
            turn(j + kinds);
        }
    }
    // A game to a new best, and the tick of newBestTimer two seconds later.
    void ReachRecordEntry(int seconds = 0) {
        PlayGame(seconds);
        ASSERT_TRUE(NewBestTimer()->isActive()) << "no new best";
        ASSERT_FALSE(window->isEnabled());
        Tick("newBestTimer");
        ASSERT_TRUE(Shown("nameBox"));
    }
    void Type(const QString& text) { TypeInto(NameBox(), text); }
    void Commit(const QString& text) { CommitInto(NameBox(), text); }
};

TEST_F(BestTimeTest, OpensOnTheTilesWithTheRecordsInTheTable) {
    WriteFile("bestn.dat", NameFile({"Ann", "", "Bo, Jr", "- - - - - -"}));
    Start(std::array<int32_t, 6>{11, 222, -3, 999, 1, 0});
    Click("bestTimeItem");

    for (const char* item : kTitleItemNames) EXPECT_FALSE(Shown(item)) << item;
    EXPECT_TRUE(Shown("bestTimeTable"));
    EXPECT_TRUE(Shown("clearButton"));
    EXPECT_TRUE(Shown("tableTitleButton"));
    EXPECT_FALSE(Shown("okButton"));
    EXPECT_FALSE(Shown("nameBox"));
    EXPECT_FALSE(Shown("board"));
    EXPECT_EQ(Named("clearButton")->geometry(), QRect(120, 234, 36, 13));
    EXPECT_EQ(Named("tableTitleButton")->geometry(), QRect(294, 234, 32, 13));

    Surface want = TableScreenWall();
    MaskedDraw(want, 120, 234, 36, 13, RealSheets().words, 165, 13, 165, 26);
    MaskedDraw(want, 294, 234, 32, 13, RealSheets().words, 64, 13, 64, 26);
    EXPECT_EQ(WallPicture(), want);
    EXPECT_EQ(Named<PictureBox>("bestTimeTable")->surface(), TilesUnderTable());
    // The heading's white strokes show over the blue tiles.
    Surface bare(414, 272), cover(89, 121);
    PaintWall(bare, cover, RealSheets(), 1);
    EXPECT_NE(WallPicture(), bare);

    const char* times[4] = {"11", "222", "999", "999"};  // a time below one second is no record
    const char* names[4] = {"Ann", "", "Bo, Jr", "- - - - - -"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Text(kTimes[k]), QString::fromLatin1(times[k])) << k;
        EXPECT_EQ(Text(kHolders[k]), QString::fromUtf8(names[k])) << k;
    }
}

// The name box is made at the first record entry, not with the window: the title screen, the
// best-time screen and play do without it.
TEST_F(BestTimeTest, TheNameBoxIsMadeAtTheFirstRecordEntry) {
    Start(std::array<int32_t, 6>{10, 20, 30, 40, 0, 0});
    const auto made = [this] { return window->findChild<QLineEdit*>(QStringLiteral("nameBox")); };
    EXPECT_EQ(made(), nullptr);
    Click("bestTimeItem");
    Hover("wall", {4, 260});
    Click("tableTitleButton");
    EXPECT_EQ(made(), nullptr);
    ReachRecordEntry(3);
    ASSERT_NE(made(), nullptr);
    EXPECT_EQ(made()->parentWidget(), Named("bestTimeTable"));
    EXPECT_FALSE(made()->isHidden());
    EXPECT_EQ(window->CurrentScreen(), Screen::RecordEntry);
}

TEST_F(BestTimeTest, ButtonsShowTheirHoverLookUnderThePointer) {
    Start();
    struct Case {
        const char* button;
        int x, w, h;
        const Surface* sheet;
        int cellX, maskY;
    };
    const Case cases[] = {{"clearButton", 120, 36, 13, &RealSheets().words, 165, 13},
                          {"tableTitleButton", 294, 32, 13, &RealSheets().words, 64, 13},
                          {"okButton", 194, 26, 15, &RealSheets().okWord, 0, 15}};
    Click("bestTimeItem");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (std::string(c.button) == "okButton") {
            Click("tableTitleButton");
            ReachRecordEntry();
        }
        // The table's labels have no hover look.
        const Surface before = WallPicture();
        Hover("easyTime");
        Hover("normalHolder");  // not under the name box
        EXPECT_EQ(WallPicture(), before);

        Surface want = before;
        MaskedDraw(want, c.x, 234, c.w, c.h, *c.sheet, c.cellX, c.maskY, c.cellX, 0);
        Hover(c.button);
        EXPECT_EQ(WallPicture(), want);
        // Back on bare wall the normal look returns.
        Hover("wall", {4, 260});
        EXPECT_EQ(WallPicture(), before);
    }
}

TEST_F(BestTimeTest, ClearResetsEveryRowAndBothFiles) {
    WriteFile("bestn.dat", NameFile({"Ann", "Bea", "Cy", "Di"}));
    Start(std::array<int32_t, 6>{10, 20, 30, 40, 2, 3});
    Click("bestTimeItem");
    const Surface screen = WallPicture();
    const QString cleared = QString::fromUtf8(kClearedName);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        RemoveRecords();
        Click("clearButton");
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Text(kTimes[k]), QStringLiteral("999"));
            EXPECT_EQ(Text(kHolders[k]), cleared);
            EXPECT_EQ(window->records().best[k].seconds, 999);
            EXPECT_EQ(window->records().best[k].holder, kClearedName);
        }
        const BestRecords disk = OnDisk();
        EXPECT_EQ(disk, window->records());
        EXPECT_EQ(disk.settings.colour, 2);  // colour and level kept
        EXPECT_EQ(disk.settings.level, 3);
        EXPECT_EQ(ReadFile("bestn.dat"), NameFile({kClearedName, kClearedName, kClearedName, kClearedName}));
        EXPECT_EQ(WallPicture(), screen);
        EXPECT_TRUE(Shown("bestTimeTable"));
    }

    // Any game under 999 seconds is now a new best.
    Click("tableTitleButton");
    PlayGame(998);
    EXPECT_TRUE(NewBestTimer()->isActive());
    EXPECT_EQ(OnDisk().best[3].seconds, 998);
}

TEST_F(BestTimeTest, TitleGoesBackToTheTitleScreen) {
    Start();
    const Surface title = WallPicture();
    Click("bestTimeItem");
    Click("tableTitleButton");
    for (const char* item : kTitleItemNames) EXPECT_TRUE(Shown(item)) << item;
    EXPECT_FALSE(Shown("bestTimeTable"));
    EXPECT_FALSE(Shown("clearButton"));
    EXPECT_FALSE(Shown("tableTitleButton"));
    EXPECT_EQ(WallPicture(), title);
    // The title menu works again.
    Click("bestTimeItem");
    EXPECT_TRUE(Shown("bestTimeTable"));
}

TEST_F(BestTimeTest, ANewBestOpensRecordEntryOnTheRowOfItsLevel) {
    struct Case {
        int level;
        int top;
    };
    for (const Case c : {Case{0, 0}, Case{1, 40}, Case{3, 120}}) {
        SCOPED_TRACE(c.level);
        window.reset();
        WriteFile("bestn.dat", NameFile({"Ann", "Bea", "Cy", "Di"}));
        Start(std::array<int32_t, 6>{10, 20, 30, 40, 0, c.level});
        OpenScreensBesideTheTitle();  // the controls record entry hides are made
        PlayGame(4);
        ASSERT_TRUE(NewBestTimer()->isActive());
        // newBestTimer's tick has not come: the board and its message are still up.
        EXPECT_FALSE(Shown("nameBox"));
        EXPECT_TRUE(Shown("board"));
        const Surface board = Named<PictureBox>("board")->surface();

        Tick("newBestTimer");
        EXPECT_FALSE(NewBestTimer()->isActive());
        EXPECT_TRUE(window->isEnabled());
        for (const char* name : {"board", "timePanel", "newGameButton", "gameLevelButton", "titleButton", "clearButton",
                                 "tableTitleButton"})
            EXPECT_TRUE(Named(name)->isHidden()) << name;
        EXPECT_FALSE(Named("newBestMessage")->isHidden());  // still set visible, hidden only with the board
        EXPECT_TRUE(Shown("bestTimeTable"));
        EXPECT_TRUE(Shown("okButton"));
        EXPECT_EQ(Named("okButton")->geometry(), QRect(194, 234, 26, 15));

        QLineEdit* box = NameBox();
        EXPECT_EQ(box->geometry(), QRect(192, c.top, 105, 19));
        EXPECT_EQ(box->text(), kName);
        EXPECT_EQ(box->selectedText(), kName);
        EXPECT_EQ(window->focusWidget(), box);

        Surface want = TableScreenWall();
        MaskedDraw(want, 194, 234, 26, 15, RealSheets().okWord, 0, 15, 0, 30);
        EXPECT_EQ(WallPicture(), want);
        EXPECT_EQ(Named<PictureBox>("bestTimeTable")->surface(), TilesUnderTable());
        // The new time is in the table and on disk with no holder yet: the previous holder's
        // name never stands beside a time that is not theirs. The other rows keep theirs.
        EXPECT_EQ(Text(kTimes[c.level]), QStringLiteral("4"));
        EXPECT_EQ(Text(kHolders[c.level]), QString::fromUtf8(kClearedName));
        std::array<std::string, 4> names{"Ann", "Bea", "Cy", "Di"};
        names[static_cast<size_t>(c.level)] = kClearedName;
        EXPECT_EQ(OnDisk().best[c.level].seconds, 4);
        EXPECT_EQ(HoldersOf(OnDisk()), names);
        EXPECT_EQ(Named<PictureBox>("board")->surface(), board);
    }
}

TEST_F(BestTimeTest, OkStoresWhatTheBoxHolds) {
    struct Case {
        const char* what;
        std::function<void(QLineEdit*)> input;
        const char* stored;
    };
    const Case cases[] = {
        {"nothing typed", [](QLineEdit*) {}, "Name"},
        {"box emptied", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_Backspace); }, ""},
        {"typed over the selection", [](QLineEdit* box) { QTest::keyClicks(box, "Mia"); }, "Mia"},
        {"more than seven typed", [](QLineEdit* box) { QTest::keyClicks(box, "ABCDEFGHIJ"); }, "ABCDEFG"},
        {"appended at the caret",
         [](QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_End);
             QTest::keyClicks(box, "xyzw");
         },
         "Namexyz"},
        {"Japanese keys", [](QLineEdit* box) { TypeInto(box, QStringLiteral("ミア")); }, "ミア"},
        {"Japanese input method", [](QLineEdit* box) { CommitInto(box, QStringLiteral("はるぼらのなまえ")); },
         "はるぼらのなま"},
        // Seven characters as the player counts them: an emoji is one, and never half of one.
        {"emoji and letters", [](QLineEdit* box) { TypeInto(box, QStringLiteral("😀😀😀😀ab")); }, "😀😀😀😀ab"},
        {"emoji one key at a time",
         [](QLineEdit* box) {
             for (int i = 0; i < 9; ++i) TypeInto(box, QStringLiteral("😀"));
         },
         "😀😀😀😀😀😀😀"},
        {"emoji past seven by input method",
         [](QLineEdit* box) {
             QTest::keyClicks(box, "ab");
             CommitInto(box, QStringLiteral("😀😀😀😀😀😀"));
         },
         "ab😀😀😀😀😀"},
        {"a key into a full box at the caret",
         [](QLineEdit* box) {
             QTest::keyClicks(box, "ABCDEFG");
             QTest::keyClick(box, Qt::Key_Home);
             QTest::keyClick(box, Qt::Key_Right);
             QTest::keyClicks(box, "x");
         },
         "ABCDEFG"},
        {"pasted past seven",
         [](QLineEdit* box) {
             QGuiApplication::clipboard()->setText(QStringLiteral("1234😀6789"));
             QTest::keyClick(box, Qt::Key_End);
             box->paste();
         },
         "Name123"},
        // Controls and bidirectional overrides never reach a name, typed or set through the
        // accessibility interface, which sets the text without the box's check.
        {"controls typed", [](QLineEdit* box) { TypeInto(box, QStringLiteral("A\x01\x1b[31m\u0085\u202EB\u2066")); },
         "A[31mB"},
        {"controls set by a screen reader",
         [](QLineEdit* box) {
             QAccessibleInterface* access = QAccessible::queryAccessibleInterface(box);
             ASSERT_NE(access, nullptr);
             access->editableTextInterface()->replaceText(0, 4, QStringLiteral("\u202Eab\x7f\x1b\u2069c"));
         },
         "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        WriteFile("bestn.dat", NameFile({"Ann", "Bea", "Cy", "Di"}));
        Start(std::array<int32_t, 6>{10, 20, 30, 40, 0, 0});
        ReachRecordEntry(3);
        const Surface board = Named<PictureBox>("board")->surface();
        c.input(NameBox());
        Click("okButton");

        EXPECT_EQ(window->records().best[0].holder, c.stored);
        EXPECT_EQ(OnDisk().best[0].holder, c.stored);
        EXPECT_EQ(ReadFile("bestn.dat"), NameFile({c.stored, "Bea", "Cy", "Di"}));
        EXPECT_EQ(OnDisk().best[0].seconds, 3);

        // Back on the play screen: the finished board with its message, the clock stopped.
        EXPECT_FALSE(Shown("nameBox"));
        EXPECT_TRUE(NameBox()->text().isEmpty());
        EXPECT_FALSE(Shown("bestTimeTable"));
        EXPECT_FALSE(Shown("okButton"));
        EXPECT_TRUE(Shown("board"));
        EXPECT_TRUE(Shown("timePanel"));
        for (const char* word : {"newGameButton", "gameLevelButton", "titleButton"}) EXPECT_TRUE(Shown(word)) << word;
        EXPECT_TRUE(Shown("newBestMessage"));
        EXPECT_TRUE(Shown("congratulationsMessage"));
        EXPECT_EQ(Named<PictureBox>("board")->surface(), board);
        EXPECT_EQ(Text("clockLabel"), QStringLiteral("3"));
        EXPECT_EQ(Text("bestTimeLabel"), QStringLiteral("3"));
        EXPECT_FALSE(Named<QTimer>("clockTimer")->isActive());
        Surface want(414, 272), cover(89, 121);
        PaintScreen(want, cover, RealSheets(), 0, WallContent::GameWords);
        EXPECT_EQ(WallPicture(), want);
    }
}

TEST_F(BestTimeTest, EnterDoesNotTakeTheName) {
    Start();
    ReachRecordEntry();
    const QByteArray names = ReadFile("bestn.dat");
    QLineEdit* box = NameBox();
    QTest::keyClicks(box, "Mia");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_TRUE(Shown("nameBox"));
    EXPECT_TRUE(Shown("bestTimeTable"));
    EXPECT_FALSE(Shown("board"));
    EXPECT_EQ(box->text(), QStringLiteral("Mia"));
    EXPECT_EQ(window->records().best[0].holder, kClearedName);
    EXPECT_EQ(ReadFile("bestn.dat"), names);
}

// Without a pointer: Tab goes from the box to OK and back, and Space or Return on OK keep the
// name as a click does.
TEST_F(BestTimeTest, TabReachesOkWhosePressKeepsTheName) {
    for (const Qt::Key press : {Qt::Key_Space, Qt::Key_Return}) {
        Start();
        ReachRecordEntry();
        QLineEdit* box = NameBox();
        QTest::keyClicks(box, "Mia");
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), Named("okButton"));
        QTest::keyClick(Named("okButton"), Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), box);
        EXPECT_EQ(window->records().best[0].holder, kClearedName);
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_EQ(window->focusWidget(), Named("okButton"));
        QTest::keyClick(Named("okButton"), press);
        EXPECT_EQ(window->records().best[0].holder, "Mia") << press;
        EXPECT_TRUE(Shown("board")) << press;
        EXPECT_FALSE(Shown("nameBox")) << press;
        window.reset();
    }
}

// Seven characters, counted as the player sees them: one outside the basic plane (two UTF-16
// units) counts once, and a cut at the limit never leaves half of one.
TEST_F(BestTimeTest, ACutAtTheLimitKeepsWholeCharacters) {
    struct Case {
        const char* what;
        QString before;  // typed over "Name" first
        int caret;
        QString inserted;
        QString shown;
    };
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // U+1D11E, two UTF-16 units
    const Case cases[] = {
        {"at the end", QStringLiteral("あいうえおか"), 6, clef + clef, QStringLiteral("あいうえおか") + clef},
        {"in the middle", QStringLiteral("abcdef"), 3, clef + clef,
         QStringLiteral("abc") + clef + QStringLiteral("def")},
        {"seven fit whole", QString(), 0, QString(clef).repeated(8), QString(clef).repeated(7)},
        {"a whole one fits", QStringLiteral("abcdef"), 2, clef, QStringLiteral("ab") + clef + QStringLiteral("cdef")},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReachRecordEntry();
        QLineEdit* box = NameBox();
        if (!c.before.isEmpty())
            Commit(c.before);
        else
            QTest::keyClick(box, Qt::Key_Delete);
        box->setCursorPosition(c.caret);
        Commit(c.inserted);
        EXPECT_EQ(box->text(), c.shown);
        Type(clef);  // typing on at the limit adds no half either
        EXPECT_EQ(box->text(), c.shown);
        Click("okButton");
        EXPECT_EQ(window->records().best[0].holder, c.shown.toStdString());
        // Back to the title, where Clear on the best-time screen makes the next 0-second game
        // a new best again.
        Click("titleButton");
        Click("bestTimeItem");
        Click("clearButton");
        Click("tableTitleButton");
    }
}

TEST_F(BestTimeTest, ASecondEntryStartsAgainAndTheTableShowsTheLatestName) {
    Start();
    ReachRecordEntry(9);
    QTest::keyClicks(NameBox(), "Mia");
    Click("okButton");

    Click("newGameButton");
    EXPECT_FALSE(Shown("newBestMessage"));
    ReachRecordEntry(5);
    EXPECT_EQ(NameBox()->text(), kName);
    EXPECT_EQ(NameBox()->selectedText(), kName);
    // Mia's name left the row with her time: the new time has no holder until OK.
    EXPECT_EQ(Text("easyHolder"), QString::fromUtf8(kClearedName));
    QTest::keyClicks(NameBox(), "Lu");
    Click("okButton");

    Click("titleButton");
    Click("bestTimeItem");
    EXPECT_EQ(Text("easyTime"), QStringLiteral("5"));
    EXPECT_EQ(Text("easyHolder"), QStringLiteral("Lu"));
    EXPECT_FALSE(Shown("nameBox"));
}

}  // namespace
}  // namespace hv::test
