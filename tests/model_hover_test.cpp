// Hover as the window model's one state, on every screen and the caption bar, without a window:
// a control lights under the pointer, moving on inside it draws nothing, another lighting takes
// back the old look or leaves it lit as that screen shows it, the bare wall takes back every
// look, and leaving the screen while lit keeps only a control's own look.
#include "gfx/core/drawing.h"
#include "model/best_time_model.h"
#include "model/best_time_table_model.h"
#include "model/board_model.h"
#include "model/level_chooser_model.h"
#include "model/play_model.h"
#include "model/record_entry_model.h"
#include "model/settings_model.h"
#include "model/title_model.h"
#include "tests/model_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hv::test {
namespace {

// What a control looks like: its colours, its picture, and the wall behind it when it lies there.
struct Appearance {
    Colour fore = 0;
    std::optional<Colour> back;
    std::optional<Surface> picture;
    std::optional<Surface> wallBehind;
    bool operator==(const Appearance&) const = default;
};

class Hover : public ::testing::Test, protected ModelHost {
protected:
    Hover() {
        model.SetScreen(Screen::Title, title);
        model.SetScreen(Screen::Play, play);
        model.SetScreen(Screen::NewBest, play);
        model.SetScreen(Screen::LevelChooser, chooser);
        model.SetScreen(Screen::Settings, settings);
        model.SetScreen(Screen::BestTime, bestTimes);
        model.SetScreen(Screen::RecordEntry, recordEntry);
        game.records().settings = {1, 0};
    }

    // Goes to `screen` as the program would, and gives each text that takes the size of its
    // words a size, as a front end lays it out (8 pixels a letter).
    void Open(Screen screen) {
        if (screen == Screen::RecordEntry) {  // after a new best on the play screen
            game.NewGame(1);
            game.records().SetNewBest(0, 4);
            model.GoTo(Screen::Play);
        }
        model.GoTo(screen);
        // The game's screens are painted as the game is dealt.
        if (screen == Screen::Play || screen == Screen::LevelChooser) model.PaintScreen();
        for (ControlId id = 0; id < model.controlCount(); ++id)
            if (const ControlLook& look = model.control(id).look; look.autoSize)
                model.SetMeasuredSize(id, 8 * static_cast<int>(look.text.size()), 13);
        model.TakeOutput();
    }
    void MoveToBareWall() { model.PointerMove(kBareWall.first, kBareWall.second, 0); }
    Appearance Look(const char* name) const {
        const ControlId id = model.Find(name);
        EXPECT_NE(id, kNoControl) << name;
        if (id == kNoControl) return {};
        const ControlData& d = model.control(id);
        Appearance a{d.look.fore, d.look.back, std::nullopt, std::nullopt};
        if (d.look.picture) a.picture = *d.look.picture;
        if (d.layer == Layer::Wall && d.parent == kNoControl) {
            Surface behind(d.place.w, d.place.h);
            Blt(behind, 0, 0, d.place.w, d.place.h, model.wall().wall(), d.place.x, d.place.y, Rop::Copy);
            a.wallBehind = std::move(behind);
        }
        return a;
    }
    // Whether the last input changed nothing that a front end would be handed.
    bool NothingToShow() {
        const WindowModel::Output out = model.TakeOutput();
        return out.changedControls.empty() && !out.wall;
    }

    static constexpr std::pair<int, int> kBareWall{5, kWall.y + 236};

    TitleModel title{model};
    BoardModel boardParts{model};
    PlayModel play{model, boardParts};
    LevelChooserModel chooser{model, boardParts};
    SettingsModel settings{model};
    BestTimeTableModel table{model};
    BestTimeModel bestTimes{model, table};
    RecordEntryModel recordEntry{model, table};
};

struct Case {
    Screen screen;
    const char* lit;    // lit first
    const char* other;  // lit next
    bool staysLit;      // whether the first look stays as the other lights
    bool keptAway;      // whether the first look stays lit while the window shows another screen
};

// As each screen has always shown it: looks drawn on the wall stay lit until the bare wall (the
// title's next item repaints the screen first, as it applies the settings); the caption's
// buttons take each other's looks back, and so do the entries of the settings' two lists and the
// level chooser's, but the settings' way back stays lit beside an entry.
const Case kCases[] = {
    {Screen::Title, "startItem", "helpItem", false, false},
    {Screen::Title, "aboutButton", "closeButton", false, true},
    {Screen::Title, "startItem", "aboutButton", true, false},
    {Screen::Title, "aboutButton", "exitItem", true, true},
    {Screen::Play, "newGameButton", "gameLevelButton", true, false},
    {Screen::Play, "titleButton", "minimiseButton", true, false},
    {Screen::LevelChooser, "easyEntry", "hardEntry", false, true},
    {Screen::Settings, "pinkOption", "grayOption", false, true},
    {Screen::Settings, "blueOption", "normalOption", false, true},
    {Screen::Settings, "shuffleLevelOption", "settingsBackButton", true, true},
    {Screen::Settings, "settingsBackButton", "yellowOption", true, false},
    {Screen::BestTime, "clearButton", "tableTitleButton", true, false},
    {Screen::RecordEntry, "okButton", "helpButton", true, false},
};

std::string CaseName(const Case& c) { return SpokenScreenName(c.screen) + ": " + c.lit + ", then " + c.other; }

TEST_F(Hover, ALookLightsOnceStaysOrGoesAsAnotherLightsAndTheBareWallTakesItBack) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(CaseName(c));
        Open(c.screen);
        MoveToBareWall();
        model.TakeOutput();
        const Appearance litNormal = Look(c.lit), otherNormal = Look(c.other);

