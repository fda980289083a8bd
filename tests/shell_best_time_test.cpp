// The best-time screen and record entry with the real widgets: opening, hover looks, Clear,
// Title, the name box after a new best and what OK stores.
#include "gfx/core/drawing.h"
#include "gfx/core/painter.h"
#include "tests/shell_window.h"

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
        PaintWall(wall, cover, window->sheets, window->best.colorNo());
        HeadingOverlay(wall, 162, 24, window->sheets.Title, 97, 148, 91, 19);
        return wall;
    }
    // The tiles under the table, at (72, 72) of the wall.
    Surface TilesUnderTable() const {
        Surface wall(414, 272), cover(89, 121), table(305, 145);
        PaintWall(wall, cover, window->sheets, window->best.colorNo());
        BackgroundCopy(table, wall, 72, 72);
        return table;
    }

    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }

    // From the title screen: Start, then every pair in turn, with `seconds` ticks of the
    // clock on the way. Ends on the tick that shows the last face.
    void PlayGame(int seconds = 0) {
        Form1& f = *window;
        if (!f.titleMenuItems[0]->isHidden()) Click(f.titleMenuItems[0]);
        ASSERT_FALSE(f.board->isHidden());
        auto turn = [&](int j) {
            f.ClickPieceArea(j);
            ASSERT_TRUE(f.turnTimer->isActive()) << "piece " << j << " took no click";
            for (int tick = 0; tick < 10 && f.turnTimer->isActive(); ++tick) f.TurnTimerTick();
        };
        const int kinds = f.play.game().kindCount();
        // A piece without a partner is the shuffle piece: turned first, so a pair ends the game.
        for (int j = 0; j < kinds; ++j)
            if (j + kinds >= f.play.game().pieceCount()) turn(j);
        for (int j = 0; j + kinds < f.play.game().pieceCount(); ++j) {
            turn(j);
            if (j == 0)
                for (int s = 0; s < seconds; ++s) f.ClockTimerTick();
            turn(j + kinds);
        }
    }
    // A game to a new best, and the tick of newBestTimer two seconds later.
    void ReachRecordEntry(int seconds = 0) {
        PlayGame(seconds);
        ASSERT_TRUE(window->newBestTimer->isActive()) << "no new best";
        ASSERT_FALSE(window->isEnabled());
        window->NewBestTimerTick();
        ASSERT_FALSE(window->nameBox->isHidden());
    }
    void Type(const QString& text) { TypeInto(window->nameBox, text); }
    void Commit(const QString& text) { CommitInto(window->nameBox, text); }
};

TEST_F(BestTimeTest, OpensOnTheTilesWithTheRecordsInTheTable) {
    WriteFile("bestn.dat", NameFile({"Ann", "", "Bo, Jr", "- - - - - -"}));
    Start(std::array<int32_t, 6>{11, 222, -3, 999, 1, 0});
    Form1& f = *window;
    Click(f.titleMenuItems[1]);

    for (Label* l : f.titleMenuItems) EXPECT_TRUE(l->isHidden());
    EXPECT_FALSE(f.bestTimeTable->isHidden());
    EXPECT_FALSE(f.bestTimeLabels[12]->isHidden());
    EXPECT_FALSE(f.bestTimeLabels[13]->isHidden());
    EXPECT_TRUE(f.bestTimeLabels[14]->isHidden());
    EXPECT_TRUE(f.nameBox->isHidden());
    EXPECT_TRUE(f.board->isHidden());
    EXPECT_EQ(f.bestTimeLabels[12]->geometry(), QRect(120, 234, 36, 13));
    EXPECT_EQ(f.bestTimeLabels[13]->geometry(), QRect(294, 234, 32, 13));

    Surface want = TableScreenWall();
    MaskedDraw(want, 120, 234, 36, 13, f.sheets.MsgP, 165, 13, 165, 26);
    MaskedDraw(want, 294, 234, 32, 13, f.sheets.MsgP, 64, 13, 64, 26);
    EXPECT_EQ(f.wall->surface(), want);
    EXPECT_EQ(f.bestTimeTable->surface(), TilesUnderTable());
    // The heading's white strokes show over the blue tiles.
    Surface bare(414, 272), cover(89, 121);
    PaintWall(bare, cover, f.sheets, 1);
    EXPECT_NE(f.wall->surface(), bare);

    const char* times[4] = {"11", "222", "999", "999"};  // a time below one second is no record
    const char* names[4] = {"Ann", "", "Bo, Jr", "- - - - - -"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(f.bestTimeLabels[4 + k]->text(), QString::fromLatin1(times[k])) << k;
        EXPECT_EQ(f.bestTimeLabels[8 + k]->text(), QString::fromUtf8(names[k])) << k;
    }
}

