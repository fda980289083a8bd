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

class SettingsTest : public WindowTest {
protected:
    void Open() {
        QTest::mouseClick(window->titleMenuItems[2], Qt::LeftButton, {}, {10, 10});
        ASSERT_FALSE(window->settingsPanel->isHidden());
    }
    void Click(QWidget* w, QPoint at = {2, 2}) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }
    QByteArray Read(const char* name) const {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The settings screen's wall in a colour: bare tiles and the heading.
    Surface SettingsWall(int colour) const {
        Surface wall(414, 272), cover(89, 121);
        PaintWall(wall, cover, window->sheets, colour);
        HeadingOverlay(wall, 176, 24, window->sheets.Title, 97, 186, 62, 24);
        return wall;
    }
    // The back button over a wall: the wall beneath it with the Title word in one look.
    Surface BackButton(const Surface& wall, int picY) const {
        Surface b(32, 13);
        BackgroundCopy(b, wall, 191, 234);
        MaskedDraw(b, 0, 0, 32, 13, window->sheets.MsgP, 64, 13, 64, picY);
        return b;
    }
    std::array<Colour, 12> Colours() const {
        std::array<Colour, 12> c{};
        for (int i = 0; i < 12; ++i) c[i] = window->settingsLabels[i]->foreColour();
        return c;
    }
    static std::array<Colour, 12> Normal() {
        return {kYellow, kYellow, kGreen, kGreen, kGreen, kGreen, kGreen, kCyan, kCyan, kCyan, kCyan, kCyan};
    }
};

TEST_F(SettingsTest, TitleMenuOpensTheScreenOnBareTilesWithItsHeading) {
    Start(std::array<int32_t, 6>{999, 999, 999, 999, 2, 3});
    Form1& f = *window;
    f.settingsPanel->move(0, 0);  // its place is set on opening
    Open();

    for (Label* l : f.settingsLabels) EXPECT_FALSE(l->isHidden()) << l->text().toStdString();
    for (Shape* s : f.settingsFrames) EXPECT_FALSE(s->isHidden());
    for (Label* l : f.titleMenuItems) EXPECT_TRUE(l->isHidden());
    for (QWidget* w : {static_cast<QWidget*>(f.board), static_cast<QWidget*>(f.timePanel),
                       static_cast<QWidget*>(f.bestTimeTable), static_cast<QWidget*>(f.Label1[2])})
        EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(f.settingsPanel->geometry(), QRect(191, 234, 32, 13));

    const Surface want = SettingsWall(2);
    Surface tiles(414, 272), cover(89, 121);
    PaintWall(tiles, cover, f.sheets, 2);
    ASSERT_NE(want, tiles);  // the heading shows on the wall
    EXPECT_EQ(f.wall->surface(), want);
    EXPECT_EQ(f.settingsPanel->surface(), BackButton(want, 26));
    // The markers stand on the stored choices.
    EXPECT_EQ(f.settingsLabels[6]->y(), f.settingsLabels[4]->y());
    EXPECT_EQ(f.settingsLabels[11]->y(), f.settingsLabels[10]->y());
    EXPECT_EQ(Colours(), Normal());
}

TEST_F(SettingsTest, HoveredItemTurnsBlackWithItsMarkerOnlyOnItsOwnRow) {
    Start(std::array<int32_t, 6>{999, 999, 999, 999, 1, 2});  // Blue, Hard
    Form1& f = *window;
    Open();
    const Surface wall = f.wall->surface();
    for (int item : {2, 3, 4, 5, 7, 8, 9, 10}) {
        SCOPED_TRACE(testing::Message() << "item " << item);
        // Leftovers of another hover, in both groups, are reset by the next one.
        f.settingsLabels[item <= 5 ? 8 : 4]->setForeColour(kBlack);
        f.settingsLabels[item <= 5 ? 11 : 6]->setForeColour(kBlack);
        MoveOver(f.settingsLabels[item]);
        std::array<Colour, 12> want = Normal();
        want[item] = kBlack;
        if (item == 3) want[6] = kBlack;
        if (item == 9) want[11] = kBlack;
        EXPECT_EQ(Colours(), want);
    }
    // From an item onto a heading or a marker: nothing changes, the item stays black.
    MoveOver(f.settingsLabels[5]);
    const std::array<Colour, 12> hovered = Colours();
    for (int other : {0, 1, 6, 11}) {
        MoveOver(f.settingsLabels[other]);
        EXPECT_EQ(Colours(), hovered) << "over " << other;
    }
    EXPECT_EQ(f.wall->surface(), wall);

    // The back button: hover look, and the normal look again on bare wall with black items reset.
    MoveOver(f.settingsPanel, {10, 6});
    EXPECT_EQ(f.settingsPanel->surface(), BackButton(wall, 0));
    ASSERT_NE(BackButton(wall, 0), BackButton(wall, 26));
    MoveOver(f.wall, kBareWall);
    EXPECT_EQ(f.settingsPanel->surface(), BackButton(wall, 26));
    EXPECT_EQ(Colours(), Normal());
}

