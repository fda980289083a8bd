// The main window with its real widgets: layout, start-up, settings, the normal looks that the
// pointer on bare wall brings back, the title menu and the caption buttons.
#include "gfx/core/drawing.h"
#include "tests/shell_window.h"

#include <QDir>
#include <QFontInfo>
#include <QTemporaryFile>

#include <cstdio>

#include <unistd.h>

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

using Form1Test = WindowTest;

TEST_F(Form1Test, ControlsStandWhereTheLayoutPutsThem) {
    Start();
    Form1& f = *window;
    struct Case {
        const char* name;
        QWidget* w;
        QWidget* parent;
        QRect rect;
    };
    const Case cases[] = {
        {"captionButtons(0)", f.captionButtons[0], &f, {332, 4, 16, 16}},
        {"captionButtons(1)", f.captionButtons[1], &f, {354, 4, 16, 16}},
        {"captionButtons(2)", f.captionButtons[2], &f, {398, 4, 16, 16}},
        {"captionButtons(3)", f.captionButtons[3], &f, {376, 4, 16, 16}},
        {"captionIcon", f.captionIcon, &f, {8, 4, 16, 16}},
        {"windowBorder", f.windowBorder, &f, {0, 0, 417, 298}},
        {"captionTitle", f.captionTitle, &f, {-8, 5, 427, 15}},
        {"captionBackground", f.captionBackground, &f, {0, 0, 417, 25}},
        {"board", f.board, &f, {16, 40, 305, 241}},
        {"wall", f.wall, &f, {1, 24, 414, 272}},
        {"timePanel", f.timePanel, f.wall, {320, 24, 89, 121}},
        {"bestTimeTable", f.bestTimeTable, f.wall, {72, 72, 305, 145}},
        {"settingsPanel", f.settingsPanel, f.wall, {191, 234, 32, 13}},
        {"timeLabels(0)", f.timeLabels[0], f.timePanel, {16, 24, 57, 22}},
        {"timeLabels(1)", f.timeLabels[1], f.timePanel, {16, 88, 57, 22}},
        {"Label1(0)", f.Label1[0], f.timePanel, {0, 0, 94, 16}},
        {"Label1(1)", f.Label1[1], f.timePanel, {0, 64, 94, 16}},
        {"nameBox", f.nameBox, f.bestTimeTable, {192, 0, 105, 19}},
        {"newBestLabels(0)", f.newBestLabels[0], f.board, {56, 96, 191, 33}},
        {"newBestLabels(1)", f.newBestLabels[1], f.board, {56, 128, 195, 19}},
        {"settingsFrames(0)", f.settingsFrames[0], f.wall, {40, 64, 169, 153}},
        {"settingsFrames(1)", f.settingsFrames[1], f.wall, {240, 64, 137, 153}},
        {"settingsLabels(0)", f.settingsLabels[0], f.wall, {240, 80, 137, 16}},
        {"bestTimeLabels(4)", f.bestTimeLabels[4], f.bestTimeTable, {112, 0, 41, 16}},
        {"bestTimeLabels(11)", f.bestTimeLabels[11], f.bestTimeTable, {192, 120, 105, 16}},
        // Placed by start-up.
        {"titleMenuItems(0)", f.titleMenuItems[0], f.wall, {68, 108, 81, 25}},
        {"titleMenuItems(1)", f.titleMenuItems[1], f.wall, {68, 146, 137, 25}},
        {"titleMenuItems(2)", f.titleMenuItems[2], f.wall, {68, 184, 97, 25}},
        {"titleMenuItems(3)", f.titleMenuItems[3], f.wall, {224, 108, 81, 25}},
        {"titleMenuItems(4)", f.titleMenuItems[4], f.wall, {224, 146, 145, 25}},
        {"titleMenuItems(5)", f.titleMenuItems[5], f.wall, {224, 184, 81, 25}},
        {"Label1(2)", f.Label1[2], f.wall, {335, 168, 64, 13}},
        {"Label1(3)", f.Label1[3], f.wall, {333, 198, 69, 13}},
        {"Label1(4)", f.Label1[4], f.wall, {350, 228, 32, 13}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.w->parentWidget(), c.parent) << c.name;
        EXPECT_EQ(c.w->geometry(), c.rect) << c.name;
    }
    // Labels sized to their text keep their place.
    const std::pair<Label*, QPoint> placed[] = {{f.Label1[5], {348, 24}},          {f.Label1[8], {348, 96}},
                                                {f.settingsLabels[1], {56, 80}},   {f.settingsLabels[5], {104, 184}},
                                                {f.settingsLabels[7], {288, 112}}, {f.settingsLabels[10], {288, 184}},
                                                {f.bestTimeLabels[3], {0, 120}}};
    for (const auto& [l, at] : placed) {
        EXPECT_EQ(l->pos(), at) << l->text().toStdString();
        EXPECT_GT(l->width(), 0);
    }
    EXPECT_EQ(f.captionButtons[0]->toolTip(), QStringLiteral(" バージョン情報 "));
    EXPECT_EQ(f.titleMenuItems[5]->toolTip(), QStringLiteral(" 終了 "));
    EXPECT_EQ(f.bestTimeLabels[14]->toolTip(), QStringLiteral(" タイトル画面 "));
    EXPECT_EQ(f.captionTitle->text(), QStringLiteral("Halvora"));
    const QString buttons[4] = {QStringLiteral(" !"), QStringLiteral("?"), QStringLiteral("×"), QStringLiteral("_")};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.captionButtons[i]->text(), buttons[i]);
    EXPECT_FALSE(f.turnTimer->isActive() || f.clockTimer->isActive() || f.newBestTimer->isActive());
}

