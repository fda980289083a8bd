// The play screen, the board's parts, the new best and the level chooser on the window model,
// without a window: their rules under the pointer and the keys, against a real game and records.
#include "board/face_names.h"
#include "gfx/core/drawing.h"
#include "model/board_model.h"
#include "model/level_chooser_model.h"
#include "model/play_model.h"
#include "model/window_model.h"
#include "play/play_controller.h"
#include "tests/model_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hv {
namespace {

using test::RealSheets;

// A screen not under test: it takes no keys and does nothing.
class Elsewhere : public ScreenModel {
public:
    bool TakesKeys() const override { return false; }
};

// A stand-in for the screens not under test and for the program: it writes down what it was
// asked, and plays a real game on a board of its own.
class PlayScreens : public ::testing::Test, protected WindowModel::Host, protected RecordsSaver {
protected:
    PlayScreens() {
        for (Screen s : {Screen::Title, Screen::Settings, Screen::BestTime, Screen::RecordEntry})
            model.SetScreen(s, elsewhere);
        model.SetScreen(Screen::Play, playScreen);
        model.SetScreen(Screen::NewBest, playScreen);
        model.SetScreen(Screen::LevelChooser, chooser);
        controller.records().settings.level = 2;
        controller.NewGame(3);
    }
    const Sheets& sheets() const override { return RealSheets(); }
    const BestRecords& records() const override { return controller.records(); }
    void ApplySettings() override {
        log.push_back("apply level " + std::to_string(controller.records().settings.level));
        model.PaintScreen();
        model.ShowSettings();
        controller.NewGame(controller.records().settings.level + 1);
    }
    void ScreenShown(Screen s) override { log.push_back("shown " + SpokenScreenName(s)); }
    PlayController& play() override { return controller; }
    void NewGame(int level) override {
        log.push_back("new game " + std::to_string(level));
        controller.NewGame(level);
        ShowGame();
    }
    // As the program shows the game: the announcement's screen, then the board's parts.
    void ShowGame() override {
        playScreen.FollowAnnouncement(controller.announcingNewBest());
        boardParts.Show(controller.game());
    }
    void SaveRecords() override { log.push_back("save"); }
    void ReloadRecords() override {}

