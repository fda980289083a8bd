// The main window with its real widgets: layout, start-up, settings, the normal looks that the
// pointer on bare wall brings back, the title menu and the caption buttons.
#include "gfx/core/drawing.h"
#include "tests/best_records_helpers.h"
#include "tests/shell_window.h"

#include <QDir>
#include <QFontInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>

#include <unistd.h>

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

constexpr Colour kBoards[4] = {0x8D86E6, 0xF7B399, 0x58D2F5, 0xC0C0C0};
constexpr QPoint kBareWall{4, 260};
const char* const kTitleMenu[6] = {"startItem", "bestTimeItem", "optionItem", "helpItem", "aboutItem", "exitItem"};
const char* const kCaptionButtons[4] = {"aboutButton", "helpButton", "closeButton", "minimiseButton"};
const char* const kLevelEntries[4] = {"easyEntry", "normalEntry", "hardEntry", "shuffleLevelEntry"};
const char* const kColourOptions[4] = {"pinkOption", "blueOption", "yellowOption", "grayOption"};
const char* const kLevelOptions[4] = {"easyOption", "normalOption", "hardOption", "shuffleLevelOption"};

class MainWindowTest : public WindowTest {
protected:
    int PiecesShown() const {
        int shown = 0;
        for (int j = 0; j < kMaxPieces; ++j) shown += !PieceArea(j)->isHidden();
        return shown;
    }
    std::vector<std::pair<int, int>> Places() const {
        std::vector<std::pair<int, int>> places;
        for (int j = 0; j < window->game().pieceCount(); ++j)
            places.push_back({window->game().piece(j).x, window->game().piece(j).y});
        return places;
    }
};

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    Start();
    OpenScreensBesideTheTitle();
    struct Case {
        const char* name;
        const char* parent;  // none: the window itself
        QRect rect;
    };
    const Case cases[] = {
        {"aboutButton", nullptr, {332, 4, 16, 16}},
        {"helpButton", nullptr, {354, 4, 16, 16}},
        {"closeButton", nullptr, {398, 4, 16, 16}},
        {"minimiseButton", nullptr, {376, 4, 16, 16}},
        {"captionIcon", nullptr, {8, 4, 16, 16}},
        {"windowBorder", nullptr, {0, 0, 417, 298}},
        {"captionTitle", nullptr, {-8, 5, 427, 15}},
        {"captionBackground", nullptr, {0, 0, 417, 25}},
        {"board", nullptr, {16, 40, 305, 241}},
        {"wall", nullptr, {1, 24, 414, 272}},
        {"timePanel", "wall", {320, 24, 89, 121}},
        {"bestTimeTable", "wall", {72, 72, 305, 145}},
        {"settingsBackButton", "wall", {191, 234, 32, 13}},
        {"clockLabel", "timePanel", {16, 24, 57, 22}},
        {"bestTimeLabel", "timePanel", {16, 88, 57, 22}},
        {"timeCaption", "timePanel", {0, 0, 94, 16}},
        {"bestTimeCaption", "timePanel", {0, 64, 94, 16}},
        {"newBestMessage", "board", {56, 96, 191, 33}},
        {"congratulationsMessage", "board", {56, 128, 195, 19}},
        {"colourListFrame", "wall", {40, 64, 169, 153}},
        {"levelListFrame", "wall", {240, 64, 137, 153}},
        {"levelListHeading", "wall", {240, 80, 137, 16}},
        {"easyTime", "bestTimeTable", {112, 0, 41, 16}},
        {"shuffleLevelHolder", "bestTimeTable", {192, 120, 105, 16}},
        // Placed by start-up.
        {"startItem", "wall", {68, 108, 81, 25}},
        {"bestTimeItem", "wall", {68, 146, 137, 25}},
        {"optionItem", "wall", {68, 184, 97, 25}},
        {"helpItem", "wall", {224, 108, 81, 25}},
        {"aboutItem", "wall", {224, 146, 145, 25}},
        {"exitItem", "wall", {224, 184, 81, 25}},
        {"newGameButton", "wall", {335, 168, 64, 13}},
        {"gameLevelButton", "wall", {333, 198, 69, 13}},
        {"titleButton", "wall", {350, 228, 32, 13}},
    };
    for (const Case& c : cases) {
        const QWidget* w = Named(c.name);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->parentWidget(), c.parent ? Named(c.parent) : window.get()) << c.name;
        EXPECT_EQ(w->geometry(), c.rect) << c.name;
    }
    // Labels sized to their text keep their place.
    const std::pair<const char*, QPoint> placed[] = {{"easyEntry", {348, 24}},
                                                     {"shuffleLevelEntry", {348, 96}},
                                                     {"colourListHeading", {56, 80}},
                                                     {"grayOption", {104, 184}},
                                                     {"easyOption", {288, 112}},
                                                     {"shuffleLevelOption", {288, 184}},
                                                     {"shuffleLevelRowCaption", {0, 120}}};
    for (const auto& [name, at] : placed) {
        const QWidget* l = Named<Label>(name);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->pos(), at) << name;
        EXPECT_GT(l->width(), 0) << name;
    }
    EXPECT_EQ(Named("aboutButton")->toolTip(), QStringLiteral(" バージョン情報 "));
    EXPECT_EQ(Named("exitItem")->toolTip(), QStringLiteral(" 終了 "));
    EXPECT_EQ(Named<Label>("captionTitle")->text(), QStringLiteral("Halvora"));
    const QString buttons[4] = {QStringLiteral(" !"), QStringLiteral("?"), QStringLiteral("×"), QStringLiteral("_")};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Named<Label>(kCaptionButtons[i])->text(), buttons[i]);
    for (const char* timer : {"turnTimer", "clockTimer", "newBestTimer"})
        EXPECT_FALSE(Named<QTimer>(timer)->isActive()) << timer;

    // The name box, made when record entry first shows, stands on the row of the level played.
    Click("startItem");
    ClearBoard();
    Tick("newBestTimer");
    ASSERT_EQ(window->CurrentScreen(), Screen::RecordEntry);
    const QWidget* box = Named("nameBox");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parentWidget(), Named("bestTimeTable"));
    EXPECT_EQ(box->geometry(), QRect(192, 0, 105, 19));
    EXPECT_EQ(Named("okButton")->toolTip(), QStringLiteral(" タイトル画面 "));
}