TEST_F(Form1Test, LayoutFacesAreTheGothicStandInsAtPixelSizes) {
    Start();
    const QFontInfo proportional(window->captionTitle->font());
    EXPECT_EQ(proportional.family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(proportional.pixelSize(), 13);
    const QFontInfo fixed(window->captionButtons[2]->font());
    EXPECT_EQ(fixed.family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QFontInfo(window->bestTimeLabels[0]->font()).pixelSize(), 16);
}

TEST_F(Form1Test, OpensOnTheTitleScreenInTheStoredColour) {
    Start();
    Form1& f = *window;
    EXPECT_EQ(f.size(), QSize(417, 299));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    for (Label* l : f.titleMenuItems) EXPECT_FALSE(l->isHidden());
    for (QWidget* w :
         {static_cast<QWidget*>(f.board), static_cast<QWidget*>(f.timePanel), static_cast<QWidget*>(f.bestTimeTable),
          static_cast<QWidget*>(f.settingsPanel), static_cast<QWidget*>(f.Label1[2])})
        EXPECT_TRUE(w->isHidden());
    Surface want(414, 272), cover(89, 121);
    PaintScreen(want, cover, f.sheets, 0, WallContent::TitleArtwork);
    EXPECT_EQ(f.wall->surface(), want);
    EXPECT_TRUE(Exists("bestt.dat") && Exists("bestn.dat"));
}

TEST_F(Form1Test, ApplySettingsTakesEveryStoredColourAndLevel) {
    const Colour boards[4] = {0x8D86E6, 0xF7B399, 0x58D2F5, 0xC0C0C0};
    const int pieces[4] = {16, 24, 36, 49};
    for (int colour = 0; colour < 4; ++colour)
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(testing::Message() << "colour " << colour << " level " << level);
            window.reset();
            Start(std::array<int32_t, 6>{11, 22, 33, 44, colour, level});
            Form1& f = *window;
            EXPECT_EQ(f.best.colorNo(), colour);
            EXPECT_EQ(f.play.game().level(), level + 1);
            EXPECT_EQ(f.board->backColour(), boards[colour]);
            EXPECT_EQ(f.boardBackground.colour(0, 0), boards[colour]);
            EXPECT_EQ(f.timeLabels[1]->text(), QString::number(11 * (level + 1)));
            EXPECT_EQ(f.timeLabels[0]->text(), QStringLiteral("0"));
            EXPECT_EQ(f.Label1[9]->y(), f.Label1[5 + level]->y());
            EXPECT_EQ(f.settingsLabels[6]->y(), f.settingsLabels[2 + colour]->y());
            EXPECT_EQ(f.settingsLabels[11]->y(), f.settingsLabels[7 + level]->y());
            int shown = 0;
            for (auto* d : f.pieceAreas) shown += !d->isHidden();
            EXPECT_EQ(shown, pieces[level]);
            // The time panel carries the tiles of the colour behind it.
            EXPECT_EQ(f.timePanel->surface().pixel(0, 0), f.sheets.bpic.pixel(16 * colour, 8));
        }
}