        MoveTo(c.lit);
        const Appearance litLit = Look(c.lit);
        EXPECT_NE(litLit, litNormal) << "lit under the pointer";
        EXPECT_FALSE(NothingToShow());
        MoveTo(c.lit, 1);
        EXPECT_TRUE(NothingToShow()) << "moving on inside the lit control draws nothing";
        EXPECT_EQ(Look(c.lit), litLit);

        MoveTo(c.other);
        EXPECT_NE(Look(c.other), otherNormal) << "the other lights";
        EXPECT_EQ(Look(c.lit), c.staysLit ? litLit : litNormal);

        MoveToBareWall();
        EXPECT_EQ(Look(c.lit), litNormal) << "the bare wall takes every look back";
        EXPECT_EQ(Look(c.other), otherNormal);
        model.TakeOutput();
        MoveToBareWall();
        EXPECT_TRUE(NothingToShow()) << "on along the bare wall nothing is drawn";

        // Lit again after the bare wall, as the first time.
        MoveTo(c.lit);
        EXPECT_EQ(Look(c.lit), litLit);
        MoveToBareWall();
    }
}

// Leaving the screen while lit: the new painting lies over a look on the wall; a control's own
// look stays and shows again with its screen, as the golden pictures of the settings show, until
// the bare wall there takes it back. The bare wall of the screen between takes back only what
// shows there: the caption's buttons.
TEST_F(Hover, LeavingTheScreenWhileLitKeepsOnlyAControlsOwnLook) {
    for (bool bareWallBetween : {false, true})
        for (const Case& c : kCases) {
            SCOPED_TRACE(CaseName(c) + (bareWallBetween ? ", the bare wall between" : ""));
            Open(c.screen);
            MoveToBareWall();
            const Appearance normal = Look(c.lit);
            MoveTo(c.lit);
            const Appearance lit = Look(c.lit);
            ASSERT_NE(lit, normal);
            model.GoTo(c.screen == Screen::Title ? Screen::BestTime : Screen::Title);
            if (bareWallBetween) MoveToBareWall();
            Open(c.screen);
            const bool frames = model.madeBy(model.Find(c.lit)) == nullptr;
            const bool kept = c.keptAway && !(bareWallBetween && frames);
            EXPECT_EQ(Look(c.lit), kept ? lit : normal);
            MoveToBareWall();
            EXPECT_EQ(Look(c.lit), normal) << "the bare wall takes it back";
            MoveTo(c.lit);
            EXPECT_EQ(Look(c.lit), lit) << "and it lights again under the pointer";
            MoveToBareWall();
        }
}

// The keys show their focus with the same lit look, and a pointer on the bare wall takes it back.
TEST_F(Hover, TheKeysLightWhatTheyStandOnThroughTheSameState) {
    const struct {
        Screen screen;
        const char* first;  // where the first arrow shows the focus
    } cases[] = {{Screen::Title, "startItem"},
                 {Screen::LevelChooser, "easyEntry"},
                 {Screen::Settings, "blueOption"},
                 {Screen::BestTime, "tableTitleButton"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SpokenScreenName(c.screen));
        Open(c.screen);
        MoveToBareWall();
        const Appearance normal = Look(c.first);
        model.KeyPress(Key::Down, {});
        ASSERT_EQ(model.FocusToTell(), model.Find(c.first));
        EXPECT_NE(Look(c.first), normal);
        model.EndKeys();
        EXPECT_EQ(Look(c.first), normal) << "the keys' end takes the look back";
        model.TakeOutput();
        MoveToBareWall();
        EXPECT_TRUE(NothingToShow());
    }
}

}  // namespace
}  // namespace hv::test