    // Goes to `screen` as the program would, and gives each text that takes the size of its
    // words a size, as a front end lays it out (8 pixels a letter).
    void Open(Screen screen) {
        model.GoTo(screen);
        for (ControlId id = 0; id < model.controlCount(); ++id)
            if (const ControlLook& look = model.control(id).look; look.autoSize)
                model.SetMeasuredSize(id, 8 * static_cast<int>(look.text.size()), 13);
        model.TakeOutput();
        log.clear();
    }
    // The middle of a control, in the window's pixels.
    std::pair<int, int> Middle(const std::string& name) const {
        const Rect r = model.PlaceInWindow(model.Find(name));
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void MoveTo(const std::string& name) {
        const auto [x, y] = Middle(name);
        model.PointerMove(x, y, 0);
    }
    void ClickOn(const std::string& name) {
        const auto [x, y] = Middle(name);
        model.PointerMove(x, y, 0);
        model.PointerPress(x, y, PointerButton::Left);
        model.PointerRelease(x, y, PointerButton::Left);
    }
    const ControlData& Named(const std::string& name) const { return model.control(model.Find(name)); }
    static std::string Entry(int level) { return std::string(kLevels[level].words.controlStem) + "Entry"; }
    // The entries' and the marker's colours, top down, the marker last.
    std::vector<Colour> Colours() const {
        std::vector<Colour> colours;
        for (int k = 0; k < kLevelCount; ++k) colours.push_back(Named(Entry(k)).look.fore);
        colours.push_back(Named("levelMarker").look.fore);
        return colours;
    }
    std::vector<bool> Chosen() const {
        std::vector<bool> chosen;
        for (int k = 0; k < kLevelCount; ++k) chosen.push_back(Named(Entry(k)).chosen);
        return chosen;
    }

    std::vector<std::string> log;
    Surface board{kBoard.w, kBoard.h};
    Colour boardBackground = kBoardColours[0];
    PlayController controller{board, boardBackground, RealSheets().pieces, Random(7), [] { return 1u; }, *this};
    WindowModel model{*this};
    Elsewhere elsewhere;
    BoardModel boardParts{model};
    PlayModel playScreen{model, boardParts};
    LevelChooserModel chooser{model, boardParts};

    const Game& game() const { return controller.game(); }
    static std::string Piece(int j) { return "piece" + std::to_string(j); }
    // The piece at a place of the board, counted from 0.
    int PieceAtPlace(int row, int column) const {
        for (int j = 0; j < game().pieceCount(); ++j)
            if (game().piece(j).row == row && game().piece(j).column == column) return j;
        return -1;
    }
    // A left press and release at two places of the window.
    void PressAndRelease(std::pair<int, int> at, std::pair<int, int> to) {
        model.PointerPress(at.first, at.second, PointerButton::Left);
        model.PointerRelease(to.first, to.second, PointerButton::Left);
    }
    // Runs the turning timer until the turn under way is decided.
    void Settle() {
        for (int i = 0; i < 100 && (game().phase() == TurnPhase::Opening || game().phase() == TurnPhase::Closing ||
                                    game().phase() == TurnPhase::WrongPairHeld);
             ++i)
            model.Tick(GameTimer::Turn, 1);
    }
    // The play screen's wall with `lit` (-1: none) of its menu words in the hover look.
    Surface PlayWall(int lit = -1) const {
        Surface wall(kWall.w, kWall.h), timePanel(kTimePanel.w, kTimePanel.h);
        PaintScreen(wall, timePanel, RealSheets(), controller.records().settings.colour, WallContent::GameWords);
        if (lit >= 0) DrawWord(wall, RealSheets(), kGameWords[lit], Look::Hover);
        return wall;
    }
    // The piece the focus ring stands on.
    int RingedPiece() const {
        const ControlData& ring = Named("focusRing");
        for (int j = 0; j < game().pieceCount(); ++j)
            if (game().piece(j).x == ring.place.x && game().piece(j).y == ring.place.y) return j;
        return -1;
    }
};

constexpr Colour kGreen = kGreenItems, kBlack = kHoverColour;

TEST_F(PlayScreens, TheLevelChooserMarksTheStoredLevelAsOneChoiceOfAGroup) {
    Open(Screen::LevelChooser);
    EXPECT_EQ(Chosen(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Named("levelMarker").place.y, Named(Entry(2)).place.y);
    EXPECT_TRUE(Named("levelMarker").unspoken) << "the entry it marks reads as chosen";
    const ControlId group = model.Find("levelChoices");
    EXPECT_EQ(model.control(group).name, "Game Level");
    for (int k = 0; k < kLevelCount; ++k) {
        EXPECT_EQ(Named(Entry(k)).group, group);
        EXPECT_EQ(Named(Entry(k)).role, Role::RadioButton);
        EXPECT_EQ(Named(Entry(k)).tooltip, kLevels[k].words.tip);
    }
    EXPECT_TRUE(chooser.ShowsBoard());
    EXPECT_FALSE(chooser.BoardTakesClicks()) << "the board stays in view but takes no clicks";
}

TEST_F(PlayScreens, ALevelLightsUnderThePointerWithTheMarkerOnlyOnItsRow) {
    Open(Screen::LevelChooser);
    MoveTo(Entry(2));
    EXPECT_EQ(Colours(), (std::vector<Colour>{kGreen, kGreen, kBlack, kGreen, kBlack}));
    MoveTo(Entry(0));
    EXPECT_EQ(Colours(), (std::vector<Colour>{kBlack, kGreen, kGreen, kGreen, kGreen}));
    model.TakeOutput();
    MoveTo(Entry(0));
    EXPECT_TRUE(model.TakeOutput().changedControls.empty()) << "moving on inside the lit entry changes nothing";
    // The marker takes no hover look of its own.
    MoveTo("levelMarker");
    EXPECT_EQ(Colours(), (std::vector<Colour>{kBlack, kGreen, kGreen, kGreen, kGreen}));
    model.PointerMove(5, kWall.y + 236, 0);
    EXPECT_EQ(Colours(), std::vector<Colour>(kLevelCount + 1, kGreen));
    EXPECT_EQ(model.current(), Screen::LevelChooser);
}

TEST_F(PlayScreens, ChoosingALevelStoresItAndDealsItOnThePlayScreen) {
    for (int level : {0, 3, 3}) {
        SCOPED_TRACE(level);
        Open(Screen::LevelChooser);
        MoveTo(Entry(level));
        ClickOn(Entry(level));
        EXPECT_EQ(model.current(), Screen::Play);
        EXPECT_EQ(controller.records().settings.level, level);
        EXPECT_EQ(controller.game().level(), level + 1);
        EXPECT_EQ(log, (std::vector<std::string>{"shown Game", "apply level " + std::to_string(level)}));
        EXPECT_EQ(Named("levelMarker").place.y, Named(Entry(level)).place.y);
        std::vector<bool> chosen(kLevelCount, false);
        chosen[static_cast<std::size_t>(level)] = true;
        EXPECT_EQ(Chosen(), chosen);
        EXPECT_EQ(Colours(), std::vector<Colour>(kLevelCount + 1, kGreen)) << "every entry normal again";
        EXPECT_FALSE(Named(Entry(level)).shown);
    }
    // A press on the marker chooses nothing.
    Open(Screen::LevelChooser);
    ClickOn("levelMarker");
    EXPECT_EQ(model.current(), Screen::LevelChooser);
    EXPECT_TRUE(log.empty());
}

TEST_F(PlayScreens, TheKeysStartOnTheStoredLevelStopAtTheEndsAndEscapeKeepsTheLevel) {
    Open(Screen::LevelChooser);
    EXPECT_EQ(model.FocusToTell(), model.Find(Entry(2))) << "a screen reader hears the stored level first";
    model.KeyPress(Key::Down, {});
    EXPECT_EQ(Colours(), (std::vector<Colour>{kGreen, kGreen, kBlack, kGreen, kBlack})) << "the first arrow shows it";
    model.KeyPress(Key::Down, {});
    model.TakeOutput();
    model.KeyPress(Key::Down, {});
    EXPECT_EQ(model.keyFocus(), 3);
    const std::vector<Telling> told = model.TakeOutput().tellings;
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), (Telling{Telling::Kind::Say, "edge"}));
    model.KeyPress(Key::Left, {});
    EXPECT_EQ(model.keyFocus(), 3) << "one column";
    for (int i = 0; i < 5; ++i) model.KeyPress(Key::Up, {});
    EXPECT_EQ(model.keyFocus(), 0);
    model.KeyPress(Key::Escape, {});
    EXPECT_EQ(model.current(), Screen::Play);
    EXPECT_EQ(controller.records().settings.level, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"shown Game"})) << "no deal, no save";
    EXPECT_EQ(Colours(), std::vector<Colour>(kLevelCount + 1, kGreen));

    // Back with no key pressed elsewhere, the focus stands where it was left; Space chooses.
    Open(Screen::LevelChooser);
    model.KeyPress(Key::Down, {});
    EXPECT_EQ(model.keyFocus(), 0);
    model.KeyPress(Key::Down, {});
    model.KeyPress(Key::Space, {});
    EXPECT_EQ(model.current(), Screen::Play);
    EXPECT_EQ(controller.records().settings.level, 1);
}

