// The settings screen with its real widgets and real mouse events: opening it from the title
// menu, the hover looks, choosing a colour or a level, and the way back to the title.
#include "gfx/core/drawing.h"
#include "tests/shell_window.h"

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

constexpr Colour kBlack = 0x000000, kGreen = 0xC0FFC0, kCyan = 0xFFFFC0, kYellow = 0xC0FFFF;
constexpr Colour kBoards[4] = {0x8D86E6, 0xF7B399, 0x58D2F5, 0xC0C0C0};
constexpr QPoint kBareWall{4, 260};
// The screen's labels: the two headings, the colours and their marker, the levels and theirs.
const char* const kLabels[12] = {"levelListHeading", "colourListHeading", "pinkOption",         "blueOption",
                                 "yellowOption",     "grayOption",        "colourMarker",       "easyOption",
                                 "normalOption",     "hardOption",        "shuffleLevelOption", "levelOptionMarker"};
constexpr int kColourMarker = 6, kLevelMarker = 11;

class SettingsTest : public WindowTest {
protected:
    void Open() {
        Click("optionItem", QPoint(10, 10));
        ASSERT_FALSE(Named("settingsBackButton")->isHidden());
    }
    Label* Item(int i) const { return Named<Label>(kLabels[i]); }
    PictureBox* BackButtonBox() const { return Named<PictureBox>("settingsBackButton"); }
    const Surface& Wall() const { return Named<PictureBox>("wall")->surface(); }
    QByteArray Read(const char* name) const {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The settings screen's wall in a colour: bare tiles and the heading.
    static Surface SettingsWall(int colour) {
        Surface wall(414, 272), cover(89, 121);
        PaintWall(wall, cover, RealSheets(), colour);
        HeadingOverlay(wall, 176, 24, RealSheets().titleArt, 97, 186, 62, 24);
        return wall;
    }
    // The back button over a wall: the wall beneath it with the Title word in one look.
    static Surface BackButton(const Surface& wall, int picY) {
        Surface b(32, 13);
        BackgroundCopy(b, wall, 191, 234);
        MaskedDraw(b, 0, 0, 32, 13, RealSheets().words, 64, 13, 64, picY);
        return b;
    }
    std::array<Colour, 12> Colours() const {
        std::array<Colour, 12> c{};
        for (int i = 0; i < 12; ++i) c[i] = Item(i)->foreColour();
        return c;
    }
    static std::array<Colour, 12> Normal() {
        return {kYellow, kYellow, kGreen, kGreen, kGreen, kGreen, kGreen, kCyan, kCyan, kCyan, kCyan, kCyan};
    }
    int PiecesShown() const {
        int shown = 0;
        for (int j = 0; j < kMaxPieces; ++j) shown += !PieceArea(j)->isHidden();
        return shown;
    }
};

TEST_F(SettingsTest, TitleMenuOpensTheScreenOnBareTilesWithItsHeading) {
    Start(std::array<int32_t, 6>{999, 999, 999, 999, 2, 3});
    OpenScreensBesideTheTitle();  // the controls the settings hide are made
    Open();

    for (const char* l : kLabels) EXPECT_FALSE(Named(l)->isHidden()) << l;
    for (const char* s : {"colourListFrame", "levelListFrame"}) EXPECT_FALSE(Named(s)->isHidden()) << s;
    for (const char* l : {"startItem", "bestTimeItem", "optionItem", "helpItem", "aboutItem", "exitItem"})
        EXPECT_TRUE(Named(l)->isHidden()) << l;
    for (const char* w : {"board", "timePanel", "bestTimeTable", "newGameButton"})
        EXPECT_TRUE(Named(w)->isHidden()) << w;
    EXPECT_EQ(BackButtonBox()->geometry(), QRect(191, 234, 32, 13));

    const Surface want = SettingsWall(2);
    Surface tiles(414, 272), cover(89, 121);
    PaintWall(tiles, cover, RealSheets(), 2);
    ASSERT_NE(want, tiles);  // the heading shows on the wall
    EXPECT_EQ(Wall(), want);
    EXPECT_EQ(BackButtonBox()->surface(), BackButton(want, 26));
    // The markers stand on the stored choices.
    EXPECT_EQ(Item(kColourMarker)->y(), Item(4)->y());
    EXPECT_EQ(Item(kLevelMarker)->y(), Item(10)->y());
    EXPECT_EQ(Colours(), Normal());
}

TEST_F(SettingsTest, HoveredItemTurnsBlackWithItsMarkerOnlyOnItsOwnRow) {
    Start(std::array<int32_t, 6>{999, 999, 999, 999, 1, 2});  // Blue, Hard
    Open();
    const Surface wall = Wall();
    for (int item : {2, 3, 4, 5, 7, 8, 9, 10}) {
        SCOPED_TRACE(testing::Message() << "item " << item);
        // Leftovers of a hover in the other list, an item and its marker, are reset by the next one.
        Hover(kLabels[item <= 5 ? 9 : 3]);
        ASSERT_EQ(Item(item <= 5 ? kLevelMarker : kColourMarker)->foreColour(), kBlack);
        Hover(kLabels[item]);
        std::array<Colour, 12> want = Normal();
        want[item] = kBlack;
        if (item == 3) want[kColourMarker] = kBlack;
        if (item == 9) want[kLevelMarker] = kBlack;
        EXPECT_EQ(Colours(), want);
    }
    // From an item onto a heading or a marker: nothing changes, the item stays black.
    Hover(kLabels[5]);
    const std::array<Colour, 12> hovered = Colours();
    for (int other : {0, 1, kColourMarker, kLevelMarker}) {
        Hover(kLabels[other]);
        EXPECT_EQ(Colours(), hovered) << "over " << other;
    }
    EXPECT_EQ(Wall(), wall);

    // The back button: hover look, and the normal look again on bare wall with black items reset.
    Hover("settingsBackButton", {10, 6});
    EXPECT_EQ(BackButtonBox()->surface(), BackButton(wall, 0));
    ASSERT_NE(BackButton(wall, 0), BackButton(wall, 26));
    Hover("wall", kBareWall);
    EXPECT_EQ(BackButtonBox()->surface(), BackButton(wall, 26));
    EXPECT_EQ(Colours(), Normal());
}

TEST_F(SettingsTest, HeadingsAndMarkersIgnoreClicks) {
    Start(std::array<int32_t, 6>{999, 999, 999, 999, 1, 2});
    Open();
    const Surface wall = Wall();
    const Surface button = BackButtonBox()->surface();
    RemoveRecords();
    for (int i : {0, 1, kColourMarker, kLevelMarker}) Click(kLabels[i], QPoint(2, 2));
    EXPECT_FALSE(Exists("bestt.dat") || Exists("bestn.dat"));
    EXPECT_EQ(window->records().settings.colour, 1);
    EXPECT_EQ(window->records().settings.level, 2);
    EXPECT_EQ(Item(kColourMarker)->y(), Item(3)->y());
    EXPECT_EQ(Item(kLevelMarker)->y(), Item(9)->y());
    EXPECT_EQ(Wall(), wall);
    EXPECT_EQ(BackButtonBox()->surface(), button);
    EXPECT_FALSE(BackButtonBox()->isHidden());
}

TEST_F(SettingsTest, ColourChoiceRepaintsAndSavesEvenTheChosenColour) {
    Start(std::array<int32_t, 6>{10, 20, 30, 40, 0, 1});
    // The board shown once, so that its picture is there for the choice to clear.
    Click("startItem");
    Click("titleButton");
    Open();
    for (int colour : {0, 3, 1, 2}) {  // the already chosen colour first
        SCOPED_TRACE(testing::Message() << "colour " << colour);
        Hover("settingsBackButton", {10, 6});  // a hover look that the choice must replace
        RemoveRecords();
        Click(kLabels[2 + colour], QPoint(2, 2));
        EXPECT_EQ(window->records().settings.colour, colour);
        const auto* board = Named<PictureBox>("board");
        EXPECT_EQ(board->backColour(), kBoards[colour]);
        // The deal copies the board's clean background over all of it: a corner no piece
        // covers shows the background's colour.
        EXPECT_EQ(board->surface().colour(0, 0), kBoards[colour]);
        EXPECT_EQ(Item(kColourMarker)->y(), Item(2 + colour)->y());
        EXPECT_EQ(Read("bestt.dat"), BestTBytes({10, 20, 30, 40, colour, 1}));
        EXPECT_TRUE(Exists("bestn.dat"));
        EXPECT_EQ(Named<Label>("clockLabel")->text(), QStringLiteral("0"));
        const Surface want = SettingsWall(colour);
        EXPECT_EQ(Wall(), want);
        EXPECT_EQ(BackButtonBox()->surface(), BackButton(want, 26));
        // Still the settings screen.
        EXPECT_FALSE(BackButtonBox()->isHidden());
        EXPECT_TRUE(Named("startItem")->isHidden());
        EXPECT_TRUE(board->isHidden());
    }
}

TEST_F(SettingsTest, LevelChoiceIsOnlyRecordedUntilTheNextApplication) {
    const std::array<int32_t, 6> stored{10, 20, 30, 40, 0, 0};
    Start(stored);
    OpenScreensBesideTheTitle();  // the level chooser's marker is made
    Open();
    const Surface wall = Wall();
    const QByteArray file = Read("bestt.dat");
    ASSERT_EQ(file, BestTBytes(stored));

    Click(kLabels[9], QPoint(2, 2));  // Hard
    EXPECT_EQ(Item(kLevelMarker)->y(), Item(9)->y());
    EXPECT_EQ(window->records().settings.level, 2);
    // Not applied, not saved: closing now would lose it.
    EXPECT_EQ(Read("bestt.dat"), file);
    EXPECT_EQ(window->game().level(), 1);
    EXPECT_EQ(Named<Label>("bestTimeLabel")->text(), QStringLiteral("10"));
    EXPECT_EQ(Named("levelMarker")->y(), Named("easyEntry")->y());
    EXPECT_EQ(Wall(), wall);

    Click(kLabels[10], QPoint(2, 2));  // a second thought: Special
    EXPECT_EQ(Item(kLevelMarker)->y(), Item(10)->y());
    EXPECT_EQ(window->records().settings.level, 3);

    // The colour's application takes the level along and saves both.
    Click(kLabels[3], QPoint(2, 2));  // Blue
    EXPECT_EQ(Read("bestt.dat"), BestTBytes({10, 20, 30, 40, 1, 3}));
    EXPECT_EQ(window->game().level(), 4);
    EXPECT_EQ(Named<Label>("bestTimeLabel")->text(), QStringLiteral("40"));
    EXPECT_EQ(Named("levelMarker")->y(), Named("shuffleLevelEntry")->y());
    EXPECT_EQ(Item(kLevelMarker)->y(), Item(10)->y());
    EXPECT_EQ(PiecesShown(), 49);
}

TEST_F(SettingsTest, BackButtonReturnsToTheTitleInTheChosenColour) {
    Start(std::array<int32_t, 6>{999, 999, 999, 999, 2, 0});
    Open();
    Click(kLabels[3], QPoint(2, 2));  // Blue
    Hover("settingsBackButton", {10, 6});
    Click("settingsBackButton", QPoint(10, 6));

    for (const char* l : kLabels) EXPECT_TRUE(Named(l)->isHidden()) << l;
    for (const char* s : {"colourListFrame", "levelListFrame"}) EXPECT_TRUE(Named(s)->isHidden()) << s;
    EXPECT_TRUE(BackButtonBox()->isHidden());
    for (const char* l : {"startItem", "bestTimeItem", "optionItem", "helpItem", "aboutItem", "exitItem"})
        EXPECT_FALSE(Named(l)->isHidden()) << l;
    Surface title(414, 272), cover(89, 121);
    PaintScreen(title, cover, RealSheets(), 1, WallContent::TitleArtwork);
    EXPECT_EQ(Wall(), title);

    // The title menu works again and opens the screen afresh.
    Open();
    EXPECT_EQ(Wall(), SettingsWall(1));
    EXPECT_EQ(BackButtonBox()->surface(), BackButton(SettingsWall(1), 26));
}

}  // namespace
}  // namespace hv::test
