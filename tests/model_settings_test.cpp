// The settings screen on the window model, without a window: its controls, the hover looks of
// the two lists and the way back, choosing a colour or a level, the keys, and the screen changes.
#include "gfx/core/drawing.h"
#include "model/settings_model.h"
#include "model/title_model.h"
#include "model/window_model.h"
#include "play/play_controller.h"
#include "tests/real_sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace hv {
namespace {

using test::RealSheets;

// A screen the settings only pass through.
class Elsewhere : public ScreenModel {
    bool TakesKeys() const override { return false; }
};

constexpr Colour kBlack = 0x000000, kGreen = 0xC0FFC0, kCyan = 0xFFFFC0, kYellow = 0xC0FFFF;
// The screen's texts: the two headings, the colours and their marker, the levels and theirs.
const char* const kTexts[12] = {"levelListHeading", "colourListHeading", "pinkOption",         "blueOption",
                                "yellowOption",     "grayOption",        "colourMarker",       "easyOption",
                                "normalOption",     "hardOption",        "shuffleLevelOption", "levelOptionMarker"};
constexpr int kColourMarker = 6, kLevelMarker = 11;
constexpr std::array<Colour, 12> kNormal = {kYellow, kYellow, kGreen, kGreen, kGreen, kGreen,
                                            kGreen,  kCyan,   kCyan,  kCyan,  kCyan,  kCyan};

class SettingsScreen : public ::testing::Test, protected WindowModel::Host, protected RecordsSaver {
protected:
    SettingsScreen() {
        model.SetScreen(Screen::Title, title);
        model.SetScreen(Screen::Settings, settings);
        for (Screen s : {Screen::Play, Screen::NewBest, Screen::LevelChooser, Screen::BestTime, Screen::RecordEntry})
            model.SetScreen(s, elsewhere);
    }
    // The window as it opens on the title, then the settings, with the stored colour and level.
    void Open(int colour, int level) {
        play_.records().settings = {colour, level};
        model.GoTo(Screen::Title);
        model.GoTo(Screen::Settings);
        MeasureTexts();
        model.TakeOutput();
        saves = applied = 0;
    }
    // What a front end does as it draws the texts that fit their size: a stand-in measure.
    void MeasureTexts() {
        for (ControlId id = 0; id < model.controlCount(); ++id) {
            const ControlData& d = model.control(id);
            if (d.look.kind == LookKind::Text && d.look.autoSize)
                model.SetMeasuredSize(id, 8 * static_cast<int>(d.look.text.size()), 16);
        }
    }

    const Sheets& sheets() const override { return RealSheets(); }
    const BestRecords& records() const override { return play_.records(); }
    // As the window does: saves, repaints the current screen, the lists follow, and deals.
    void ApplySettings() override {
        ++applied;
        SaveRecords();
        model.PaintScreen();
        model.ShowSettings();
    }
    void ScreenShown(Screen) override {}
    PlayController& play() override { return play_; }
    void NewGame(int) override {}
    void ShowGame() override {}
    void SaveRecords() override { ++saves; }
    void ReloadRecords() override {}

    ControlId Id(const char* name) const {
        const ControlId id = model.Find(name);
        EXPECT_NE(id, kNoControl) << name;
        return id;
    }
    const ControlData& Data(const char* name) const { return model.control(Id(name)); }
    std::array<Colour, 12> Colours() const {
        std::array<Colour, 12> c{};
        for (int i = 0; i < 12; ++i) c[i] = Data(kTexts[i]).look.fore;
        return c;
    }
    void Hover(const char* name) {
        model.PointerMoveOn({WindowModel::PointerTarget::Kind::Control, Id(name)}, 2, 2, 0);
    }
    void ClickOn(const char* name) {
        const Rect r = model.PlaceInWindow(Id(name));
        model.PointerMove(r.x + 2, r.y + 2, 0);
        model.PointerPress(r.x + 2, r.y + 2, PointerButton::Left);
        model.PointerRelease(r.x + 2, r.y + 2, PointerButton::Left);
    }
    void OnBareWall() { model.PointerMove(kWall.x + 4, kWall.y + 260, 0); }
    const Surface& BackPicture() const { return *Data("settingsBackButton").look.picture; }

    // The settings screen's wall in a colour: bare tiles and the heading.
    static Surface SettingsWall(int colour) {
        Surface wall(kWall.w, kWall.h), timePanel(kTimePanel.w, kTimePanel.h);
        PaintWall(wall, timePanel, RealSheets(), colour);
        HeadingOverlay(wall, 176, 24, RealSheets().titleArt, 97, 186, 62, 24);
        return wall;
    }
    // The back button over a wall: the wall beneath it with the Title word in one look.
    static Surface BackButton(const Surface& wall, Look look) {
        Surface b(32, 13);
        BackgroundCopy(b, wall, 191, 234);
        DrawWord(b, 0, 0, RealSheets(), kTitleCell, look);
        return b;
    }

