// The window as a model, without a window: the caption bar's and the title screen's rules under
// the pointer and the keys, hover and focus as state, and the order of a screen change.
#include "gfx/core/drawing.h"
#include "model/title_model.h"
#include "tests/model_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hv::test {
namespace {

// Drives the window model through pointer, key and screen reader calls and checks what comes back:
// looks held in the controls, pixels on the wall, log entries and the pending output. TakeOutput
// hands over what has gathered since it was last called, so a test drains it just before the step
// it wants to judge and reads it just after. The count of applied settings and the log gather in
// the same way and are reset by hand. Wall checks compare whole surfaces with an expected painting
// made by Title, so a stray pixel outside a lit word fails too.
class Model : public ::testing::Test, protected ModelHost {
protected:
    Model() {
        // The title has to be registered before GoTo can show it. Showing it leaves output and log
        // entries behind, which are thrown away so that each test starts with nothing pending.
        model.SetScreen(Screen::Title, title);
        model.GoTo(Screen::Title);
        model.TakeOutput();
        log.clear();
    }

    // The title screen as painted, with item `lit` (-1: none) in its hover look.
    Surface Title(int lit = -1) const {
        // The expected picture is painted on a fresh surface, never copied from the model's wall,
        // so a leftover in the model cannot slip into both sides of a comparison. The time panel
        // is there because PaintScreen takes one; its pixels are dropped.
        Surface wall(kWall.w, kWall.h), timePanel(kTimePanel.w, kTimePanel.h);
        PaintScreen(wall, timePanel, RealSheets(), records().settings.colour, WallContent::TitleArtwork);
        if (lit >= 0) {
            // The index picks the row of kTitleItems, so the TitleModel constants and the order of
            // that table must agree.
            const Rect& w = kTitleItems[lit].word;
            TitleHover(wall, RealSheets().titleArt, w.x, w.y, w.w, w.h);
        }
        return wall;
    }
    bool WallIs(const Surface& want) const { return model.wall().wall() == want; }
    void ClickOn(const char* name) {
        // The pointer moves there with no button down before the press, so the control is already
        // in its hover look when the press reaches it, as with a real mouse.
        const auto [x, y] = Middle(name);
        model.PointerMove(x, y, 0);
        model.PointerPress(x, y, PointerButton::Left);
        model.PointerRelease(x, y, PointerButton::Left);
    }
    static constexpr std::pair<int, int> kBareWall{5, kWall.y + 236};
    static constexpr std::pair<int, int> kBareCaption{200, 1};
    // Reads through look.back without a check, so it may be asked only of controls that have a
    // background colour; the tests here ask it of the four caption buttons.
    Colour BackOf(const char* name) const { return *model.control(model.Find(name)).look.back; }
    Colour ForeOf(const char* name) const { return model.control(model.Find(name)).look.fore; }