TEST_F(MainWindowTest, LayoutFacesAreTheGothicStandInsAtPixelSizes) {
    Start();
    const QFontInfo proportional(Named("captionTitle")->font());
    EXPECT_EQ(proportional.family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(proportional.pixelSize(), 13);
    const QFontInfo fixed(Named("closeButton")->font());
    EXPECT_EQ(fixed.family(), QStringLiteral("IPAGothic"));
    Click("bestTimeItem");
    EXPECT_EQ(QFontInfo(Named("easyRowCaption")->font()).pixelSize(), 16);
}

TEST_F(MainWindowTest, OpensOnTheTitleScreenInTheStoredColour) {
    Start();
    EXPECT_EQ(window->size(), QSize(417, 299));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    for (const char* item : kTitleMenu) EXPECT_FALSE(Named(item)->isHidden()) << item;
    for (const char* name : {"board", "timePanel"}) EXPECT_FALSE(Shown(name)) << name;
    // The other screens' controls are made when their screen first opens, and hidden when it is left.
    const char* others[] = {"bestTimeTable", "settingsBackButton", "newGameButton", "easyEntry", "okButton"};
    for (const char* name : others) EXPECT_FALSE(window->findChild<QWidget*>(QString::fromLatin1(name))) << name;
    Surface want(414, 272), cover(89, 121);
    PaintScreen(want, cover, RealSheets(), 0, WallContent::TitleArtwork);
    EXPECT_EQ(Named<PictureBox>("wall")->surface(), want);
    EXPECT_TRUE(Exists("bestt.dat") && Exists("bestn.dat"));
    OpenScreensBesideTheTitle();
    for (const char* name : {"board", "timePanel", "bestTimeTable", "settingsBackButton", "newGameButton", "easyEntry"})
        EXPECT_TRUE(Named(name)->isHidden()) << name;
    EXPECT_EQ(Named<PictureBox>("wall")->surface(), want);
}

// A start makes only what the title screen shows: the board, the time panel, the other screens,
// the name box and the about window are made the first time they show. The one hidden widget is
// the announcer, which a screen reader holds from the start to hear what the window says.
TEST_F(MainWindowTest, AStartMakesOnlyTheWidgetsTheTitleScreenShows) {
    Start();
    QList<QWidget*> made = window->findChildren<QWidget*>();
    made.prepend(window.get());
    std::string hidden;
    int shown = 0;
    for (const QWidget* w : made) {
        if (w->isVisible())
            ++shown;
        else if (w->objectName() != QStringLiteral("announcer"))
            hidden += std::string(" ") + w->metaObject()->className() + " " + w->objectName().toStdString() + ";";
    }
    EXPECT_EQ(hidden, "") << made.size() << " widgets made at start, " << shown << " of them shown";
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("announcer")));
}