    int applied = 0, saves = 0;
    Surface board_{kBoard.w, kBoard.h};
    Colour boardBackground_ = 0;
    PlayController play_{board_, boardBackground_, RealSheets().pieces, Random(7), [] { return uint64_t{0}; }, *this};
    WindowModel model{*this};
    TitleModel title{model};
    SettingsModel settings{model};
    Elsewhere elsewhere;
};

TEST_F(SettingsScreen, OpensOnBareTilesWithItsHeadingAndTheStoredChoicesMarked) {
    Open(2, 3);  // Yellow, the shuffle level
    EXPECT_EQ(model.wall().wall(), SettingsWall(2));
    EXPECT_EQ(BackPicture(), BackButton(SettingsWall(2), Look::Normal));
    // Made back to front, which is also the order a screen reader walks.
    std::vector<std::string> made;
    for (ControlId id = 0; id < model.controlCount(); ++id)
        if (model.control(id).layer == Layer::Wall && !model.control(id).objectName.ends_with("Item"))
            made.push_back(model.control(id).objectName);
    EXPECT_EQ(made, (std::vector<std::string>{"colourListFrame", "colourListHeading", "pinkOption", "blueOption",
                                              "yellowOption", "grayOption", "levelListFrame", "levelListHeading",
                                              "colourMarker", "easyOption", "normalOption", "hardOption",
                                              "shuffleLevelOption", "levelOptionMarker", "colourChoices",
                                              "levelOptionChoices", "settingsBackButton"}));
    for (const char* name : kTexts) EXPECT_TRUE(model.Showing(Id(name))) << name;
    EXPECT_TRUE(model.Showing(Id("settingsBackButton")));
    EXPECT_FALSE(model.Showing(Id("startItem")));
    EXPECT_EQ(Data("settingsBackButton").place, kSettingsBackButton);
    EXPECT_EQ(Colours(), kNormal);

    // The markers stand on the stored rows; those entries read as chosen, in their groups.
    EXPECT_EQ(Data("colourMarker").place.y, Data("yellowOption").place.y);
    EXPECT_EQ(Data("levelOptionMarker").place.y, Data("shuffleLevelOption").place.y);
    for (int i : {2, 3, 4, 5, 7, 8, 9, 10}) {
        const ControlData& entry = Data(kTexts[i]);
        EXPECT_TRUE(entry.choice) << kTexts[i];
        EXPECT_EQ(entry.chosen, i == 4 || i == 10) << kTexts[i];
        EXPECT_EQ(entry.role, Role::RadioButton) << kTexts[i];
        EXPECT_EQ(entry.group, Id(i <= 5 ? "colourChoices" : "levelOptionChoices")) << kTexts[i];
    }
    EXPECT_EQ(Data("colourChoices").name, "Background Color");
    EXPECT_EQ(Data("levelOptionChoices").name, "Game Level");
    EXPECT_TRUE(Data("colourMarker").unspoken && Data("levelOptionMarker").unspoken);
    EXPECT_EQ(Data("settingsBackButton").name, "Title");
    EXPECT_EQ(Data("settingsBackButton").role, Role::Button);
}

TEST_F(SettingsScreen, AHoveredEntryTurnsBlackWithItsMarkerOnlyOnItsOwnRow) {
    Open(1, 2);  // Blue, Hard
    for (int item : {2, 3, 4, 5, 7, 8, 9, 10}) {
        SCOPED_TRACE(testing::Message() << "item " << item);
        // A hover left in the other list, an entry and its marker, goes with the next one.
        Hover(kTexts[item <= 5 ? 9 : 3]);
        ASSERT_EQ(Data(kTexts[item <= 5 ? kLevelMarker : kColourMarker]).look.fore, kBlack);
        Hover(kTexts[item]);
        std::array<Colour, 12> want = kNormal;
        want[item] = kBlack;
        if (item == 3) want[kColourMarker] = kBlack;
        if (item == 9) want[kLevelMarker] = kBlack;
        EXPECT_EQ(Colours(), want);
        model.TakeOutput();
        Hover(kTexts[item]);
        EXPECT_TRUE(model.TakeOutput().changedControls.empty()) << "moving on over the lit entry changes nothing";
    }
    // From an entry onto a heading or a marker nothing changes; the bare wall puts it back.
    Hover(kTexts[5]);
    const std::array<Colour, 12> hovered = Colours();
    for (int other : {0, 1, kColourMarker, kLevelMarker}) {
        Hover(kTexts[other]);
        EXPECT_EQ(Colours(), hovered) << "over " << kTexts[other];
    }
    OnBareWall();
    EXPECT_EQ(Colours(), kNormal);
    EXPECT_EQ(model.wall().wall(), SettingsWall(1)) << "no hover draws on the wall";
}

TEST_F(SettingsScreen, TheBackButtonIsDrawnLitOnceUnderThePointerAndNormalOnTheWallOrAFrame) {
    Open(0, 0);
    const Surface wall = model.wall().wall();
    ASSERT_NE(BackButton(wall, Look::Hover), BackButton(wall, Look::Normal));
    const uint64_t drawnAtOpening = Data("settingsBackButton").look.pictureDrawn;
    Hover("settingsBackButton");
    EXPECT_EQ(BackPicture(), BackButton(wall, Look::Hover));
    const uint64_t drawnLit = Data("settingsBackButton").look.pictureDrawn;
    EXPECT_GT(drawnLit, drawnAtOpening);
    Hover("settingsBackButton");
    EXPECT_EQ(Data("settingsBackButton").look.pictureDrawn, drawnLit) << "moving on over it draws nothing";
    // A list's dotted frame lets the pointer through to the wall.
    const Rect frame = model.PlaceInWindow(Id("colourListFrame"));
    model.PointerMove(frame.x + 1, frame.y + 1, 0);
    EXPECT_EQ(BackPicture(), BackButton(wall, Look::Normal));
    const uint64_t drawnNormal = Data("settingsBackButton").look.pictureDrawn;
    OnBareWall();
    EXPECT_EQ(Data("settingsBackButton").look.pictureDrawn, drawnNormal) << "a normal button is not drawn again";
}

TEST_F(SettingsScreen, AColourIsAppliedAndSavedAtOnceEvenTheChosenOne) {
    Open(0, 1);
    for (int colour : {0, 3, 1, 2}) {  // the colour already chosen first
        SCOPED_TRACE(testing::Message() << "colour " << colour);
        const ControlId was = settings.colours().entries[static_cast<std::size_t>(settings.colours().marked)];
        Hover("settingsBackButton");  // a hover look the choice must replace
        model.TakeOutput();
        applied = saves = 0;
        ClickOn(kTexts[2 + colour]);
        EXPECT_EQ(records().settings.colour, colour);
        EXPECT_EQ(records().settings.level, 1);
        EXPECT_EQ(applied, 1);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(model.wall().wall(), SettingsWall(colour));
        EXPECT_EQ(BackPicture(), BackButton(SettingsWall(colour), Look::Normal));
        EXPECT_EQ(Data("colourMarker").place.y, Data(kTexts[2 + colour]).place.y);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Data(kTexts[2 + k]).chosen, k == colour) << kTexts[2 + k];
        // The entry chosen before and the one chosen now are handed out, for a screen reader.
        const std::vector<ControlId> changed = model.TakeOutput().changedControls;
        const auto handedOut = [&changed](ControlId id) {
            return std::find(changed.begin(), changed.end(), id) != changed.end();
        };
        if (was != Id(kTexts[2 + colour])) {
            EXPECT_TRUE(handedOut(was));
        }
        EXPECT_EQ(model.current(), Screen::Settings);
    }
}