TEST_F(Form1Test, EveryApplicationRewritesTheRecordsAndDealsAgain) {
    Start();
    RemoveRecords();
    window->ApplySettings();
    EXPECT_TRUE(Exists("bestt.dat") && Exists("bestn.dat"));
    EXPECT_EQ(window->timeLabels[0]->text(), QStringLiteral("0"));
}

// Records moving to a new home start from the old folder's files and are saved in the new
// home alone; the old files are only read.
TEST_F(Form1Test, RecordsNotInTheirHomeYetStartFromTheSeedFolder) {
    QTemporaryDir old;
    ASSERT_TRUE(old.isValid());
    const QByteArray oldT = BestTBytes({40, 50, 60, 70, 2, 3});
    const QByteArray oldN = "\"Ann\"\r\n\"Ben\"\r\n\"Cy\"\r\n\"Di\"\r\n";
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(old.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("bestt.dat"), oldT);
    write(QStringLiteral("bestn.dat"), oldN);
    seedFolder = old.path();
    Start();
    EXPECT_EQ(window->best.bestT, (std::array<int32_t, 6>{40, 50, 60, 70, 2, 3}));
    EXPECT_EQ(window->best.bestN[0], "Ann");
    EXPECT_EQ(window->play.game().level(), 4) << "the stored level is applied";
    QFile home(dir.filePath(QStringLiteral("bestt.dat")));
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    EXPECT_EQ(home.readAll(), oldT) << "start-up saved the seeded records in the home";
    for (const char* name : {"bestt.dat", "bestn.dat"}) {
        QFile f(old.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), name[4] == 't' ? oldT : oldN) << name << " in the old folder is untouched";
    }

    // Once the home holds a file, the seed no longer counts.
    window.reset();
    WriteFile("bestt.dat", BestTBytes({1, 2, 3, 4, 0, 0}));
    Start();
    EXPECT_EQ(window->best.bestT, (std::array<int32_t, 6>{1, 2, 3, 4, 0, 0}));
}