// The name box is made at the first record entry, not with the window: the title screen, the
// best-time screen and play do without it.
TEST_F(BestTimeTest, TheNameBoxIsMadeAtTheFirstRecordEntry) {
    Start(std::array<int32_t, 6>{10, 20, 30, 40, 0, 0});
    Form1& f = *window;
    EXPECT_EQ(f.nameBox.made(), nullptr);
    Click(f.titleMenuItems[1]);
    f.wall_MouseMove();
    Click(f.bestTimeLabels[13]);
    EXPECT_EQ(f.nameBox.made(), nullptr);
    ReachRecordEntry(3);
    ASSERT_NE(f.nameBox.made(), nullptr);
    EXPECT_EQ(f.nameBox.made()->parentWidget(), f.bestTimeTable);
    EXPECT_FALSE(f.nameBox.made()->isHidden());
    EXPECT_EQ(f.CurrentScreen(), Screen::RecordEntry);
}

TEST_F(BestTimeTest, ButtonsShowTheirHoverLookUnderThePointer) {
    Start();
    Form1& f = *window;
    struct Case {
        int index, x, w, h;
        const Surface* sheet;
        int cellX, maskY;
    };
    const Case cases[] = {{12, 120, 36, 13, &f.sheets.MsgP, 165, 13},
                          {13, 294, 32, 13, &f.sheets.MsgP, 64, 13},
                          {14, 194, 26, 15, &f.sheets.OkP, 0, 15}};
    Click(f.titleMenuItems[1]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        if (c.index == 14) {
            Click(f.bestTimeLabels[13]);
            ReachRecordEntry();
        }
        // The table's labels have no hover look.
        const Surface before = f.wall->surface();
        MoveOver(f.bestTimeLabels[4]);
        MoveOver(f.bestTimeLabels[9]);  // not under the name box
        EXPECT_EQ(f.wall->surface(), before);

        Surface want = before;
        MaskedDraw(want, c.x, 234, c.w, c.h, *c.sheet, c.cellX, c.maskY, c.cellX, 0);
        MoveOver(f.bestTimeLabels[c.index]);
        EXPECT_EQ(f.wall->surface(), want);
        // Back on bare wall the normal look returns.
        MoveOver(f.wall, {4, 260});
        EXPECT_EQ(f.wall->surface(), before);
    }
}

TEST_F(BestTimeTest, ClearResetsEveryRowAndBothFiles) {
    WriteFile("bestn.dat", NameFile({"Ann", "Bea", "Cy", "Di"}));
    Start(std::array<int32_t, 6>{10, 20, 30, 40, 2, 3});
    Form1& f = *window;
    Click(f.titleMenuItems[1]);
    const Surface screen = f.wall->surface();
    const QString cleared = QString::fromUtf8(kClearedName);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        RemoveRecords();
        Click(f.bestTimeLabels[12]);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(f.bestTimeLabels[4 + k]->text(), QStringLiteral("999"));
            EXPECT_EQ(f.bestTimeLabels[8 + k]->text(), cleared);
            EXPECT_EQ(f.best.bestT[k], 999);
            EXPECT_EQ(f.best.bestN[k], kClearedName);
        }
        const BestRecords disk = OnDisk();
        EXPECT_EQ(disk, f.best);
        EXPECT_EQ(disk.bestT[4], 2);  // colour and level kept
        EXPECT_EQ(disk.bestT[5], 3);
        EXPECT_EQ(ReadFile("bestn.dat"), NameFile({kClearedName, kClearedName, kClearedName, kClearedName}));
        EXPECT_EQ(f.wall->surface(), screen);
        EXPECT_FALSE(f.bestTimeTable->isHidden());
    }

    // Any game under 999 seconds is now a new best.
    Click(f.bestTimeLabels[13]);
    PlayGame(998);
    EXPECT_TRUE(f.newBestTimer->isActive());
    EXPECT_EQ(OnDisk().bestT[3], 998);
}

