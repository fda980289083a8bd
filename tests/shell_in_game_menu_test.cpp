// The in-game menu and the level chooser, with the real widgets and real mouse events.
#include "gfx/core/drawing.h"
#include "tests/shell_window.h"

#include <QFile>

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

class InGameMenu : public WindowTest {
protected:
    void Play(std::optional<std::array<int32_t, 6>> bestT = std::nullopt) {
        Start(bestT);
        QTest::mouseClick(window->titleMenuItems[0], Qt::LeftButton, {}, {10, 10});
        ASSERT_FALSE(window->board->isHidden());
    }
    // Turns piece j as a player's click and the turning timer's ticks would, up to its face.
    void Turn(int j) {
        QTest::mouseClick(window->pieceAreas[j], Qt::LeftButton, {}, {16, 16});
        for (int tick = 0; tick < 10 && window->turnTimer->isActive(); ++tick) window->TurnTimerTick();
    }
    int Partner(int j) const {
        return j < window->play.game().kindCount() ? j + window->play.game().kindCount()
                                                 : j - window->play.game().kindCount();
    }
    // A clean board: every piece of the game face down on the board colour.
    Surface FaceDownBoard() const {
        Surface want = window->boardBackground;
        for (int j = 0; j < window->play.game().pieceCount(); ++j)
            DrawSprite(want, window->play.game().piece(j).x + 4, window->play.game().piece(j).y + 4, window->sheets.cpic, 216,
                       0, 0);
        return want;
    }
    Surface PlayWall() const {
        Surface want(414, 272), cover(89, 121);
        PaintScreen(want, cover, window->sheets, window->best.colorNo(), WallContent::GameWords);
        return want;
    }
    int32_t StoredLevel() {
        QFile f(dir.filePath(QStringLiteral("bestt.dat")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        return b.size() >= 24 ? static_cast<uint8_t>(b[20]) : -1;
    }
};

TEST_F(InGameMenu, HoverLookOfEachWordAndItsReturnOnBareWall) {
    Play();
    const Surface normal = PlayWall();
    ASSERT_EQ(window->wall->surface(), normal);
    const int rects[3][4] = {{335, 168, 64, 0}, {333, 198, 69, 96}, {350, 228, 32, 64}};
    for (int i = 2; i <= 4; ++i) {
        const auto& r = rects[i - 2];
        Surface want = normal;
        MaskedDraw(want, r[0], r[1], r[2], 13, window->sheets.MsgP, r[3], 13, r[3], 0);
        MoveOver(window->Label1[i], {3, 3});
        EXPECT_EQ(window->wall->surface(), want) << "word " << i;
        MoveOver(window->wall, {4, 4});
        EXPECT_EQ(window->wall->surface(), normal) << "word " << i;
    }
}

TEST_F(InGameMenu, NewGameDuringAWrongPairOrAfterTheLastPairGivesACleanBoard) {
    Play();
    Form1& f = *window;
    // A wrong pair held face up: the turning timer runs at 1000 ms.
    Turn(0);
    Turn(1);
    ASSERT_TRUE(f.turnTimer->isActive());
    ASSERT_EQ(f.turnTimer->interval(), 1000);
    QTest::mouseClick(f.Label1[2], Qt::LeftButton, {}, {5, 5});
    EXPECT_FALSE(f.turnTimer->isActive() || f.clockTimer->isActive());
    EXPECT_EQ(f.play.game().phase(), TurnPhase::Idle);
    EXPECT_EQ(f.timeLabels[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.board->surface(), FaceDownBoard());
    // The next click turns a piece from frame 0 at 20 ms a frame.
    QTest::mouseClick(f.pieceAreas[3], Qt::LeftButton, {}, {16, 16});
    EXPECT_EQ(f.turnTimer->interval(), 20);
    EXPECT_EQ(f.play.game().phase(), TurnPhase::Opening);
    EXPECT_EQ(f.play.game().frame(), 0);

    // A whole game to a new best, then a new game hides the messages.
    f.Label1_Click(2);
    f.ClockTimerTick();
    for (int j = 0; j < f.play.game().kindCount(); ++j) {
        Turn(j);
        Turn(Partner(j));
    }
    ASSERT_FALSE(f.newBestLabels[0]->isHidden());
    f.NewBestTimerTick();  // the window is enabled again
    QTest::mouseClick(f.Label1[2], Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(f.newBestLabels[0]->isHidden() && f.newBestLabels[1]->isHidden());
    EXPECT_EQ(f.timeLabels[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.board->surface(), FaceDownBoard());
    for (int j = 0; j < f.play.game().pieceCount(); ++j)
        EXPECT_TRUE(!f.pieceAreas[j]->isHidden() && f.pieceAreas[j]->isEnabled());
}

TEST_F(InGameMenu, LevelChooserShowsTheListOverADisabledBoard) {
    Play(std::array<int32_t, 6>{50, 60, 70, 80, 1, 2});
    Form1& f = *window;
    Turn(0);
    const Surface wallBefore = f.wall->surface();
    QTest::mouseClick(f.Label1[3], Qt::LeftButton, {}, {5, 5});
    for (int i = 5; i <= 9; ++i) EXPECT_FALSE(f.Label1[i]->isHidden());
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(f.Label1[i]->isHidden());
    EXPECT_TRUE(f.timePanel->isHidden());
    EXPECT_FALSE(f.board->isHidden());
    EXPECT_FALSE(f.board->isEnabled());
    EXPECT_EQ(f.board->surface(), FaceDownBoard());
    EXPECT_FALSE(f.turnTimer->isActive() || f.clockTimer->isActive());
    // Bare tiles in the stored picture: the words are gone.
    Surface tiles(414, 272), cover(89, 121);
    PaintWall(tiles, cover, f.sheets, 1);
    EXPECT_EQ(f.wall->surface(), tiles);
    EXPECT_NE(f.wall->surface(), wallBefore);
    // The board takes no click.
    QTest::mouseClick(f.pieceAreas[5], Qt::LeftButton, {}, {16, 16});
    EXPECT_FALSE(f.turnTimer->isActive());

    // Hover: the marker stands on "Hard" and turns black with it only.
    ASSERT_EQ(f.Label1[9]->y(), f.Label1[7]->y());
    MoveOver(f.Label1[7]);
    EXPECT_EQ(f.Label1[7]->foreColour(), 0x000000u);
    EXPECT_EQ(f.Label1[9]->foreColour(), 0x000000u);
    MoveOver(f.Label1[5]);
    EXPECT_EQ(f.Label1[5]->foreColour(), 0x000000u);
    EXPECT_EQ(f.Label1[7]->foreColour(), 0xC0FFC0u);
    EXPECT_EQ(f.Label1[9]->foreColour(), 0xC0FFC0u);
    MoveOver(f.wall, {4, 4});
    EXPECT_EQ(f.Label1[5]->foreColour(), 0xC0FFC0u);
    // The marker and the captions of the time panel take no click.
    f.Label1_Click(9);
    f.Label1_Click(0);
    EXPECT_FALSE(f.Label1[9]->isHidden());
}

TEST_F(InGameMenu, ChoosingALevelStoresItAndDealsIt) {
    Play(std::array<int32_t, 6>{50, 60, 70, 80, 0, 0});
    Form1& f = *window;
    struct Case {
        int label, level, pieces;
    };
    for (const Case c : {Case{8, 4, 49}, Case{6, 2, 24}, Case{6, 2, 24}}) {
        QTest::mouseClick(f.Label1[3], Qt::LeftButton, {}, {5, 5});
        RemoveRecords();
        QTest::mouseClick(f.Label1[c.label], Qt::LeftButton, {}, {3, 3});
        EXPECT_TRUE(Exists("bestt.dat"));
        EXPECT_EQ(StoredLevel(), c.level - 1);
        EXPECT_EQ(f.play.game().level(), c.level);
        EXPECT_EQ(f.Label1[9]->y(), f.Label1[c.label]->y());
        for (int i = 5; i <= 9; ++i) EXPECT_TRUE(f.Label1[i]->isHidden());
        EXPECT_FALSE(f.timePanel->isHidden());
        EXPECT_TRUE(f.board->isEnabled());
        int shown = 0;
        for (auto* d : f.pieceAreas) shown += !d->isHidden();
        EXPECT_EQ(shown, c.pieces);
        EXPECT_EQ(f.timeLabels[1]->text(), QString::number(40 + 10 * c.level));
        EXPECT_EQ(f.timeLabels[0]->text(), QStringLiteral("0"));
        EXPECT_FALSE(f.turnTimer->isActive() || f.clockTimer->isActive());
        EXPECT_EQ(f.wall->surface(), PlayWall());
    }
}

TEST_F(InGameMenu, TitleDropsTheGameAndShowsTheTitleScreen) {
    Play();
    Form1& f = *window;
    Turn(0);
    f.ClockTimerTick();
    QTest::mouseClick(f.Label1[4], Qt::LeftButton, {}, {5, 5});
    for (Label* l : f.titleMenuItems) EXPECT_FALSE(l->isHidden());
    EXPECT_TRUE(f.board->isHidden() && f.timePanel->isHidden() && f.Label1[2]->isHidden());
    EXPECT_FALSE(f.turnTimer->isActive() || f.clockTimer->isActive());
    EXPECT_EQ(f.timeLabels[0]->text(), QStringLiteral("0"));
    Surface title(414, 272), cover(89, 121);
    PaintScreen(title, cover, f.sheets, 0, WallContent::TitleArtwork);
    EXPECT_EQ(f.wall->surface(), title);
}

}  // namespace
}  // namespace hv::test