// A save that fails prints one line naming the file and the reason, once per run for the
// same failure, however often the records are saved and even after a save went through.
TEST_F(Form1Test, AFailedSaveIsReportedOncePerRunOnStderr) {
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    const QString blocker = dir.filePath(QStringLiteral("bestt.dat"));
    QDir().mkdir(blocker);  // a folder where the file should be: every save of it fails
    Start();                // saves twice at start
    window->ApplySettings();
    window->ApplySettings();
    QDir().rmdir(blocker);
    window->ApplySettings();  // goes through
    QFile::remove(blocker);
    QDir().mkdir(blocker);
    window->ApplySettings();  // the same failure again
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    capture.seek(0);
    const QList<QByteArray> lines = capture.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1) << capture.fileName().toStdString();
    EXPECT_TRUE(lines[0].startsWith("halvora: records not saved: ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QFile::encodeName(blocker))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("Is a directory")) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains("bestn.dat")) << "the file that was saved is not named";
}

// The deal comes from the clock the window is given: another reading, another board.
TEST_F(Form1Test, TheDealFollowsTheClockReading) {
    auto dealAt = [this](uint64_t reading) {
        Start(std::nullopt, [reading] { return reading; });
        std::vector<std::pair<int, int>> places;
        for (int j = 0; j < window->play.game().pieceCount(); ++j)
            places.push_back({window->play.game().piece(j).x, window->play.game().piece(j).y});
        window.reset();
        return places;
    };
    const auto first = dealAt(1'700'000'000'000'000'000ull);
    EXPECT_EQ(dealAt(1'700'000'000'000'000'000ull), first);
    EXPECT_NE(dealAt(1'700'000'001'000'000'000ull), first);
    EXPECT_NE(dealAt(1'700'000'000'000'000'001ull), first);
}

// A control that no screen's list names would stay up on every screen, taking clicks where a
// transparent hit area shows nothing; one left out of a hide would depend on the way there.
TEST_F(Form1Test, EveryControlBelongsToSomeScreensAndEachScreenShowsTheSameWhereverFrom) {
    Start();
    Form1& f = *window;
    std::vector<QWidget*> controls = {f.board, f.nameBox};
    for (QObject* o : f.wall->children())
        if (auto* w = qobject_cast<QWidget*>(o)) controls.push_back(w);
    auto shownAfter = [&](Screen from, Screen to) {
        f.ShowScreen(from);
        f.ShowScreen(to);
        EXPECT_EQ(f.CurrentScreen(), to);
        std::vector<bool> shown;
        for (const QWidget* w : controls) shown.push_back(!w->isHidden());
        return shown;
    };
    std::array<std::vector<bool>, kScreenCount> shownOn;
    for (int s = 0; s < kScreenCount; ++s) shownOn[s] = shownAfter(Screen::Title, static_cast<Screen>(s));
    for (int from = 0; from < kScreenCount; ++from)
        for (int to = 0; to < kScreenCount; ++to)
            EXPECT_EQ(shownAfter(static_cast<Screen>(from), static_cast<Screen>(to)), shownOn[to])
                << "screen " << to << " after screen " << from;
    for (size_t i = 0; i < controls.size(); ++i) {
        int screens = 0;
        for (const std::vector<bool>& shown : shownOn) screens += shown[i];
        const QRect r = controls[i]->geometry();
        const std::string control = std::string(controls[i]->metaObject()->className()) + " at " +
                                    std::to_string(r.x()) + "," + std::to_string(r.y());
        EXPECT_GT(screens, 0) << control << " shows on no screen";
        EXPECT_LT(screens, kScreenCount) << control << " shows on every screen";
    }
}

// Each screen's hover look goes back when the pointer reaches bare wall.
TEST_F(Form1Test, PointerOnBareWallRestoresTheScreensNormalLook) {
    Start();
    Form1& f = *window;
    const QPoint bare(4, 260);

    // Caption buttons, on every screen.
    f.HoverCaptionButton(2);
    ASSERT_EQ(f.captionButtons[2]->backColour(), 0x0000FFu);
    MoveOver(f.wall, bare);
    EXPECT_EQ(f.captionButtons[2]->backColour(), 0xFFFFFFu);

    // Title screen: a highlight is painted over, lastHoveredMenuItem stays.
    const Surface title = f.wall->surface();
    f.HoverTitleMenuItem(0);
    ASSERT_NE(f.wall->surface(), title);
    MoveOver(f.wall, bare);
    EXPECT_EQ(f.wall->surface(), title);
    EXPECT_EQ(f.lastHoveredMenuItem, 0);

    // Level chooser: black labels back to light green, nothing repainted.
    f.ShowScreen(Screen::LevelChooser);
    f.Label1[6]->setForeColour(0x000000);
    f.Label1[9]->setForeColour(0x000000);
    f.Label1[7]->setForeColour(0x123456);
    const Surface before = f.wall->surface();
    TitleHover(f.wall->surface(), f.sheets.Title, 97, 111, 50, 19);
    MoveOver(f.wall, bare);
    EXPECT_EQ(f.Label1[6]->foreColour(), 0xC0FFC0u);
    EXPECT_EQ(f.Label1[9]->foreColour(), 0xC0FFC0u);
    EXPECT_EQ(f.Label1[7]->foreColour(), 0x123456u);
    EXPECT_NE(f.wall->surface(), before);  // the level chooser repaints nothing

    // Record entry redraws its OK button, the best-time screen its Clear and Title words.
    struct Look {
        int x, y, w, h;
        const Surface* sheet;
        int maskY, normalY, hoverY, cellX;
    };
    const Look ok{194, 234, 26, 15, &f.sheets.OkP, 15, 30, 0, 0};
    const Look clear{120, 234, 36, 13, &f.sheets.MsgP, 13, 26, 0, 165};
    const Look titleWord{294, 234, 32, 13, &f.sheets.MsgP, 13, 26, 0, 64};
    auto normalAt = [&](const Look& l) {
        Surface s = f.wall->surface();
        MaskedDraw(s, l.x, l.y, l.w, l.h, *l.sheet, l.cellX, l.maskY, l.cellX, l.normalY);
        return s;
    };
    auto hover = [&](const Look& l) {
        MaskedDraw(f.wall->surface(), l.x, l.y, l.w, l.h, *l.sheet, l.cellX, l.maskY, l.cellX, l.hoverY);
    };
    f.ShowScreen(Screen::RecordEntry);
    Surface want = normalAt(ok);
    hover(ok);
    MoveOver(f.wall, bare);
    EXPECT_EQ(f.wall->surface(), want);
    f.ShowScreen(Screen::BestTime);
    Surface both = f.wall->surface();
    MaskedDraw(both, clear.x, clear.y, clear.w, clear.h, *clear.sheet, 165, 13, 165, 26);
    MaskedDraw(both, titleWord.x, titleWord.y, titleWord.w, titleWord.h, *titleWord.sheet, 64, 13, 64, 26);
    hover(clear);
    hover(titleWord);
    MoveOver(f.wall, bare);
    EXPECT_EQ(f.wall->surface(), both);

    // Settings screen: black items back, the Title word of settingsPanel in its normal look.
    f.ShowScreen(Screen::Settings);
    f.settingsLabels[3]->setForeColour(0x000000);
    f.settingsLabels[9]->setForeColour(0x000000);
    MaskedDraw(f.settingsPanel->surface(), 0, 0, 32, 13, f.sheets.MsgP, 64, 13, 64, 0);
    Surface optionWant = f.settingsPanel->surface();
    MaskedDraw(optionWant, 0, 0, 32, 13, f.sheets.MsgP, 64, 13, 64, 26);
    MoveOver(f.wall, bare);
    EXPECT_EQ(f.settingsLabels[3]->foreColour(), 0xC0FFC0u);
    EXPECT_EQ(f.settingsLabels[9]->foreColour(), 0xFFFFC0u);
    EXPECT_EQ(f.settingsPanel->surface(), optionWant);
}

TEST_F(Form1Test, TitleMenuAppliesSettingsOnlyWhenTheItemChanges) {
    Start();
    Form1& f = *window;
    RemoveRecords();
    MoveOver(f.titleMenuItems[0]);  // lastHoveredMenuItem starts at 0: only the highlight
    EXPECT_FALSE(Exists("bestt.dat"));
    Surface highlight = f.wall->surface();
    Surface title(414, 272), cover(89, 121);
    PaintScreen(title, cover, f.sheets, 0, WallContent::TitleArtwork);
    TitleHover(title, f.sheets.Title, 97, 111, 50, 19);
    EXPECT_EQ(highlight, title);

    MoveOver(f.titleMenuItems[2]);
    EXPECT_TRUE(Exists("bestt.dat"));
    RemoveRecords();
    MoveOver(f.wall, {4, 260});
    MoveOver(f.titleMenuItems[5]);  // across bare wall to another item: applied once, one highlight
    EXPECT_TRUE(Exists("bestt.dat"));
    PaintScreen(title, cover, f.sheets, 0, WallContent::TitleArtwork);
    TitleHover(title, f.sheets.Title, 254, 186, 43, 19);
    EXPECT_EQ(f.wall->surface(), title);
    EXPECT_EQ(f.lastHoveredMenuItem, 5);

    RemoveRecords();
    MoveOver(f.wall, {4, 260});
    MoveOver(f.titleMenuItems[5], {30, 5});  // back onto the same item
    EXPECT_FALSE(Exists("bestt.dat"));
}

TEST_F(Form1Test, StartOpensThePlayScreenWithTheStoredLevel) {
    Start(std::array<int32_t, 6>{100, 200, 300, 400, 2, 1});
    Form1& f = *window;
    QTest::mouseClick(f.titleMenuItems[0], Qt::LeftButton, {}, {10, 10});
    for (Label* l : f.titleMenuItems) EXPECT_TRUE(l->isHidden());
    EXPECT_FALSE(f.board->isHidden());
    EXPECT_FALSE(f.timePanel->isHidden());
    for (int i = 2; i <= 4; ++i) EXPECT_FALSE(f.Label1[i]->isHidden());
    EXPECT_EQ(f.play.game().level(), 2);
    EXPECT_EQ(f.timeLabels[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.timeLabels[1]->text(), QStringLiteral("200"));
    int shown = 0;
    for (auto* d : f.pieceAreas) shown += !d->isHidden();
    EXPECT_EQ(shown, 24);
    EXPECT_FALSE(f.turnTimer->isActive() || f.clockTimer->isActive());
    Surface want(414, 272), cover(89, 121);
    PaintScreen(want, cover, f.sheets, 2, WallContent::GameWords);
    EXPECT_EQ(f.wall->surface(), want);

    // A click on a piece starts the clock and the turn.
    QTest::mouseClick(f.pieceAreas[0], Qt::LeftButton, {}, {16, 16});
    EXPECT_TRUE(f.turnTimer->isActive());
    EXPECT_TRUE(f.clockTimer->isActive());
    EXPECT_EQ(f.turnTimer->interval(), 20);
}

TEST_F(Form1Test, CaptionButtonsActOnTheButtonLastUnderThePointer) {
    Start();
    Form1& f = *window;
    constexpr Colour white = 0xFFFFFF, red = 0x0000FF, grey = 0x808080;
    MoveOver(f.captionButtons[1]);
    EXPECT_EQ(f.hoveredCaptionButton, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.captionButtons[i]->backColour(), i == 1 ? red : white);
    MoveOver(f.captionButtons[3]);
    EXPECT_EQ(f.captionButtons[1]->backColour(), white);
    EXPECT_EQ(f.captionButtons[3]->backColour(), red);

    // A press acts on hoveredCaptionButton, whichever button the event came from.
    f.hoveredCaptionButton = 1;
    f.PressCaptionButton(3);
    EXPECT_EQ(f.captionButtons[1]->backColour(), grey);
    EXPECT_EQ(f.captionButtons[1]->foreColour(), 0xFFFFFFu);
    f.HoverCaptionButton(1);  // pressed stays grey
    EXPECT_EQ(f.captionButtons[1]->backColour(), grey);
    // "?" released with the help page missing beside the test: normal look, nothing else.
    f.ReleaseCaptionButton(3);
    EXPECT_EQ(f.captionButtons[1]->backColour(), white);
    EXPECT_EQ(f.captionButtons[1]->foreColour(), 0x000000u);
    EXPECT_FALSE(f.isHidden());

    // A right-button press and release off the button still runs its action: "_" minimises.
    MoveOver(f.captionButtons[3]);
    QTest::mousePress(f.captionButtons[3], Qt::RightButton, {}, {8, 8});
    EXPECT_EQ(f.captionButtons[3]->backColour(), grey);
    QTest::mouseRelease(f.captionButtons[3], Qt::RightButton, {}, {40, 40});
    EXPECT_TRUE(f.windowState() & Qt::WindowMinimized);

    // The middle button does the same; "?" with the help page missing changes nothing.
    f.setWindowState(Qt::WindowNoState);
    MoveOver(f.captionButtons[1]);
    const Surface before = f.wall->surface();
    QTest::mousePress(f.captionButtons[1], Qt::MiddleButton, {}, {8, 8});
    EXPECT_EQ(f.captionButtons[1]->backColour(), grey);
    QTest::mouseRelease(f.captionButtons[1], Qt::MiddleButton, {}, {8, 8});
    EXPECT_EQ(f.captionButtons[1]->backColour(), white);
    EXPECT_EQ(f.wall->surface(), before);
    EXPECT_FALSE(f.titleMenuItems[0]->isHidden());

    // A button stays red when the pointer leaves the window without crossing anything else.
    MoveOver(f.captionButtons[2]);
    QCursor::setPos(f.mapToGlobal(QPoint(-50, -50)));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.captionButtons[2]->backColour(), red);

    // Over the caption label or the window's own area every button is normal again.
    f.HoverCaptionButton(0);
    MoveOver(f.captionTitle, {100, 5});
    EXPECT_EQ(f.captionButtons[0]->backColour(), white);
    f.HoverCaptionButton(0);
    MoveOver(&f, {200, 1});
    EXPECT_EQ(f.captionButtons[0]->backColour(), white);
}

TEST_F(Form1Test, PressOnTheIconOrAButtonNeverDragsTheWindow) {
    Start();
    Form1& f = *window;
    const QPoint at = f.pos();
    for (QWidget* w : {static_cast<QWidget*>(f.captionIcon), static_cast<QWidget*>(f.captionButtons[1])}) {
        QTest::mousePress(w, Qt::LeftButton, {}, {4, 4});
        QTest::mouseMove(w, {30, 30});
        QTest::mouseRelease(w, Qt::LeftButton, {}, {30, 30});
        EXPECT_EQ(f.pos(), at);
    }
    // A right-button press on the caption label does not move it either.
    QTest::mousePress(f.captionTitle, Qt::RightButton, {}, {100, 5});
    QTest::mouseMove(f.captionTitle, {150, 40});
    QTest::mouseRelease(f.captionTitle, Qt::RightButton, {}, {150, 40});
    EXPECT_EQ(f.pos(), at);
}

}  // namespace
}  // namespace hv::test