TEST_F(BestTimeTest, TitleGoesBackToTheTitleScreen) {
    Start();
    Form1& f = *window;
    const Surface title = f.wall->surface();
    Click(f.titleMenuItems[1]);
    Click(f.bestTimeLabels[13]);
    for (Label* l : f.titleMenuItems) EXPECT_FALSE(l->isHidden());
    EXPECT_TRUE(f.bestTimeTable->isHidden());
    EXPECT_TRUE(f.bestTimeLabels[12]->isHidden());
    EXPECT_TRUE(f.bestTimeLabels[13]->isHidden());
    EXPECT_EQ(f.wall->surface(), title);
    // The title menu works again.
    Click(f.titleMenuItems[1]);
    EXPECT_FALSE(f.bestTimeTable->isHidden());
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
        Form1& f = *window;
        PlayGame(4);
        ASSERT_TRUE(f.newBestTimer->isActive());
        // newBestTimer's tick has not come: the board and its message are still up.
        EXPECT_TRUE(f.nameBox->isHidden());
        EXPECT_FALSE(f.board->isHidden());
        const Surface board = f.board->surface();

        f.NewBestTimerTick();
        EXPECT_FALSE(f.newBestTimer->isActive());
        EXPECT_TRUE(f.isEnabled());
        for (QWidget* w :
             {static_cast<QWidget*>(f.board), static_cast<QWidget*>(f.timePanel), static_cast<QWidget*>(f.Label1[2]),
              static_cast<QWidget*>(f.Label1[3]), static_cast<QWidget*>(f.Label1[4]),
              static_cast<QWidget*>(f.bestTimeLabels[12]), static_cast<QWidget*>(f.bestTimeLabels[13])})
            EXPECT_TRUE(w->isHidden());
        EXPECT_FALSE(f.newBestLabels[0]->isHidden());  // still set visible, hidden only with the board
        EXPECT_FALSE(f.bestTimeTable->isHidden());
        EXPECT_FALSE(f.bestTimeLabels[14]->isHidden());
        EXPECT_EQ(f.bestTimeLabels[14]->geometry(), QRect(194, 234, 26, 15));

        EXPECT_EQ(f.nameBox->geometry(), QRect(192, c.top, 105, 19));
        EXPECT_EQ(f.nameBox->text(), kName);
        EXPECT_EQ(f.nameBox->selectedText(), kName);
        EXPECT_EQ(f.focusWidget(), f.nameBox);

        Surface want = TableScreenWall();
        MaskedDraw(want, 194, 234, 26, 15, f.sheets.OkP, 0, 15, 0, 30);
        EXPECT_EQ(f.wall->surface(), want);
        EXPECT_EQ(f.bestTimeTable->surface(), TilesUnderTable());
        // The new time is in the table and on disk with no holder yet: the previous holder's
        // name never stands beside a time that is not theirs. The other rows keep theirs.
        EXPECT_EQ(f.bestTimeLabels[4 + c.level]->text(), QStringLiteral("4"));
        EXPECT_EQ(f.bestTimeLabels[8 + c.level]->text(), QString::fromUtf8(kClearedName));
        std::array<std::string, 4> names{"Ann", "Bea", "Cy", "Di"};
        names[static_cast<size_t>(c.level)] = kClearedName;
        EXPECT_EQ(OnDisk().bestT[c.level], 4);
        EXPECT_EQ(OnDisk().bestN, names);
        EXPECT_EQ(f.board->surface(), board);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        WriteFile("bestn.dat", NameFile({"Ann", "Bea", "Cy", "Di"}));
        Start(std::array<int32_t, 6>{10, 20, 30, 40, 0, 0});
        Form1& f = *window;
        ReachRecordEntry(3);
        const Surface board = f.board->surface();
        c.input(f.nameBox);
        Click(f.bestTimeLabels[14]);

        EXPECT_EQ(f.best.bestN[0], c.stored);
        EXPECT_EQ(OnDisk().bestN[0], c.stored);
        EXPECT_EQ(ReadFile("bestn.dat"), NameFile({c.stored, "Bea", "Cy", "Di"}));
        EXPECT_EQ(OnDisk().bestT[0], 3);

        // Back on the play screen: the finished board with its message, the clock stopped.
        EXPECT_TRUE(f.nameBox->isHidden());
        EXPECT_TRUE(f.nameBox->text().isEmpty());
        EXPECT_TRUE(f.bestTimeTable->isHidden());
        EXPECT_TRUE(f.bestTimeLabels[14]->isHidden());
        EXPECT_FALSE(f.board->isHidden());
        EXPECT_FALSE(f.timePanel->isHidden());
        for (int i = 2; i <= 4; ++i) EXPECT_FALSE(f.Label1[i]->isHidden());
        EXPECT_FALSE(f.newBestLabels[0]->isHidden());
        EXPECT_FALSE(f.newBestLabels[1]->isHidden());
        EXPECT_EQ(f.board->surface(), board);
        EXPECT_EQ(f.timeLabels[0]->text(), QStringLiteral("3"));
        EXPECT_EQ(f.timeLabels[1]->text(), QStringLiteral("3"));
        EXPECT_FALSE(f.clockTimer->isActive());
        Surface want(414, 272), cover(89, 121);
        PaintScreen(want, cover, f.sheets, 0, WallContent::GameWords);
        EXPECT_EQ(f.wall->surface(), want);
    }
}