TEST_F(MainWindowTest, StartUpAppliesEveryStoredColourAndLevel) {
    const int pieces[4] = {16, 24, 36, 49};
    for (int colour = 0; colour < 4; ++colour)
        for (int level = 0; level < 4; ++level) {
            SCOPED_TRACE(testing::Message() << "colour " << colour << " level " << level);
            window.reset();
            Start(std::array<int32_t, 6>{11, 22, 33, 44, colour, level});
            EXPECT_EQ(window->records().settings.colour, colour);
            EXPECT_EQ(window->game().level(), level + 1);
            // The screens, the board and the time panel made later take the stored settings as
            // they are made.
            OpenScreensBesideTheTitle();
            const auto* board = Named<PictureBox>("board");
            EXPECT_EQ(board->backColour(), kBoards[colour]);
            EXPECT_EQ(Named<Label>("bestTimeLabel")->text(), QString::number(11 * (level + 1)));
            EXPECT_EQ(Named<Label>("clockLabel")->text(), QStringLiteral("0"));
            // The board's picture, made as the board first showed, is dealt over its colour: a
            // corner no piece covers shows it.
            EXPECT_EQ(board->surface().colour(0, 0), kBoards[colour]);
            EXPECT_EQ(Named("levelMarker")->y(), Named(kLevelEntries[level])->y());
            EXPECT_EQ(Named("colourMarker")->y(), Named(kColourOptions[colour])->y());
            EXPECT_EQ(Named("levelOptionMarker")->y(), Named(kLevelOptions[level])->y());
            EXPECT_EQ(PiecesShown(), pieces[level]);
            // The time panel carries the tiles of the colour behind it.
            EXPECT_EQ(Named<PictureBox>("timePanel")->surface().pixel(0, 0),
                      RealSheets().wallTiles.pixel(16 * colour, 8));
        }
}

TEST_F(MainWindowTest, EveryApplicationRewritesTheRecordsAndDealsAgain) {
    // Each deal reads the clock: a clock that moves on at every reading gives another board.
    auto reading = std::make_shared<uint64_t>(1'700'000'000'000'000'000ull);
    Start(std::nullopt, [reading] { return (*reading)++; });
    // The play screen, opened once, has made the time panel.
    Click("startItem");
    Click("titleButton");
    const auto dealt = Places();
    RemoveRecords();
    Hover("bestTimeItem");  // the pointer onto another title item than the last one applies the settings
    EXPECT_TRUE(Exists("bestt.dat") && Exists("bestn.dat"));
    EXPECT_EQ(Named<Label>("clockLabel")->text(), QStringLiteral("0"));
    EXPECT_NE(Places(), dealt);
}

// Records moving to a new home start from the old folder's files and are saved in the new
// home alone; the old files are only read.
TEST_F(MainWindowTest, RecordsNotInTheirHomeYetStartFromTheSeedFolder) {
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
    EXPECT_EQ(NumbersOf(window->records()), (FileNumbers{40, 50, 60, 70, 2, 3}));
    EXPECT_EQ(window->records().best[0].holder, "Ann");
    EXPECT_EQ(window->game().level(), 4) << "the stored level is applied";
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
    EXPECT_EQ(NumbersOf(window->records()), (FileNumbers{1, 2, 3, 4, 0, 0}));
}