TEST_F(SettingsScreen, ALevelIsOnlyStoredUntilTheSettingsAreNextApplied) {
    Open(0, 0);
    const Surface wall = model.wall().wall();
    ClickOn("hardOption");
    EXPECT_EQ(records().settings.level, 2);
    EXPECT_EQ(Data("levelOptionMarker").place.y, Data("hardOption").place.y);
    EXPECT_TRUE(Data("hardOption").chosen);
    EXPECT_FALSE(Data("easyOption").chosen);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(saves, 0) << "not saved: closing now would lose it";
    EXPECT_EQ(model.wall().wall(), wall);
    ClickOn("shuffleLevelOption");
    EXPECT_EQ(records().settings.level, 3);
    // The colour's application takes the level along.
    ClickOn("blueOption");
    EXPECT_EQ(records().settings, (Settings{1, 3}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Data("levelOptionMarker").place.y, Data("shuffleLevelOption").place.y);
}

TEST_F(SettingsScreen, HeadingsAndMarkersTakeNoClicks) {
    Open(1, 2);
    const Surface wall = model.wall().wall();
    const Surface button = BackPicture();
    for (int i : {0, 1, kColourMarker, kLevelMarker}) ClickOn(kTexts[i]);
    EXPECT_EQ(records().settings, (Settings{1, 2}));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(Data("colourMarker").place.y, Data("blueOption").place.y);
    EXPECT_EQ(Data("levelOptionMarker").place.y, Data("hardOption").place.y);
    EXPECT_EQ(model.wall().wall(), wall);
    EXPECT_EQ(BackPicture(), button);
    EXPECT_EQ(model.current(), Screen::Settings);
}

TEST_F(SettingsScreen, TheWayBackAndEscapeGoToTheTitleInTheChosenColour) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"a click on the back button", [this] { ClickOn("settingsBackButton"); }},
        {"Escape", [this] { EXPECT_TRUE(model.KeyPress(Key::Escape, {})); }},
        {"a screen reader's press", [this] { model.AccessiblePress(Id("settingsBackButton")); }},
    };
    for (const auto& [way, goBack] : ways) {
        SCOPED_TRACE(way);
        Open(2, 0);
        ClickOn("blueOption");
        goBack();
        EXPECT_EQ(model.current(), Screen::Title);
        for (const char* name : kTexts) EXPECT_FALSE(model.Showing(Id(name))) << name;
        EXPECT_FALSE(model.Showing(Id("settingsBackButton")));
        EXPECT_TRUE(model.Showing(Id("startItem")));
        Surface titleWall(kWall.w, kWall.h), timePanel(kTimePanel.w, kTimePanel.h);
        PaintScreen(titleWall, timePanel, RealSheets(), 1, WallContent::TitleArtwork);
        EXPECT_EQ(model.wall().wall(), titleWall);
    }
    // Opened again, the screen is painted afresh.
    model.GoTo(Screen::Settings);
    EXPECT_EQ(model.wall().wall(), SettingsWall(1));
    EXPECT_EQ(BackPicture(), BackButton(SettingsWall(1), Look::Normal));
}