TEST_F(PlayScreens, TheBoardsPartsFollowTheGameAndShowWithTheBoardOnAnyScreen) {
    Open(Screen::Play);
    ASSERT_EQ(game().pieceCount(), 36);
    for (int j = 0; j < kMaxPieces; ++j) {
        const ControlData& d = Named(Piece(j));
        EXPECT_EQ(d.shown, j < game().pieceCount()) << j;
        if (j >= game().pieceCount()) continue;
        EXPECT_EQ(d.place, (Rect{game().piece(j).x, game().piece(j).y, kPieceSize, kPieceSize}));
        EXPECT_EQ(d.role, Role::Button);
        EXPECT_EQ(model.PlaceInWindow(model.Find(Piece(j))).x, kBoard.x + game().piece(j).x);
    }
    const int first = PieceAtPlace(0, 0);
    EXPECT_EQ(Named(Piece(first)).name, "row 1, column 1, face down");
    // A screen reader walks the pieces in play in reading order, then the rest.
    const std::vector<ControlId> order = boardParts.ReadingOrder(game());
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kMaxPieces + 3));
    EXPECT_EQ(order[0], model.Find(Piece(first)));
    EXPECT_EQ(order[1], model.Find(Piece(PieceAtPlace(0, 1))));
    EXPECT_EQ(order[6], model.Find(Piece(PieceAtPlace(1, 0))));
    EXPECT_EQ(order.back(), model.Find("focusRing"));
    EXPECT_FALSE(Named("newBestMessage").shown);
    EXPECT_FALSE(Named("focusRing").shown);

    // The parts are the frame's: the level chooser shows them with the board, the title does not.
    Open(Screen::LevelChooser);
    EXPECT_TRUE(model.Showing(model.Find(Piece(first))));
    model.GoTo(Screen::Title);
    EXPECT_FALSE(model.Showing(model.Find(Piece(first))));
    EXPECT_TRUE(Named(Piece(first)).shown) << "it is in play still";
}