// A save that fails prints one line naming the file and the reason, once per run for the
// same failure, however often the records are saved and even after a save went through.
TEST_F(MainWindowTest, AFailedSaveIsReportedOncePerRunOnStderr) {
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    const QString blocker = dir.filePath(QStringLiteral("bestt.dat"));
    QDir().mkdir(blocker);  // a folder where the file should be: every save of it fails
    Start();                // saves twice at start
    // Each move onto another title item than the last applies the settings and saves.
    Hover("bestTimeItem");
    Hover("optionItem");
    QDir().rmdir(blocker);
    Hover("bestTimeItem");  // goes through
    QFile::remove(blocker);
    QDir().mkdir(blocker);
    Hover("optionItem");  // the same failure again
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
TEST_F(MainWindowTest, TheDealFollowsTheClockReading) {
    auto dealAt = [this](uint64_t reading) {
        Start(std::nullopt, [reading] { return reading; });
        const auto places = Places();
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
// The walk takes every way a player has from one screen to another, each screen before and
// after the name box is first made.
TEST_F(MainWindowTest, EveryControlBelongsToSomeScreensAndEachScreenShowsTheSameWhereverFrom) {
    Start();
    std::vector<const QWidget*> controls;
    // The groups a screen reader hears the lists in are never shown; their members are.
    const auto isChoiceGroup = [](QObject* o) {
        auto* c = qobject_cast<Control*>(o);
        return c && !c->groupMembers().empty();
    };
    for (QObject* o : Named("wall")->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !isChoiceGroup(o)) controls.push_back(w);
    // Last the parts made as they first show: each counts as hidden until it is made.
    const char* const madeOnShow[] = {"board", "timePanel", "nameBox"};
    auto shownNow = [&] {
        std::vector<bool> shown;
        for (const QWidget* w : controls) shown.push_back(!w->isHidden());
        for (const char* name : madeOnShow) shown.push_back(Shown(name));
        return shown;
    };
    auto click = [this](const char* name) { return [this, name] { Click(name); }; };
    struct Step {
        const char* what;
        std::function<void()> move;
        Screen to;
    };
    const Step walk[] = {
        {"start-up", [] {}, Screen::Title},
        {"startItem", click("startItem"), Screen::Play},
        {"newGameButton", click("newGameButton"), Screen::Play},
        {"gameLevelButton", click("gameLevelButton"), Screen::LevelChooser},
        {"easyEntry", click("easyEntry"), Screen::Play},
        {"titleButton", click("titleButton"), Screen::Title},
        {"optionItem", click("optionItem"), Screen::Settings},
        {"pinkOption", click("pinkOption"), Screen::Settings},
        {"settingsBackButton", click("settingsBackButton"), Screen::Title},
        {"bestTimeItem", click("bestTimeItem"), Screen::BestTime},
        {"clearButton", click("clearButton"), Screen::BestTime},
        {"tableTitleButton", click("tableTitleButton"), Screen::Title},
        {"startItem", click("startItem"), Screen::Play},
        {"the last pair", [this] { ClearBoard(); }, Screen::NewBest},
        {"the new-best message's end", [this] { Tick("newBestTimer"); }, Screen::RecordEntry},
        {"okButton", click("okButton"), Screen::Play},
        {"gameLevelButton", click("gameLevelButton"), Screen::LevelChooser},
        {"normalEntry", click("normalEntry"), Screen::Play},
        {"titleButton", click("titleButton"), Screen::Title},
        {"bestTimeItem", click("bestTimeItem"), Screen::BestTime},
        {"tableTitleButton", click("tableTitleButton"), Screen::Title},
        {"optionItem", click("optionItem"), Screen::Settings},
        {"settingsBackButton", click("settingsBackButton"), Screen::Title},
    };
    std::array<std::optional<std::vector<bool>>, kScreenCount> shownOn;
    for (const Step& s : walk) {
        s.move();
        ASSERT_EQ(window->CurrentScreen(), s.to) << "after " << s.what;
        std::optional<std::vector<bool>>& first = shownOn[static_cast<int>(s.to)];
        if (first)
            EXPECT_EQ(shownNow(), *first) << "screen " << static_cast<int>(s.to) << " after " << s.what;
        else
            first = shownNow();
    }
    for (const auto& shown : shownOn) ASSERT_TRUE(shown) << "the walk reaches every screen";
    for (const char* name : madeOnShow) controls.push_back(Named(name));
    for (size_t i = 0; i < controls.size(); ++i) {
        int screens = 0;
        for (const auto& shown : shownOn) screens += (*shown)[i];
        const std::string control = controls[i]->objectName().toStdString();
        EXPECT_GT(screens, 0) << control << " shows on no screen";
        EXPECT_LT(screens, kScreenCount) << control << " shows on every screen";
    }
}

// Each screen's hover look goes back when the pointer reaches bare wall.
TEST_F(MainWindowTest, PointerOnBareWallRestoresTheScreensNormalLook) {
    Start(std::array<int32_t, 6>{999, 999, 999, 999, 0, 1});  // Normal: the level marker on its row
    auto* wall = Named<PictureBox>("wall");
    const Sheets& sheets = RealSheets();

    // Caption buttons, on every screen.
    Hover("closeButton");
    ASSERT_EQ(Named<Label>("closeButton")->backColour(), 0x0000FFu);
    Hover("wall", kBareWall);
    EXPECT_EQ(Named<Label>("closeButton")->backColour(), 0xFFFFFFu);

    // Title screen: a highlight is painted over, and the item stays the last hovered one, so
    // that the pointer back on it applies nothing.
    const Surface title = wall->surface();
    Hover("startItem");
    ASSERT_NE(wall->surface(), title);
    Hover("wall", kBareWall);
    EXPECT_EQ(wall->surface(), title);
    RemoveRecords();
    Hover("startItem");
    EXPECT_FALSE(Exists("bestt.dat"));

    // Level chooser: black labels back to light green, nothing repainted.
    Click("startItem");
    Click("gameLevelButton");
    ASSERT_EQ(window->CurrentScreen(), Screen::LevelChooser);
    Hover("normalEntry");
    ASSERT_EQ(Named<Label>("normalEntry")->foreColour(), 0x000000u);
    ASSERT_EQ(Named<Label>("levelMarker")->foreColour(), 0x000000u);
    // reaches inside: an entry is only ever green or black; another colour shows that only black is reset
    Named<Label>("hardEntry")->setForeColour(0x123456);
    const Surface before = wall->surface();
    // reaches inside: this wall holds bare tiles however it is reached; a mark on it shows any repaint
    TitleHover(wall->surface(), sheets.titleArt, 97, 111, 50, 19);
    Hover("wall", kBareWall);
    EXPECT_EQ(Named<Label>("normalEntry")->foreColour(), 0xC0FFC0u);
    EXPECT_EQ(Named<Label>("levelMarker")->foreColour(), 0xC0FFC0u);
    EXPECT_EQ(Named<Label>("hardEntry")->foreColour(), 0x123456u);
    EXPECT_NE(wall->surface(), before);  // the level chooser repaints nothing

    // Record entry redraws its OK button, the best-time screen its Clear and Title words.
    struct Look {
        int x, y, w, h;
        const Surface* sheet;
        int maskY, normalY, cellX;
    };
    const Look ok{194, 234, 26, 15, &sheets.okWord, 15, 30, 0};
    const Look clear{120, 234, 36, 13, &sheets.words, 13, 26, 165};
    const Look titleWord{294, 234, 32, 13, &sheets.words, 13, 26, 64};
    auto normalOver = [](Surface& s, const Look& l) {
        MaskedDraw(s, l.x, l.y, l.w, l.h, *l.sheet, l.cellX, l.maskY, l.cellX, l.normalY);
    };
    Click("easyEntry");  // a game of Easy, played to a new best
    ClearBoard();
    Tick("newBestTimer");
    ASSERT_EQ(window->CurrentScreen(), Screen::RecordEntry);
    Surface want = wall->surface();
    normalOver(want, ok);
    Hover("okButton");
    ASSERT_NE(wall->surface(), want);
    Hover("wall", kBareWall);
    EXPECT_EQ(wall->surface(), want);

    Click("okButton");
    Click("titleButton");
    Click("bestTimeItem");
    ASSERT_EQ(window->CurrentScreen(), Screen::BestTime);
    Surface both = wall->surface();
    normalOver(both, clear);
    normalOver(both, titleWord);
    Hover("clearButton");
    Hover("tableTitleButton");
    ASSERT_NE(wall->surface(), both);
    Hover("wall", kBareWall);
    EXPECT_EQ(wall->surface(), both);

    // Settings screen: a black item of either list back in its list's colour, the Title word of
    // the back button in its normal look.
    Click("tableTitleButton");
    Click("optionItem");
    ASSERT_EQ(window->CurrentScreen(), Screen::Settings);
    for (const auto& [item, normal] : {std::pair{"blueOption", 0xC0FFC0u}, std::pair{"hardOption", 0xFFFFC0u}}) {
        Hover(item);
        ASSERT_EQ(Named<Label>(item)->foreColour(), 0x000000u) << item;
        Hover("wall", kBareWall);
        EXPECT_EQ(Named<Label>(item)->foreColour(), normal) << item;
    }
    auto* back = Named<PictureBox>("settingsBackButton");
    Hover("settingsBackButton", {10, 6});
    Surface optionWant = back->surface();
    MaskedDraw(optionWant, 0, 0, 32, 13, sheets.words, 64, 13, 64, 26);
    ASSERT_NE(back->surface(), optionWant);
    Hover("wall", kBareWall);
    EXPECT_EQ(back->surface(), optionWant);
}

// A first start writes both record files, but not before the window is drawn.
TEST_F(MainWindowTest, AFirstStartSavesTheRecordsAfterTheFirstFrame) {
    // What a save killed midway left behind goes then too.
    const char* left = ".bestt.dat.saving-Ab3dE9";
    QFile(dir.filePath(QString::fromLatin1(left))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(Exists(left));
    window = std::make_unique<MainWindow>(RealSheets(), QPixmap(16, 16), dir.path(), seedFolder, SystemClockReading,
                                          SteadyClockReading);
    EXPECT_FALSE(Exists("bestt.dat") || Exists("bestn.dat"));
    EXPECT_TRUE(Exists(left));
    FirstFrameWait frame(window.get());
    window->show();
    ASSERT_TRUE(frame.Wait());
    EXPECT_TRUE(Exists("bestt.dat") && Exists("bestn.dat"));
    EXPECT_FALSE(Exists(left));
}

TEST_F(MainWindowTest, TheBoardsPictureAndPartsAreMadeAsTheBoardFirstShowsWhereTheGameHasThem) {
    Start();
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("piece0"))) << "the title screen makes no piece";
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("board"))) << "nor the board";
    const Surface& picture = window->model().board();
    EXPECT_EQ(picture.width(), 0) << "nor the board's picture";
    Click("startItem");
    ASSERT_EQ(window->CurrentScreen(), Screen::Play);
    EXPECT_EQ(QSize(picture.width(), picture.height()), QSize(kBoard.w, kBoard.h));
    const Game& g = window->game();
    for (int j = 0; j < kMaxPieces; ++j) {
        const QWidget* piece = PieceArea(j);
        ASSERT_TRUE(piece) << j;
        EXPECT_EQ(LayoutPlace(piece).topLeft(), QPoint(g.piece(j).x, g.piece(j).y)) << j;
        EXPECT_EQ(piece->isHidden(), !g.piece(j).inPlay) << j;
    }
}