TEST_F(SettingsScreen, TheArrowsWalkTwoColumnsAndTheWayBackBelowThem) {
    Open(0, 0);
    // Places: colour k at 2k, level k at 2k + 1, the way back at 8.
    struct Step {
        int from;
        Key arrow;
        int to;
    };
    const Step steps[] = {
        {0, Key::Right, 1}, {1, Key::Left, 0}, {0, Key::Up, 0}, {0, Key::Left, 0}, {1, Key::Right, 1},
        {6, Key::Down, 8},  {7, Key::Down, 8}, {8, Key::Up, 6}, {8, Key::Left, 8}, {8, Key::Right, 8},
        {8, Key::Down, 8},  {2, Key::Down, 4}, {5, Key::Up, 3},
    };
    for (const Step& s : steps)
        EXPECT_EQ(settings.MoveFocus(s.from, s.arrow), s.to) << s.from << " by arrow " << static_cast<int>(s.arrow);
    for (int at = 0; at < 8; ++at)
        EXPECT_EQ(settings.FocusedControl(at), (at % 2 == 0 ? settings.colours() : settings.levels()).entries[at / 2]);
    EXPECT_EQ(settings.FocusedControl(8), settings.backButton());
}

TEST_F(SettingsScreen, KeysStartOnTheStoredColourLightWhatTheyStandOnAndPressIt) {
    Open(1, 0);
    EXPECT_EQ(model.FocusToTell(), Id("blueOption"));
    model.KeyPress(Key::Down, {});  // the first arrow shows where the focus stands
    std::array<Colour, 12> want = kNormal;
    want[3] = want[kColourMarker] = kBlack;
    EXPECT_EQ(Colours(), want);
    model.KeyPress(Key::Right, {});
    model.KeyPress(Key::Down, {});  // Hard
    want = kNormal;
    want[9] = kBlack;
    EXPECT_EQ(Colours(), want);
    model.TakeOutput();
    model.KeyPress(Key::Space, {});
    EXPECT_EQ(records().settings.level, 2);
    EXPECT_EQ(applied, 0);
    // The press is said as a choice, where the focus still stands.
    const std::vector<Telling> told = model.TakeOutput().tellings;
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), (Telling{Telling::Kind::SayIfChosen, {}, Id("hardOption")}));
    model.KeyPress(Key::Down, {});
    model.KeyPress(Key::Down, {});
    model.KeyPress(Key::Down, {});  // the way back
    EXPECT_EQ(BackPicture(), BackButton(model.wall().wall(), Look::Hover));
    model.KeyPress(Key::Return, {});
    EXPECT_EQ(model.current(), Screen::Title);
}

}  // namespace
}  // namespace hv