TEST_F(PlayScreens, APieceTurnsOnALeftPressAndReleaseOnItAlone) {
    Open(Screen::Play);
    const int a = PieceAtPlace(0, 0), b = PieceAtPlace(0, 1);
    const auto onA = Middle(Piece(a)), onB = Middle(Piece(b));
    // Just right of piece a, short of piece b.
    const std::pair<int, int> gap{model.PlaceInWindow(model.Find(Piece(a))).x + kPieceSize + 1, onA.second};
    ASSERT_LT(gap.first, model.PlaceInWindow(model.Find(Piece(b))).x);
    struct Case {
        const char* what;
        std::pair<int, int> press, release;
        bool turns;
    };
    const Case cases[] = {{"pressed on one, let go on another", onA, onB, false},
                          {"pressed between two, let go on one", gap, onA, false},
                          {"pressed on one, let go between two", onA, gap, false},
                          {"pressed and let go on one", onA, onA, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressAndRelease(c.press, c.release);
        EXPECT_EQ(game().turningPiece().has_value(), c.turns);
    }
    Settle();
    EXPECT_EQ(Named(Piece(a)).name, "row 1, column 1, " + FaceName(game().KindOf(a)));
    // A right press turns nothing, and a screen reader's press turns the piece it finds.
    model.PointerPress(onB.first, onB.second, PointerButton::Right);
    model.PointerRelease(onB.first, onB.second, PointerButton::Right);
    EXPECT_EQ(game().phase(), TurnPhase::OneWaiting);
    model.AccessiblePress(model.Find(Piece(b)));
    EXPECT_EQ(game().turningPiece(), b);

    // In the level chooser the board stays in view but takes no click.
    Settle();
    const auto onC = Middle(Piece(PieceAtPlace(2, 2)));
    model.GoTo(Screen::LevelChooser);
    PressAndRelease(onC, onC);
    EXPECT_FALSE(game().turningPiece().has_value());
}

TEST_F(PlayScreens, AMenuWordLightsUnderThePointerAndEachDoesWhatItSays) {
    Open(Screen::Play);
    model.PaintScreen();
    model.TakeOutput();
    MoveTo("gameLevelButton");
    EXPECT_TRUE(model.wall().wall() == PlayWall(PlayModel::kGameLevel));
    EXPECT_EQ(model.TakeOutput().wall->wallPart, kGameWords[PlayModel::kGameLevel].area());
    MoveTo("gameLevelButton");
    EXPECT_FALSE(model.TakeOutput().wall) << "moving on inside the lit word draws nothing";
    model.PointerMove(5, kWall.y + 236, 0);
    EXPECT_TRUE(model.wall().wall() == PlayWall()) << "the bare wall puts the words back";

    struct Case {
        const char* word;
        Key key;
        Screen goesTo;
    };
    const Case cases[] = {{"newGameButton", Key::N, Screen::Play},
                          {"gameLevelButton", Key::L, Screen::LevelChooser},
                          {"titleButton", Key::T, Screen::Title}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        for (bool byKey : {false, true}) {
            Open(Screen::Play);
            ClickOn(Piece(PieceAtPlace(0, 0)));
            ASSERT_TRUE(game().turningPiece().has_value());
            if (byKey)
                model.KeyPress(c.key, {});
            else
                ClickOn(c.word);
            EXPECT_EQ(model.current(), c.goesTo);
            EXPECT_FALSE(game().turningPiece().has_value()) << "a fresh deal of the same level";
            EXPECT_EQ(game().level(), 3);
            const auto dealt = std::find(log.begin(), log.end(), "new game 3");
            EXPECT_NE(dealt, log.end());
            // The level chooser opens over the deal; the title is left for after it.
            if (c.goesTo != Screen::Play) {
                const auto shown = std::find(log.begin(), log.end(), "shown " + SpokenScreenName(c.goesTo));
                EXPECT_EQ(dealt < shown, c.goesTo == Screen::Title);
            }
        }
    }
}

TEST_F(PlayScreens, TheArrowsMoveARingOverThePiecesInPlayAndSpaceTurnsOne) {
    Open(Screen::Play);
    EXPECT_EQ(model.FocusToTell(), model.Find(Piece(PieceAtPlace(0, 0))));
    model.KeyPress(Key::Right, {});
    EXPECT_TRUE(Named("focusRing").shown) << "the first arrow shows the ring where the focus is";
    EXPECT_EQ(RingedPiece(), PieceAtPlace(0, 0));
    model.KeyPress(Key::Right, {});
    EXPECT_EQ(RingedPiece(), PieceAtPlace(0, 1));
    model.KeyPress(Key::Down, {});
    EXPECT_EQ(RingedPiece(), PieceAtPlace(1, 1));
    model.KeyPress(Key::Up, {});
    model.TakeOutput();
    model.KeyPress(Key::Up, {});
    EXPECT_EQ(RingedPiece(), PieceAtPlace(0, 1));
    EXPECT_EQ(model.TakeOutput().tellings.back(), (Telling{Telling::Kind::Say, "edge"}));
    model.KeyPress(Key::Space, {});
    EXPECT_EQ(game().turningPiece(), PieceAtPlace(0, 1));
    EXPECT_EQ(model.FocusToTell(), model.Find(Piece(PieceAtPlace(0, 1))));
    model.EndKeys();
    EXPECT_FALSE(Named("focusRing").shown) << "the next pointer move takes the ring away";
}

TEST_F(PlayScreens, ANewBestIsAnnouncedOverTheBoardThenOpensRecordEntry) {
    Open(Screen::Play);
    controller.NewGame(1);
    ShowGame();
    const int kinds = game().kindCount();
    for (int k = 0; k < kinds; ++k) {
        ClickOn(Piece(k));
        Settle();
        ClickOn(Piece(k + kinds));
        Settle();
    }
    ASSERT_EQ(game().phase(), TurnPhase::Over);
    ASSERT_TRUE(game().endedWithNewBest());
    EXPECT_EQ(model.current(), Screen::NewBest);
    for (const char* m : {"newBestMessage", "congratulationsMessage"}) {
        EXPECT_TRUE(Named(m).shown) << m;
        EXPECT_EQ(Named(m).role, Role::Alert) << "said as it appears";
    }
    // Meanwhile the window takes no input: neither the screen nor the caption's buttons and
    // drag, nor the keys the window answers on every screen.
    model.PaintScreen();
    model.TakeOutput();
    const Surface wall = model.wall().wall();
    EXPECT_FALSE(model.KeyPress(Key::N, {}));
    EXPECT_FALSE(model.KeyPress(Key::Right, {}));
    EXPECT_FALSE(model.KeyPress(Key::F1, {}));
    EXPECT_FALSE(model.KeyPress(Key::Q, {.control = true}));
    MoveTo("newGameButton");
    ClickOn("newGameButton");
    ClickOn(Piece(0));
    for (const char* name : {"aboutButton", "helpButton", "closeButton", "minimiseButton", "captionTitle"})
        ClickOn(name);
    // A screen reader's press (the page's elements take one whatever the window's state).
    for (const char* name : {"newGameButton", "titleButton", "aboutButton", "closeButton"})
        model.AccessiblePress(model.Find(name));
    EXPECT_EQ(model.current(), Screen::NewBest);
    EXPECT_TRUE(game().endedWithNewBest());
    EXPECT_TRUE(model.wall().wall() == wall) << "no word lit";
    EXPECT_FALSE(Named("focusRing").shown);
    const WindowModel::Output meanwhile = model.TakeOutput();
    EXPECT_TRUE(meanwhile.requests.empty()) << "no help, about, end, minimise or drag";
    EXPECT_TRUE(meanwhile.changedControls.empty()) << "no caption button lit or pressed";
    // The announcement's end goes on to record entry, the messages still up but plain text.
    for (int i = 0; i < 1000 && model.current() == Screen::NewBest; ++i) model.Tick(GameTimer::NewBest, 1);
    EXPECT_EQ(model.current(), Screen::RecordEntry);
    EXPECT_TRUE(Named("newBestMessage").shown);
    EXPECT_EQ(Named("newBestMessage").role, Role::StaticText);
    // The next game takes them down.
    controller.NewGame(1);
    ShowGame();
    EXPECT_FALSE(Named("newBestMessage").shown);
}

}  // namespace
}  // namespace hv