TEST_F(MainWindowTest, TitleMenuAppliesSettingsOnlyWhenTheItemChanges) {
    Start();
    const auto* wall = Named<PictureBox>("wall");
    RemoveRecords();
    Hover("startItem");  // the last hovered item starts as Start: only the highlight
    EXPECT_FALSE(Exists("bestt.dat"));
    Surface title(414, 272), cover(89, 121);
    PaintScreen(title, cover, RealSheets(), 0, WallContent::TitleArtwork);
    TitleHover(title, RealSheets().titleArt, 97, 111, 50, 19);
    EXPECT_EQ(wall->surface(), title);

    Hover("optionItem");
    EXPECT_TRUE(Exists("bestt.dat"));
    RemoveRecords();
    Hover("wall", kBareWall);
    Hover("exitItem");  // across bare wall to another item: applied once, one highlight
    EXPECT_TRUE(Exists("bestt.dat"));
    PaintScreen(title, cover, RealSheets(), 0, WallContent::TitleArtwork);
    TitleHover(title, RealSheets().titleArt, 254, 186, 43, 19);
    EXPECT_EQ(wall->surface(), title);

    // Exit is now the last hovered item: back onto it, nothing is applied.
    RemoveRecords();
    Hover("wall", kBareWall);
    Hover("exitItem", {30, 5});
    EXPECT_FALSE(Exists("bestt.dat"));
}