TEST_F(SettingsTest, HeadingsAndMarkersIgnoreClicks) {
    Start(std::array<int32_t, 6>{999, 999, 999, 999, 1, 2});
    Form1& f = *window;
    Open();
    const Surface wall = f.wall->surface();
    const Surface button = f.settingsPanel->surface();
    RemoveRecords();
    for (int i : {0, 1, 6, 11}) Click(f.settingsLabels[i]);
    EXPECT_FALSE(Exists("bestt.dat") || Exists("bestn.dat"));
    EXPECT_EQ(f.best.bestT[4], 1);
    EXPECT_EQ(f.best.bestT[5], 2);
    EXPECT_EQ(f.settingsLabels[6]->y(), f.settingsLabels[3]->y());
    EXPECT_EQ(f.settingsLabels[11]->y(), f.settingsLabels[9]->y());
    EXPECT_EQ(f.wall->surface(), wall);
    EXPECT_EQ(f.settingsPanel->surface(), button);
    EXPECT_FALSE(f.settingsPanel->isHidden());
}

TEST_F(SettingsTest, ColourChoiceRepaintsAndSavesEvenTheChosenColour) {
    Start(std::array<int32_t, 6>{10, 20, 30, 40, 0, 1});
    Form1& f = *window;
    Open();
    for (int colour : {0, 3, 1, 2}) {  // the already chosen colour first
        SCOPED_TRACE(testing::Message() << "colour " << colour);
        MoveOver(f.settingsPanel, {10, 6});  // a hover look that the choice must replace
        RemoveRecords();
        Click(f.settingsLabels[2 + colour]);
        EXPECT_EQ(f.best.colorNo(), colour);
        EXPECT_EQ(f.board->backColour(), kBoards[colour]);
        EXPECT_EQ(f.boardBackground.colour(0, 0), kBoards[colour]);
        EXPECT_EQ(f.settingsLabels[6]->y(), f.settingsLabels[2 + colour]->y());
        EXPECT_EQ(Read("bestt.dat"), BestTBytes({10, 20, 30, 40, colour, 1}));
        EXPECT_TRUE(Exists("bestn.dat"));
        EXPECT_EQ(f.timeLabels[0]->text(), QStringLiteral("0"));
        const Surface want = SettingsWall(colour);
        EXPECT_EQ(f.wall->surface(), want);
        EXPECT_EQ(f.settingsPanel->surface(), BackButton(want, 26));
        // Still the settings screen.
        EXPECT_FALSE(f.settingsPanel->isHidden());
        EXPECT_TRUE(f.titleMenuItems[0]->isHidden());
        EXPECT_TRUE(f.board->isHidden());
    }
}

TEST_F(SettingsTest, LevelChoiceIsOnlyRecordedUntilTheNextApplication) {
    const std::array<int32_t, 6> stored{10, 20, 30, 40, 0, 0};
    Start(stored);
    Form1& f = *window;
    Open();
    const Surface wall = f.wall->surface();
    const QByteArray file = Read("bestt.dat");
    ASSERT_EQ(file, BestTBytes(stored));

    Click(f.settingsLabels[9]);  // Hard
    EXPECT_EQ(f.settingsLabels[11]->y(), f.settingsLabels[9]->y());
    EXPECT_EQ(f.best.bestT[5], 2);
    // Not applied, not saved: closing now would lose it.
    EXPECT_EQ(Read("bestt.dat"), file);
    EXPECT_EQ(f.play.game().level(), 1);
    EXPECT_EQ(f.timeLabels[1]->text(), QStringLiteral("10"));
    EXPECT_EQ(f.Label1[9]->y(), f.Label1[5]->y());
    EXPECT_EQ(f.wall->surface(), wall);

    Click(f.settingsLabels[10]);  // a second thought: Special
    EXPECT_EQ(f.settingsLabels[11]->y(), f.settingsLabels[10]->y());
    EXPECT_EQ(f.best.bestT[5], 3);

    // The colour's application takes the level along and saves both.
    Click(f.settingsLabels[3]);  // Blue
    EXPECT_EQ(Read("bestt.dat"), BestTBytes({10, 20, 30, 40, 1, 3}));
    EXPECT_EQ(f.play.game().level(), 4);
    EXPECT_EQ(f.timeLabels[1]->text(), QStringLiteral("40"));
    EXPECT_EQ(f.Label1[9]->y(), f.Label1[8]->y());
    EXPECT_EQ(f.settingsLabels[11]->y(), f.settingsLabels[10]->y());
    int shown = 0;
    for (auto* d : f.pieceAreas) shown += !d->isHidden();
    EXPECT_EQ(shown, 49);
}

TEST_F(SettingsTest, BackButtonReturnsToTheTitleInTheChosenColour) {
    Start(std::array<int32_t, 6>{999, 999, 999, 999, 2, 0});
    Form1& f = *window;
    Open();
    Click(f.settingsLabels[3]);  // Blue
    MoveOver(f.settingsPanel, {10, 6});
    Click(f.settingsPanel, {10, 6});

    for (Label* l : f.settingsLabels) EXPECT_TRUE(l->isHidden()) << l->text().toStdString();
    for (Shape* s : f.settingsFrames) EXPECT_TRUE(s->isHidden());
    EXPECT_TRUE(f.settingsPanel->isHidden());
    for (Label* l : f.titleMenuItems) EXPECT_FALSE(l->isHidden());
    Surface title(414, 272), cover(89, 121);
    PaintScreen(title, cover, f.sheets, 1, WallContent::TitleArtwork);
    EXPECT_EQ(f.wall->surface(), title);

    // The title menu works again and opens the screen afresh.
    Open();
    EXPECT_EQ(f.wall->surface(), SettingsWall(1));
    EXPECT_EQ(f.settingsPanel->surface(), BackButton(SettingsWall(1), 26));
}

}  // namespace
}  // namespace hv::test
