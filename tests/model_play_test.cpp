// The play screen's neighbours on the window model, without a window: the level chooser's rules
// under the pointer and the keys, against a real game and records.
#include "gfx/core/png_file.h"
#include "model/level_chooser_model.h"
#include "model/window_model.h"
#include "play/play_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hv {
namespace {

Surface Load(const SheetSize& s) {
    Surface out;
    std::string error;
    EXPECT_TRUE(ReadPng(std::string(HV_SOURCE_DIR "/assets/") + std::string(s.file), out, nullptr, &error)) << error;
    return out;
}

const Sheets& RealSheets() {
    static const Sheets sheets{Load(kCpicSize), Load(kBpicSize), Load(kMsgPSize), Load(kOkPSize), Load(kTitleSize), {}};
    return sheets;
}

// A screen that only writes down that it was shown.
class Elsewhere : public ScreenModel {
public:
    bool TakesKeys() const override { return false; }
};

// A stand-in for the screens not under test and for the program: it writes down what it was
// asked, and plays a real game on a board of its own.
class PlayModel : public ::testing::Test, protected WindowModel::Host, protected RecordsSaver {
protected:
    PlayModel() {
        for (Screen s :
             {Screen::Title, Screen::Play, Screen::NewBest, Screen::Settings, Screen::BestTime, Screen::RecordEntry})
            model.SetScreen(s, elsewhere);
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
    }
    void ShowGame() override {}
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
    LevelChooserModel chooser{model};
};

constexpr Colour kGreen = kGreenItems, kBlack = kHoverColour;

TEST_F(PlayModel, TheLevelChooserMarksTheStoredLevelAsOneChoiceOfAGroup) {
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

TEST_F(PlayModel, ALevelLightsUnderThePointerWithTheMarkerOnlyOnItsRow) {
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

TEST_F(PlayModel, ChoosingALevelStoresItAndDealsItOnThePlayScreen) {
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

TEST_F(PlayModel, TheKeysStartOnTheStoredLevelStopAtTheEndsAndEscapeKeepsTheLevel) {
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

}  // namespace
}  // namespace hv