TEST_F(MainWindowTest, StartOpensThePlayScreenWithTheStoredLevel) {
    Start(std::array<int32_t, 6>{100, 200, 300, 400, 2, 1});
    Click("startItem", QPoint(10, 10));
    for (const char* item : kTitleMenu) EXPECT_TRUE(Named(item)->isHidden()) << item;
    for (const char* name : {"board", "timePanel", "newGameButton", "gameLevelButton", "titleButton"})
        EXPECT_FALSE(Named(name)->isHidden()) << name;
    EXPECT_EQ(window->game().level(), 2);
    EXPECT_EQ(Named<Label>("clockLabel")->text(), QStringLiteral("0"));
    EXPECT_EQ(Named<Label>("bestTimeLabel")->text(), QStringLiteral("200"));
    EXPECT_EQ(PiecesShown(), 24);
    const auto* turnTimer = Named<QTimer>("turnTimer");
    const auto* clockTimer = Named<QTimer>("clockTimer");
    EXPECT_FALSE(turnTimer->isActive() || clockTimer->isActive());
    Surface want(414, 272), cover(89, 121);
    PaintScreen(want, cover, RealSheets(), 2, WallContent::GameWords);
    EXPECT_EQ(Named<PictureBox>("wall")->surface(), want);

    // A click on a piece starts the clock and the turn.
    ClickPiece(0);
    EXPECT_TRUE(turnTimer->isActive());
    EXPECT_TRUE(clockTimer->isActive());
    EXPECT_EQ(turnTimer->interval(), 20);
}