    TitleModel title{model};
};

constexpr Colour kNormal = 0xFFFFFF, kLit = 0x0000FF, kPressed = 0x808080;
const char* const kButtons[4] = {"aboutButton", "helpButton", "closeButton", "minimiseButton"};

TEST_F(Model, AScreenChangeLeavesBuildsOnceShowsPaintsAndEntersInThatOrder) {
    // The first visit to a screen builds it, and "shown" comes before the painting and the
    // entering. The log holds no leave entry for the title, because the title model writes none.
    model.GoTo(Screen::BestTime);
    EXPECT_EQ(log, (std::vector<std::string>{"build best times", "shown Best times", "paint best times",
                                             "enter best times"}));
    EXPECT_FALSE(model.control(model.Find("startItem")).shown) << "the title's controls go with it";
    log.clear();
    model.GoTo(Screen::Play);
    // Play and NewBest share one screen object, so the change is shown and painted again, but
    // "leave play" appears only when BestTime follows.
    model.GoTo(Screen::NewBest);  // the same screen object: neither left nor entered
    // The second visit to BestTime logs no "build best times": controls are built once and kept,
    // then shown or hidden.
    model.GoTo(Screen::BestTime);
    EXPECT_EQ(log, (std::vector<std::string>{"leave best times", "build play", "shown Game", "paint play", "enter play",
                                             "shown New best time", "paint play", "leave play", "shown Best times",
                                             "paint best times", "enter best times"}));
    log.clear();
    model.GoTo(Screen::Title);
    EXPECT_TRUE(model.control(model.Find("startItem")).shown);
    EXPECT_EQ(log, (std::vector<std::string>{"leave best times", "shown Title"}));
    // The log cannot prove that the title was painted, as its model logs nothing, so the pixels
    // are compared instead.
    EXPECT_TRUE(WallIs(Title())) << "the title paints its screen";
}

TEST_F(Model, AScreenReaderIsToldEachNewScreenThenWhereTheFocusStands) {
    model.GoTo(Screen::Settings);
    const std::vector<Telling> told = model.TakeOutput().tellings;
    // The order matters: the screen's name is told first, and the focus telling follows with
    // neither words nor a control of its own.
    EXPECT_EQ(told, (std::vector<Telling>{{Telling::Kind::SayScreenChange, "Settings screen"},
                                          {Telling::Kind::FocusOnceDone, {}}}));
    EXPECT_EQ(model.spokenName(), "Halvora, Settings");
    model.GoTo(Screen::Title);
    EXPECT_EQ(model.TakeOutput().tellings.front().words, "Title screen");
    // The title's focus is told where the first arrow would show it: Start.
    EXPECT_EQ(model.FocusToTell(), model.Find("startItem"));
    model.GoTo(Screen::Title);
    EXPECT_TRUE(model.TakeOutput().tellings.empty()) << "the same screen again is not told again";
}

TEST_F(Model, ACaptionButtonLightsUnderThePointerAndActsWhenLetGo) {
    for (const char* lit : kButtons) {
        SCOPED_TRACE(lit);
        MoveTo(lit);
        // This compares pointers, not text. It works because both names come out of kButtons; a
        // name written out again elsewhere might not compare equal. The inner loop also shows that
        // the button lit on the round before has gone back to normal.
        for (const char* b : kButtons) EXPECT_EQ(BackOf(b), b == lit ? kLit : kNormal) << b;
    }
    // Pressed, it greys; the pointer held on it keeps the grey, and it acts when let go
    // wherever that is, as the pressed control keeps the pointer.
    const auto [x, y] = Middle("helpButton");
    model.PointerMove(x, y, 0);
    model.PointerPress(x, y, PointerButton::Left);
    EXPECT_EQ(BackOf("helpButton"), kPressed);
    EXPECT_EQ(ForeOf("helpButton"), 0xFFFFFFu);
    // The held button is passed as a bit with the move. That keeps this a drag on the pressed
    // control rather than a plain hover, which would turn the button from grey to lit.
    model.PointerMove(x + 1, y, ButtonBit(PointerButton::Left));
    EXPECT_EQ(BackOf("helpButton"), kPressed);
    model.TakeOutput();
    const auto [cx, cy] = Middle("closeButton");
    model.PointerMove(cx, cy, ButtonBit(PointerButton::Left));
    // Let go over the close button, the press still belongs to help: the one request is OpenHelp,
    // no End is asked for, and the close button never lights.
    model.PointerRelease(cx, cy, PointerButton::Left);
    EXPECT_EQ(BackOf("helpButton"), kNormal);
    EXPECT_EQ(ForeOf("helpButton"), 0x000000u);
    EXPECT_EQ(BackOf("closeButton"), kNormal);
    EXPECT_EQ(model.TakeOutput().requests, (std::vector<PlatformRequest>{{PlatformRequest::Kind::OpenHelp}}));

    struct Case {
        const char* button;
        PlatformRequest::Kind asks;
    };
    const Case cases[] = {{"aboutButton", PlatformRequest::Kind::OpenAbout},
                          {"helpButton", PlatformRequest::Kind::OpenHelp},
                          {"closeButton", PlatformRequest::Kind::End},
                          {"minimiseButton", PlatformRequest::Kind::Minimise}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ClickOn(c.button);
        EXPECT_EQ(model.TakeOutput().requests, (std::vector<PlatformRequest>{{c.asks}}));
        // A screen reader's press does what a release does.
        model.AccessiblePress(model.Find(c.button));
        // The output is taken after the click and again here, so each way of pressing must give
        // exactly one request by itself.
        EXPECT_EQ(model.TakeOutput().requests, (std::vector<PlatformRequest>{{c.asks}}));
    }
}

TEST_F(Model, TheLitButtonGoesNormalOffTheButtonsButNotOverTheIcon) {
    struct Case {
        const char* where;
        std::function<void()> move;
        bool staysLit;
    };
    const Case cases[] = {
        {"the bare caption", [&] { model.PointerMove(kBareCaption.first, kBareCaption.second, 0); }, false},
        {"the title", [&] { model.PointerMove(200, 12, 0); }, false},
        {"the bare wall", [&] { model.PointerMove(kBareWall.first, kBareWall.second, 0); }, false},
        {"the icon", [&] { MoveTo("captionIcon"); }, true},
        {"a title item", [&] { MoveTo("startItem"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Lit afresh for each case, since the case before may have put it out; the drain below
        // then keeps this lighting out of the count of changed controls.
        MoveTo("aboutButton");
        ASSERT_EQ(BackOf("aboutButton"), kLit);
        model.TakeOutput();
        c.move();
        EXPECT_EQ(BackOf("aboutButton"), c.staysLit ? kLit : kNormal);
        // Only a look that changed is handed on.
        const std::vector<ControlId> changed = model.TakeOutput().changedControls;
        // One change is the about button going normal. Over the title item the count is 0 although
        // Start lights, because a title item's hover look is drawn on the wall and changes no
        // control.
        EXPECT_EQ(changed.size(), c.staysLit ? 0u : 1u);
    }
}

TEST_F(Model, APressOnTheTitleAsksForTheWindowToBeDragged) {
    model.PointerPress(200, 12, PointerButton::Left);
    model.PointerRelease(200, 12, PointerButton::Left);
    model.PointerPress(200, 12, PointerButton::Right);
    model.PointerRelease(200, 12, PointerButton::Right);
    // Within this test the name hides the fixture's title model and means the caption control's
    // id.
    const ControlId title = model.Find("captionTitle");
    const ControlData& d = model.control(title);
    // The request carries the pressed point measured from the control's own corner: with a control
    // placed at x 30, a press at 200 would give 170. Both presses went into the same output, so a
    // drag asked for by the right button would show as a second entry.
    EXPECT_EQ(
        model.TakeOutput().requests,
        (std::vector<PlatformRequest>{{PlatformRequest::Kind::StartDrag, title, 200 - d.place.x, 12 - d.place.y}}));
}

TEST_F(Model, ATitleItemLightsUnderThePointerAndGoesWithoutATrace) {
    ASSERT_TRUE(WallIs(Title()));
    MoveTo("startItem");
    EXPECT_TRUE(WallIs(Title(TitleModel::kStart)));
    EXPECT_EQ(applied, 0) << "Start was the item last lit";
    const std::optional<WallPicture::Changed> lit = model.TakeOutput().wall;
    ASSERT_TRUE(lit);
    EXPECT_FALSE(lit->anywhere);
    EXPECT_EQ(lit->wallPart, kTitleItems[TitleModel::kStart].word);
    // Moving on inside it draws nothing.
    const uint64_t drawn = model.wall().drawings();
    MoveTo("startItem", 3);
    EXPECT_EQ(model.wall().drawings(), drawn);
    EXPECT_FALSE(model.TakeOutput().wall);
    // Lighting another applies the settings, which put the old look back, and lights the new one.
    MoveTo("helpItem");
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(WallIs(Title(TitleModel::kHelp)));
    const std::optional<WallPicture::Changed> moved = model.TakeOutput().wall;
    ASSERT_TRUE(moved);
    EXPECT_FALSE(moved->anywhere) << "only the two words are looked at again";
    // What a front end sends: within the two words' places, not the wall between them, and
    // something within each.
    const Rect words[2] = {kTitleItems[TitleModel::kStart].word, kTitleItems[TitleModel::kHelp].word};
    bool sentWithin[2] = {false, false};
    // Each part must lie wholly inside one word, edges included: a word at x 50 and 10 wide holds
    // parts that end at 60 at the latest. A part spanning both words fits in neither and fails,
    // and so does an empty one. The two flags then make sure that neither word was left out.
    for (const Rect& part : moved->wallParts) {
        bool within = false;
        for (int i = 0; i < 2; ++i) {
            const Rect& w = words[i];
            if (part.w > 0 && part.h > 0 && part.x >= w.x && part.y >= w.y && part.x + part.w <= w.x + w.w &&
                part.y + part.h <= w.y + w.h)
                within = sentWithin[i] = true;
        }
        EXPECT_TRUE(within) << part.x << "," << part.y << " " << part.w << "x" << part.h;
    }
    EXPECT_TRUE(sentWithin[0] && sentWithin[1]);
    // The bare wall puts the painting back, pixel for pixel.
    model.PointerMove(kBareWall.first, kBareWall.second, 0);
    EXPECT_TRUE(WallIs(Title()));
    // Only Help's word is named, as Start's was already restored when Help was lit.
    EXPECT_EQ(model.TakeOutput().wall->wallPart, kTitleItems[TitleModel::kHelp].word);
    model.PointerMove(kBareWall.first + 20, kBareWall.second, 0);
    EXPECT_FALSE(model.TakeOutput().wall) << "on along the bare wall nothing is drawn";
}

// Drawing elsewhere on the wall (as the board does) leaves the bare wall to take back the hover
// look alone, or nothing while none is lit, never the whole screen.
TEST_F(Model, TheBareWallTakesBackOnlyTheLitLookAfterOtherDrawing) {
    const struct {
        const char* lit;  // nullptr: none
        std::optional<Rect> takenBack;
    } cases[] = {{"helpItem", kTitleItems[TitleModel::kHelp].word}, {nullptr, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lit ? c.lit : "none lit");
        // Puts out whatever the case before left lit, so that the second case really starts with
        // nothing lit.
        model.PointerMove(kBareWall.first, kBareWall.second, 0);
        if (c.lit) MoveTo(c.lit);
        model.wall().surface();  // a drawing somewhere on the wall, leaving its pixels as they are
        model.TakeOutput();
        model.PointerMove(kBareWall.first, kBareWall.second, 0);
        EXPECT_TRUE(WallIs(Title()));
        const std::optional<WallPicture::Changed> drawn = model.TakeOutput().wall;
        if (!c.takenBack) {
            EXPECT_FALSE(drawn) << "nothing was lit: nothing to draw";
            continue;
        }
        ASSERT_TRUE(drawn);
        EXPECT_FALSE(drawn->anywhere);
        EXPECT_EQ(drawn->wallPart, *c.takenBack);
    }
}

TEST_F(Model, EachTitleItemDoesWhatItSays) {
    struct Case {
        const char* item;
        Screen goesTo;
        std::vector<PlatformRequest> asks;
        int applies;
    };
    using Kind = PlatformRequest::Kind;
    const Case cases[] = {{"startItem", Screen::Play, {}, 1},
                          {"bestTimeItem", Screen::BestTime, {}, 0},
                          {"optionItem", Screen::Settings, {}, 0},
                          {"helpItem", Screen::Title, {{Kind::OpenHelp}}, 0},
                          {"aboutItem", Screen::Title, {{Kind::OpenAbout}}, 0},
                          {"exitItem", Screen::Title, {{Kind::End}}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        model.GoTo(Screen::Title);
        // Lighting an item other than the last one applies the settings, so the item is lit here,
        // before the counter is reset. The click then finds it lit, and what is counted comes from
        // the click alone.
        MoveTo(c.item);
        model.TakeOutput();
        applied = 0;
        log.clear();
        ClickOn(c.item);
        EXPECT_EQ(model.current(), c.goesTo);
        EXPECT_EQ(model.TakeOutput().requests, c.asks);
        EXPECT_EQ(applied, c.applies);
        // Start applies the settings on the play screen, after it is entered.
        if (c.applies) {
            // Being last in the log places it after "enter play", not merely somewhere in the
            // change of screen.
            EXPECT_EQ(log.back(), "apply settings");
        }
    }
    // A press let go outside the item is no click.
    model.GoTo(Screen::Title);
    const auto [x, y] = Middle("startItem");
    model.PointerPress(x, y, PointerButton::Left);
    model.PointerRelease(kBareWall.first, kBareWall.second, PointerButton::Left);
    EXPECT_EQ(model.current(), Screen::Title);
}

TEST_F(Model, TheArrowsMoveTheFocusDownEachColumnOfTheTitleAndSpacePressesIt) {
    const ControlId start = model.Find("startItem");
    EXPECT_TRUE(model.KeyPress(Key::Down, {}));
    EXPECT_TRUE(model.keysInUse());
    EXPECT_TRUE(WallIs(Title(TitleModel::kStart))) << "the first arrow shows where the focus is";
    EXPECT_EQ(model.TakeOutput().tellings, (std::vector<Telling>{{Telling::Kind::FocusSayAgain, {}, start}}));
    struct Step {
        Key key;
        int at;
        bool edge;
    };
    // The walk goes down the left column from Start to Option, across to Exit on the same row, up
    // to About, back across to Best Time and up to Start. An arrow with nowhere to go leaves the
    // focus where it is.
    const Step steps[] = {{Key::Down, TitleModel::kBestTime, false}, {Key::Down, TitleModel::kOption, false},
                          {Key::Down, TitleModel::kOption, true},    {Key::Right, TitleModel::kExit, false},
                          {Key::Right, TitleModel::kExit, true},     {Key::Up, TitleModel::kAbout, false},
                          {Key::Left, TitleModel::kBestTime, false}, {Key::Up, TitleModel::kStart, false},
                          {Key::Up, TitleModel::kStart, true}};
    for (const Step& s : steps) {
        EXPECT_TRUE(model.KeyPress(s.key, {}));
        EXPECT_EQ(model.keyFocus(), s.at);
        EXPECT_TRUE(WallIs(Title(s.at))) << s.at;
        std::vector<Telling> want{{Telling::Kind::Focus, {}, title.item(s.at)}};
        // At an edge the key still counts as taken and the focus is told again, with the word
        // "edge" after it.
        if (s.edge) want.push_back({Telling::Kind::Say, "edge"});
        EXPECT_EQ(model.TakeOutput().tellings, want) << s.at;
    }
    // The next real pointer move takes the mark away, as the bare wall does.
    model.EndKeys();
    EXPECT_FALSE(model.keysInUse());
    EXPECT_TRUE(WallIs(Title()));
    // The focus stays where it was; Return presses it.
    model.KeyPress(Key::Down, {});
    model.KeyPress(Key::Down, {});
    EXPECT_TRUE(model.KeyPress(Key::Return, {}));
    EXPECT_EQ(model.current(), Screen::BestTime);
}

TEST_F(Model, ChordsAreTheDesktopsButCtrlQAndF1AreTheGames) {
    using Kind = PlatformRequest::Kind;
    struct Case {
        Key key;
        KeyMods mods;
        bool meant;
        std::vector<PlatformRequest> asks;
    };
    // Q ends the game with the second modifier set, with or without the first; adding the third
    // leaves the chord alone. A refused key returns false and asks for nothing.
    const Case cases[] = {{Key::Q, {false, true, false, false}, true, {{Kind::End}}},
                          {Key::Q, {true, true, false, false}, true, {{Kind::End}}},
                          {Key::Q, {false, true, true, false}, false, {}},
                          {Key::N, {false, true, false, false}, false, {}},
                          {Key::Down, {false, false, true, false}, false, {}},
                          {Key::F1, {}, true, {{Kind::OpenHelp}}},
                          {Key::Q, {}, false, {}},
                          {Key::Escape, {}, false, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(model.KeyPress(c.key, c.mods), c.meant) << static_cast<int>(c.key);
        EXPECT_EQ(model.TakeOutput().requests, c.asks) << static_cast<int>(c.key);
        // Holds for the accepted chords as well: neither they nor the modified Down arrow bring up
        // the focus mark.
        EXPECT_FALSE(model.keysInUse());
    }
}

}  // namespace
}  // namespace hv::test