TEST_F(BestTimeTest, EnterDoesNotTakeTheName) {
    Start();
    Form1& f = *window;
    ReachRecordEntry();
    const QByteArray names = ReadFile("bestn.dat");
    QTest::keyClicks(f.nameBox, "Mia");
    QTest::keyClick(f.nameBox, Qt::Key_Return);
    QTest::keyClick(f.nameBox, Qt::Key_Enter);
    EXPECT_FALSE(f.nameBox->isHidden());
    EXPECT_FALSE(f.bestTimeTable->isHidden());
    EXPECT_TRUE(f.board->isHidden());
    EXPECT_EQ(f.nameBox->text(), QStringLiteral("Mia"));
    EXPECT_EQ(f.best.bestN[0], kClearedName);
    EXPECT_EQ(ReadFile("bestn.dat"), names);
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
    Form1& f = *window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReachRecordEntry();
        if (!c.before.isEmpty())
            Commit(c.before);
        else
            QTest::keyClick(f.nameBox, Qt::Key_Delete);
        f.nameBox->setCursorPosition(c.caret);
        Commit(c.inserted);
        EXPECT_EQ(f.nameBox->text(), c.shown);
        Type(clef);  // typing on at the limit adds no half either
        EXPECT_EQ(f.nameBox->text(), c.shown);
        Click(f.bestTimeLabels[14]);
        EXPECT_EQ(f.best.bestN[0], c.shown.toStdString());
        // Back to the title; the next 0-second game is a new best again once the time is reset.
        Click(f.Label1[4]);
        f.best.bestT[0] = 999;
    }
}

TEST_F(BestTimeTest, ASecondEntryStartsAgainAndTheTableShowsTheLatestName) {
    Start();
    Form1& f = *window;
    ReachRecordEntry(9);
    QTest::keyClicks(f.nameBox, "Mia");
    Click(f.bestTimeLabels[14]);

    Click(f.Label1[2]);  // New Game
    EXPECT_TRUE(f.newBestLabels[0]->isHidden());
    ReachRecordEntry(5);
    EXPECT_EQ(f.nameBox->text(), kName);
    EXPECT_EQ(f.nameBox->selectedText(), kName);
    // Mia's name left the row with her time: the new time has no holder until OK.
    EXPECT_EQ(f.bestTimeLabels[8]->text(), QString::fromUtf8(kClearedName));
    QTest::keyClicks(f.nameBox, "Lu");
    Click(f.bestTimeLabels[14]);

    Click(f.Label1[4]);  // Title
    Click(f.titleMenuItems[1]);
    EXPECT_EQ(f.bestTimeLabels[4]->text(), QStringLiteral("5"));
    EXPECT_EQ(f.bestTimeLabels[8]->text(), QStringLiteral("Lu"));
    EXPECT_TRUE(f.nameBox->isHidden());
}

}  // namespace
}  // namespace hv::test