// A piece turns on a left press and release on it; a press or release elsewhere, another
// button, or a piece that takes no click leaves the board as it is.
TEST_F(MainWindowTest, APieceTurnsOnlyOnALeftPressAndReleaseOnIt) {
    Start();
    Click("startItem", QPoint(10, 10));
    QWindow* handle = window->windowHandle();
    constexpr int kBare = -1;  // the board's corner, where no piece stands
    struct Place {
        int piece;
        QPoint offset;
    };
    struct Case {
        const char* what;
        Place press, release;
        Qt::MouseButton button;
        bool turns;
    } cases[] = {
        {"press and release on the piece", {0, {}}, {0, {}}, Qt::LeftButton, true},
        {"released on another piece", {0, {}}, {1, {}}, Qt::LeftButton, false},
        {"released on the bare board", {0, {}}, {kBare, {}}, Qt::LeftButton, false},
        {"pressed on the bare board", {kBare, {}}, {0, {}}, Qt::LeftButton, false},
        {"the right button", {0, {}}, {0, {}}, Qt::RightButton, false},
        {"at the piece's corners", {0, {16, 16}}, {0, {-15, -15}}, Qt::LeftButton, true},
        {"one pixel past its corner", {0, {}}, {0, {17, 17}}, Qt::LeftButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click("newGameButton", QPoint(5, 5));  // the pieces stand elsewhere after each deal
        const auto at = [this](Place p) {
            return p.piece == kBare ? Named("board")->mapTo(window.get(), QPoint(1, 1)) : OnPiece(p.piece) + p.offset;
        };
        QTest::mousePress(handle, c.button, {}, at(c.press));
        QTest::mouseMove(handle, (at(c.press) + at(c.release)) / 2);
        QTest::mouseRelease(handle, c.button, {}, at(c.release));
        EXPECT_EQ(window->game().turningPiece().has_value(), c.turns);
        if (!c.turns) continue;
        // While it turns, the next piece takes no click.
        QTest::mouseClick(handle, Qt::LeftButton, {}, OnPiece(1));
        EXPECT_EQ(window->game().turningPiece(), 0);
    }
}

TEST_F(MainWindowTest, CaptionButtonsActOnTheButtonLastUnderThePointer) {
    Start();
    constexpr Colour white = 0xFFFFFF, red = 0x0000FF, grey = 0x808080;
    auto backOf = [this](const char* name) { return Named<Label>(name)->backColour(); };
    auto foreOf = [this](const char* name) { return Named<Label>(name)->foreColour(); };
    Hover("helpButton");
    for (const char* b : kCaptionButtons) EXPECT_EQ(backOf(b), b == kCaptionButtons[1] ? red : white) << b;
    Hover("minimiseButton");
    EXPECT_EQ(backOf("helpButton"), white);
    EXPECT_EQ(backOf("minimiseButton"), red);

    // A press acts on the button last under the pointer, whichever button the event came from:
    // a press and a release that reach "_" with no move over it act on "?".
    Hover("helpButton");
    QTest::mousePress(Named("minimiseButton"), Qt::LeftButton, {}, {8, 8});
    EXPECT_EQ(backOf("helpButton"), grey);
    EXPECT_EQ(foreOf("helpButton"), 0xFFFFFFu);
    Hover("helpButton");  // pressed stays grey
    EXPECT_EQ(backOf("helpButton"), grey);
    // "?" released with the help page missing beside the test: normal look, nothing else.
    QTest::mouseRelease(Named("minimiseButton"), Qt::LeftButton, {}, {8, 8});
    EXPECT_EQ(backOf("helpButton"), white);
    EXPECT_EQ(foreOf("helpButton"), 0x000000u);
    EXPECT_FALSE(window->isHidden());
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);

    // A right-button press and release off the button still runs its action: "_" minimises.
    Hover("minimiseButton");
    QTest::mousePress(Named("minimiseButton"), Qt::RightButton, {}, {8, 8});
    EXPECT_EQ(backOf("minimiseButton"), grey);
    QTest::mouseRelease(Named("minimiseButton"), Qt::RightButton, {}, {40, 40});
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);

    // The middle button does the same; "?" with the help page missing changes nothing.
    window->setWindowState(Qt::WindowNoState);
    Hover("helpButton");
    const Surface before = Named<PictureBox>("wall")->surface();
    QTest::mousePress(Named("helpButton"), Qt::MiddleButton, {}, {8, 8});
    EXPECT_EQ(backOf("helpButton"), grey);
    QTest::mouseRelease(Named("helpButton"), Qt::MiddleButton, {}, {8, 8});
    EXPECT_EQ(backOf("helpButton"), white);
    EXPECT_EQ(Named<PictureBox>("wall")->surface(), before);
    EXPECT_FALSE(Named("startItem")->isHidden());

    // A button stays red when the pointer leaves the window without crossing anything else.
    Hover("closeButton");
    QCursor::setPos(window->mapToGlobal(QPoint(-50, -50)));
    QCoreApplication::processEvents();
    EXPECT_EQ(backOf("closeButton"), red);

    // Over the caption label or the window's own area every button is normal again.
    Hover("aboutButton");
    ASSERT_EQ(backOf("aboutButton"), red);
    Hover("captionTitle", {100, 5});
    EXPECT_EQ(backOf("aboutButton"), white);
    Hover("aboutButton");
    ASSERT_EQ(backOf("aboutButton"), red);
    MoveOver(window.get(), {200, 1});
    EXPECT_EQ(backOf("aboutButton"), white);
}

TEST_F(MainWindowTest, PressOnTheIconOrAButtonNeverDragsTheWindow) {
    Start();
    const QPoint at = window->pos();
    for (const char* name : {"captionIcon", "helpButton"}) {
        QWidget* w = Named(name);
        QTest::mousePress(w, Qt::LeftButton, {}, {4, 4});
        QTest::mouseMove(w, {30, 30});
        QTest::mouseRelease(w, Qt::LeftButton, {}, {30, 30});
        EXPECT_EQ(window->pos(), at) << name;
    }
    // A right-button press on the caption label does not move it either.
    QWidget* caption = Named("captionTitle");
    QTest::mousePress(caption, Qt::RightButton, {}, {100, 5});
    QTest::mouseMove(caption, {150, 40});
    QTest::mouseRelease(caption, Qt::RightButton, {}, {150, 40});
    EXPECT_EQ(window->pos(), at);
}

}  // namespace
}  // namespace hv::test
