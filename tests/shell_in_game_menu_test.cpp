// The in-game menu and the level chooser, with the real widgets and real mouse events.
#include "gfx/core/drawing.h"
#include "tests/shell_window.h"

#include <QFile>

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// The board's colour for each background colour of the settings.
constexpr Colour kBoardColours[4] = {0x8D86E6, 0xF7B399, 0x58D2F5, 0xC0C0C0};
const char* const kLevelEntries[4] = {"easyEntry", "normalEntry", "hardEntry", "shuffleLevelEntry"};
const char* const kGameWordButtons[3] = {"newGameButton", "gameLevelButton", "titleButton"};
const char* const kTitleItemNames[6] = {"startItem", "bestTimeItem", "optionItem", "helpItem", "aboutItem", "exitItem"};

class InGameMenu : public WindowTest {
protected:
    void Play(std::optional<std::array<int32_t, 6>> bestT = std::nullopt) {
        Start(bestT);
        Click("startItem", QPoint(10, 10));
        ASSERT_TRUE(Shown("board"));
    }
    // Turns piece j as a player's click and the turning timer's ticks would, up to its face.
    void Turn(int j) {
        ClickPiece(j);
        for (int tick = 0; tick < 10 && Named<QTimer>("turnTimer")->isActive(); ++tick) Tick("turnTimer");
    }
    int Partner(int j) const {
        const int kinds = window->game().kindCount();
        return j < kinds ? j + kinds : j - kinds;
    }
    bool TimersStopped() const {
        return !Named<QTimer>("turnTimer")->isActive() && !Named<QTimer>("clockTimer")->isActive();
    }
    QString Clock() const { return Named<Label>("clockLabel")->text(); }
    const Surface& BoardPicture() const { return Named<PictureBox>("board")->surface(); }
    const Surface& WallPicture() const { return Named<PictureBox>("wall")->surface(); }
    // A clean board: every piece of the game face down on the board colour.
    Surface FaceDownBoard() const {
        Surface want(305, 241, kBoardColours[window->records().settings.colour]);
        for (int j = 0; j < window->game().pieceCount(); ++j)
            DrawSprite(want, window->game().piece(j).x + 4, window->game().piece(j).y + 4, RealSheets().pieces, 216, 0,
                       0);
        return want;
    }
    Surface PlayWall() const {
        Surface want(414, 272), cover(89, 121);
        PaintScreen(want, cover, RealSheets(), window->records().settings.colour, WallContent::GameWords);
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
    ASSERT_EQ(WallPicture(), normal);
    const int rects[3][4] = {{335, 168, 64, 0}, {333, 198, 69, 96}, {350, 228, 32, 64}};
    for (int i = 0; i < 3; ++i) {
        const auto& r = rects[i];
        Surface want = normal;
        MaskedDraw(want, r[0], r[1], r[2], 13, RealSheets().words, r[3], 13, r[3], 0);
        Hover(kGameWordButtons[i], {3, 3});
        EXPECT_EQ(WallPicture(), want) << kGameWordButtons[i];
        Hover("wall", {4, 4});
        EXPECT_EQ(WallPicture(), normal) << kGameWordButtons[i];
    }
}

TEST_F(InGameMenu, NewGameDuringAWrongPairOrAfterTheLastPairGivesACleanBoard) {
    Play();
    // A wrong pair held face up: the turning timer runs at 1000 ms.
    Turn(0);
    Turn(1);
    ASSERT_TRUE(Named<QTimer>("turnTimer")->isActive());
    ASSERT_EQ(Named<QTimer>("turnTimer")->interval(), 1000);
    Click("newGameButton", QPoint(5, 5));
    EXPECT_TRUE(TimersStopped());
    EXPECT_EQ(window->game().phase(), TurnPhase::Idle);
    EXPECT_EQ(Clock(), QStringLiteral("0"));
    EXPECT_EQ(BoardPicture(), FaceDownBoard());
    // The next click turns a piece from frame 0 at 20 ms a frame.
    ClickPiece(3);
    EXPECT_EQ(Named<QTimer>("turnTimer")->interval(), 20);
    EXPECT_EQ(window->game().phase(), TurnPhase::Opening);
    EXPECT_EQ(window->game().frame(), 0);

    // A whole game to a new best, a second on the clock, then a new game hides the messages.
    Click("newGameButton", QPoint(5, 5));
    for (int j = 0; j < window->game().kindCount(); ++j) {
        Turn(j);
        if (j == 0) Tick("clockTimer");
        Turn(Partner(j));
    }
    ASSERT_TRUE(Shown("newBestMessage"));
    ASSERT_EQ(Clock(), QStringLiteral("1"));
    Tick("newBestTimer");  // the window is enabled again, on record entry
    Click("okButton");     // back on the play screen, the messages still up
    ASSERT_TRUE(Shown("board") && Shown("newBestMessage"));
    Click("newGameButton", QPoint(5, 5));
    EXPECT_FALSE(Shown("newBestMessage") || Shown("congratulationsMessage"));
    EXPECT_EQ(Clock(), QStringLiteral("0"));
    EXPECT_EQ(BoardPicture(), FaceDownBoard());
    for (int j = 0; j < window->game().pieceCount(); ++j)
        EXPECT_TRUE(!PieceArea(j)->isHidden() && PieceArea(j)->isEnabled()) << "piece " << j;
}

TEST_F(InGameMenu, LevelChooserShowsTheListOverADisabledBoard) {
    Play(std::array<int32_t, 6>{50, 60, 70, 80, 1, 2});
    Turn(0);
    // The captions of the time panel take no click.
    const Surface boardBefore = BoardPicture();
    Click("timeCaption");
    Click("bestTimeCaption");
    EXPECT_EQ(window->CurrentScreen(), Screen::Play);
    EXPECT_EQ(window->game().phase(), TurnPhase::OneWaiting);
    EXPECT_EQ(BoardPicture(), boardBefore);

    const Surface wallBefore = WallPicture();
    Click("gameLevelButton", QPoint(5, 5));
    for (const char* entry : kLevelEntries) EXPECT_TRUE(Shown(entry)) << entry;
    EXPECT_TRUE(Shown("levelMarker"));
    for (const char* word : kGameWordButtons) EXPECT_FALSE(Shown(word)) << word;
    EXPECT_FALSE(Shown("timePanel"));
    EXPECT_TRUE(Shown("board"));
    EXPECT_FALSE(Named("board")->isEnabled());
    EXPECT_EQ(BoardPicture(), FaceDownBoard());
    EXPECT_TRUE(TimersStopped());
    // Bare tiles in the stored picture: the words are gone.
    Surface tiles(414, 272), cover(89, 121);
    PaintWall(tiles, cover, RealSheets(), 1);
    EXPECT_EQ(WallPicture(), tiles);
    EXPECT_NE(WallPicture(), wallBefore);
    // The board takes no click.
    ClickPiece(5);
    EXPECT_FALSE(Named<QTimer>("turnTimer")->isActive());

    // Hover: the marker stands on "Hard" and turns black with it only.
    auto* marker = Named<Label>("levelMarker");
    ASSERT_EQ(marker->y(), Named("hardEntry")->y());
    Hover("hardEntry");
    EXPECT_EQ(Named<Label>("hardEntry")->foreColour(), 0x000000u);
    EXPECT_EQ(marker->foreColour(), 0x000000u);
    Hover("easyEntry");
    EXPECT_EQ(Named<Label>("easyEntry")->foreColour(), 0x000000u);
    EXPECT_EQ(Named<Label>("hardEntry")->foreColour(), 0xC0FFC0u);
    EXPECT_EQ(marker->foreColour(), 0xC0FFC0u);
    Hover("wall", {4, 4});
    EXPECT_EQ(Named<Label>("easyEntry")->foreColour(), 0xC0FFC0u);
    // The marker takes no click.
    Click("levelMarker");
    EXPECT_TRUE(Shown("levelMarker"));
    EXPECT_EQ(window->CurrentScreen(), Screen::LevelChooser);
}

TEST_F(InGameMenu, ChoosingALevelStoresItAndDealsIt) {
    Play(std::array<int32_t, 6>{50, 60, 70, 80, 0, 0});
    struct Case {
        int level, pieces;
    };
    for (const Case c : {Case{4, 49}, Case{2, 24}, Case{2, 24}}) {
        const char* entry = kLevelEntries[c.level - 1];
        SCOPED_TRACE(entry);
        Click("gameLevelButton", QPoint(5, 5));
        RemoveRecords();
        Click(entry, QPoint(3, 3));
        EXPECT_TRUE(Exists("bestt.dat"));
        EXPECT_EQ(StoredLevel(), c.level - 1);
        EXPECT_EQ(window->game().level(), c.level);
        EXPECT_EQ(Named("levelMarker")->y(), Named(entry)->y());
        for (const char* e : kLevelEntries) EXPECT_FALSE(Shown(e)) << e;
        EXPECT_FALSE(Shown("levelMarker"));
        EXPECT_TRUE(Shown("timePanel"));
        EXPECT_TRUE(Named("board")->isEnabled());
        int shown = 0;
        for (int j = 0; j < kMaxPieces; ++j) shown += !PieceArea(j)->isHidden();
        EXPECT_EQ(shown, c.pieces);
        EXPECT_EQ(Named<Label>("bestTimeLabel")->text(), QString::number(40 + 10 * c.level));
        EXPECT_EQ(Clock(), QStringLiteral("0"));
        EXPECT_TRUE(TimersStopped());
        EXPECT_EQ(WallPicture(), PlayWall());
    }
}

TEST_F(InGameMenu, TitleDropsTheGameAndShowsTheTitleScreen) {
    Play();
    Turn(0);
    Tick("clockTimer");
    ASSERT_EQ(Clock(), QStringLiteral("1"));
    Click("titleButton", QPoint(5, 5));
    for (const char* item : kTitleItemNames) EXPECT_TRUE(Shown(item)) << item;
    EXPECT_FALSE(Shown("board") || Shown("timePanel") || Shown("newGameButton"));
    EXPECT_TRUE(TimersStopped());
    EXPECT_EQ(Clock(), QStringLiteral("0"));
    Surface title(414, 272), cover(89, 121);
    PaintScreen(title, cover, RealSheets(), 0, WallContent::TitleArtwork);
    EXPECT_EQ(WallPicture(), title);
}

}  // namespace
}  // namespace hv::test
