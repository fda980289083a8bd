// The best-time screen and record entry on the window model, without a window: the table both
// show, the buttons' looks under the pointer and the keys, Clear and Title, and the name box
// record entry holds: where it lies, which of it and OK has the keys and what OK stores.
#include "gfx/core/drawing.h"
#include "model/best_time_model.h"
#include "model/name_rules.h"
#include "model/record_entry_model.h"
#include "model/title_model.h"
#include "model/window_model.h"
#include "play/play_controller.h"
#include "tests/real_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hv {
namespace {

using test::RealSheets;

// The screens not under test: each only says it was entered, and paints the game's words as
// the play screen does.
class Elsewhere : public ScreenModel {
public:
    explicit Elsewhere(std::vector<std::string>& log) : log_(log) {}
    void Enter() override { log_.push_back("enter elsewhere"); }
    WallContent wallContent() const override { return WallContent::GameWords; }
    bool TakesKeys() const override { return false; }

private:
    std::vector<std::string>& log_;
};

// Where the table lies in the window.
constexpr int kTableX = kWall.x + 72, kTableY = kWall.y + 72;

class TableScreens : public ::testing::Test, protected WindowModel::Host, protected RecordsSaver {
protected:
    TableScreens() {
        model.SetScreen(Screen::Title, title);
        model.SetScreen(Screen::Play, elsewhere);
        model.SetScreen(Screen::NewBest, elsewhere);
        model.SetScreen(Screen::LevelChooser, elsewhere);
        model.SetScreen(Screen::Settings, elsewhere);
        model.SetScreen(Screen::BestTime, bestTimes);
        model.SetScreen(Screen::RecordEntry, recordEntry);
        controller.records().best = {BestTime{11, "Ann"}, BestTime{222, ""}, BestTime{999, "Bo, Jr"}, BestTime{}};
        controller.records().settings = {2, 0};
        model.GoTo(Screen::Title);
        model.TakeOutput();
    }
    const Sheets& sheets() const override { return RealSheets(); }
    const BestRecords& records() const override { return controller.records(); }
    void ApplySettings() override { log.push_back("apply settings"); }
    void ScreenShown(Screen) override {}
    PlayController& play() override { return controller; }
    void NewGame(int) override { log.push_back("new game"); }
    void ShowGame() override {}
    void SaveRecords() override { log.push_back("save"); }
    void ReloadRecords() override {}

    // A game of `level` finished on a new best, and the screen that follows it.
    void EnterRecord(int level) {
        controller.NewGame(level);
        controller.records().SetNewBest(level - 1, 4);
        model.GoTo(Screen::Play);
        model.GoTo(Screen::RecordEntry);
        model.TakeOutput();
        log.clear();
    }

    // The tiles with the heading "Best Time", as both screens begin, and the words named drawn
    // on them in their normal looks.
    Surface TableScreenWall(bool withOk) const {
        Surface wall(kWall.w, kWall.h), cover(kTimePanel.w, kTimePanel.h);
        PaintWall(wall, cover, RealSheets(), records().settings.colour);
        HeadingOverlay(wall, 162, 24, RealSheets().titleArt, 97, 148, 91, 19);
        if (withOk) {
            MaskedDraw(wall, 194, 234, 26, 15, RealSheets().okWord, 0, 15, 0, 30);
        } else {
            MaskedDraw(wall, 120, 234, 36, 13, RealSheets().words, 165, 13, 165, 26);
            MaskedDraw(wall, 294, 234, 32, 13, RealSheets().words, 64, 13, 64, 26);
        }
        return wall;
    }
    Surface TilesUnderTable() const {
        Surface wall(kWall.w, kWall.h), cover(kTimePanel.w, kTimePanel.h), table(305, 145);
        PaintWall(wall, cover, RealSheets(), records().settings.colour);
        BackgroundCopy(table, wall, 72, 72);
        return table;
    }
    const Surface& Wall() const { return model.wall().wall(); }
    const ControlData& Control(const char* name) const {
        const ControlId id = model.Find(name);
        EXPECT_NE(id, kNoControl) << name;
        return model.control(id);
    }
    bool Showing(const char* name) const {
        const ControlId id = model.Find(name);
        return id != kNoControl && model.Showing(id);
    }
    std::pair<int, int> Middle(const char* name) const {
        const Rect r = model.PlaceInWindow(model.Find(name));
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void MoveTo(const char* name) {
        const auto [x, y] = Middle(name);
        model.PointerMove(x, y, 0);
    }
    void MoveToBareWall() { model.PointerMove(5, kWall.y + 260, 0); }
    void ClickOn(const char* name) {
        const auto [x, y] = Middle(name);
        model.PointerMove(x, y, 0);
        model.PointerPress(x, y, PointerButton::Left);
        model.PointerRelease(x, y, PointerButton::Left);
    }
    bool Key(hv::Key key) { return model.KeyPress(key, {}); }

    std::vector<std::string> log;
    Surface board{305, 241};
    Colour boardBack = 0;
    PlayController controller{board, boardBack, RealSheets().pieces, Random(1), [] { return uint64_t{1}; }, *this};
    WindowModel model{*this};
    TitleModel title{model};
    Elsewhere elsewhere{log};
    BestTimeTableModel table{model};
    BestTimeModel bestTimes{model, table};
    RecordEntryModel recordEntry{model, table};
};

const char* const kTimes[4] = {"easyTime", "normalTime", "hardTime", "shuffleLevelTime"};
const char* const kHolders[4] = {"easyHolder", "normalHolder", "hardHolder", "shuffleLevelHolder"};
const char* const kTitleItemNames[6] = {"startItem", "bestTimeItem", "optionItem", "helpItem", "aboutItem", "exitItem"};

TEST_F(TableScreens, TheBestTimeScreenOpensOnTheTilesWithTheRecordsInTheTable) {
    ClickOn("bestTimeItem");
    ASSERT_EQ(model.current(), Screen::BestTime);
    for (const char* item : kTitleItemNames) EXPECT_FALSE(Showing(item)) << item;
    for (const char* shown : {"bestTimeTable", "clearButton", "tableTitleButton", "easyRowCaption", "easyTime"})
        EXPECT_TRUE(Showing(shown)) << shown;
    EXPECT_FALSE(Showing("okButton"));
    EXPECT_EQ(Wall(), TableScreenWall(false));
    const ControlData& tableBox = Control("bestTimeTable");
    ASSERT_EQ(tableBox.look.kind, LookKind::Picture);
    EXPECT_EQ(*tableBox.look.picture, TilesUnderTable());
    EXPECT_GT(tableBox.look.pictureDrawn, 0u) << "the front end is told the picture was drawn";

    // The rows lie in the table, a row every 40 pixels, and read the records.
    EXPECT_EQ(model.PlaceInWindow(model.Find("easyTime")), (Rect{kTableX + 112, kTableY, 41, 16}));
    EXPECT_EQ(model.PlaceInWindow(model.Find("shuffleLevelHolder")), (Rect{kTableX + 192, kTableY + 120, 105, 16}));
    EXPECT_EQ(model.PlaceInWindow(model.Find("clearButton")), (Rect{kWall.x + 120, kWall.y + 234, 36, 13}));
    const char* times[4] = {"11", "222", "999", "999"};
    const char* names[4] = {"Ann", "", "Bo, Jr", "- - - - - -"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Control(kTimes[k]).look.text, times[k]) << k;
        EXPECT_EQ(Control(kHolders[k]).look.text, names[k]) << k;
    }
    // What a screen reader is told of the buttons.
    EXPECT_EQ(Control("clearButton").role, Role::Button);
    EXPECT_EQ(Control("clearButton").name, "Clear");
    EXPECT_EQ(Control("tableTitleButton").description, "Back to the title screen");
}

// Each button lights its word under the pointer; the table's labels have no look of their own;
// moving on over a lit button draws nothing, and the bare wall takes every look back.
TEST_F(TableScreens, AButtonLightsItsWordUnderThePointerAndTheBareWallTakesItBack) {
    struct Case {
        const char* button;
        Screen on;
        int x, w, h;
        const Surface* sheet;
        int cellX, maskY;
    };
    const Case cases[] = {{"clearButton", Screen::BestTime, 120, 36, 13, &RealSheets().words, 165, 13},
                          {"tableTitleButton", Screen::BestTime, 294, 32, 13, &RealSheets().words, 64, 13},
                          {"okButton", Screen::RecordEntry, 194, 26, 15, &RealSheets().okWord, 0, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.on == Screen::RecordEntry)
            EnterRecord(1);
        else
            model.GoTo(c.on);
        model.TakeOutput();
        const Surface before = Wall();
        MoveTo("easyTime");
        MoveTo("normalHolder");
        EXPECT_EQ(Wall(), before);
        EXPECT_FALSE(model.TakeOutput().wall) << "nothing drawn over the table";

        Surface want = before;
        MaskedDraw(want, c.x, 234, c.w, c.h, *c.sheet, c.cellX, c.maskY, c.cellX, 0);
        MoveTo(c.button);
        EXPECT_EQ(Wall(), want);
        const std::optional<WallPicture::Changed> lit = model.TakeOutput().wall;
        ASSERT_TRUE(lit);
        EXPECT_FALSE(lit->anywhere);
        EXPECT_EQ(lit->wallPart, (Rect{c.x, 234, c.w, c.h})) << "only the word is shown again";
        const auto [x, y] = Middle(c.button);
        model.PointerMove(x + 1, y, 0);
        EXPECT_FALSE(model.TakeOutput().wall) << "moving on over the lit word draws nothing";

        MoveToBareWall();
        EXPECT_EQ(Wall(), before);
        EXPECT_TRUE(model.TakeOutput().wall);
        MoveToBareWall();
        EXPECT_FALSE(model.TakeOutput().wall) << "the bare wall again draws nothing";
    }
}

// The pointer can jump from one button to the other without crossing the bare wall: the first
// stays lit, as the window has always shown it.
TEST_F(TableScreens, ALitButtonStaysLitAsTheOtherLights) {
    model.GoTo(Screen::BestTime);
    Surface both = TableScreenWall(false);
    MaskedDraw(both, 120, 234, 36, 13, RealSheets().words, 165, 13, 165, 0);
    MaskedDraw(both, 294, 234, 32, 13, RealSheets().words, 64, 13, 64, 0);
    MoveTo("clearButton");
    MoveTo("tableTitleButton");
    EXPECT_EQ(Wall(), both);
    MoveToBareWall();
    EXPECT_EQ(Wall(), TableScreenWall(false));
}

TEST_F(TableScreens, ClearEmptiesEveryRowAndHasTheRecordsSavedAndTitleGoesBack) {
    model.GoTo(Screen::BestTime);
    const Surface screen = Wall();
    log.clear();
    ClickOn("clearButton");
    EXPECT_EQ(model.current(), Screen::BestTime);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Control(kTimes[k]).look.text, "999") << k;
        EXPECT_EQ(Control(kHolders[k]).look.text, kClearedName) << k;
        EXPECT_EQ(records().best[k].seconds, 999) << k;
        EXPECT_EQ(records().best[k].holder, kClearedName) << k;
    }
    EXPECT_EQ(records().settings.colour, 2) << "the settings are kept";
    EXPECT_EQ(log, std::vector<std::string>{"save"});
    MoveToBareWall();
    EXPECT_EQ(Wall(), screen);

    ClickOn("tableTitleButton");
    EXPECT_EQ(model.current(), Screen::Title);
    for (const char* item : kTitleItemNames) EXPECT_TRUE(Showing(item)) << item;
    for (const char* gone : {"bestTimeTable", "easyTime", "clearButton", "tableTitleButton"})
        EXPECT_FALSE(Showing(gone)) << gone;
    Surface titleWall(kWall.w, kWall.h), cover(kTimePanel.w, kTimePanel.h);
    PaintScreen(titleWall, cover, RealSheets(), 2, WallContent::TitleArtwork);
    EXPECT_EQ(Wall(), titleWall);
}

// Without a pointer: the focus starts on Title, Left and Right go between the two buttons, Up
// and Down stay, and Space presses what the focus is on.
TEST_F(TableScreens, TheArrowsGoBetweenClearAndTitleAndSpacePressesIt) {
    model.GoTo(Screen::BestTime);
    EXPECT_EQ(model.FocusToTell(), model.Find("tableTitleButton"));
    struct Step {
        hv::Key key;
        const char* focus;
        bool edge;
    };
    const Step steps[] = {{Key::Right, "tableTitleButton", false},  // the first arrow only shows it
                          {Key::Left, "clearButton", false},
                          {Key::Up, "clearButton", true},
                          {Key::Right, "tableTitleButton", false},
                          {Key::Right, "clearButton", false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.focus);
        model.TakeOutput();
        EXPECT_TRUE(Key(s.key));
        EXPECT_EQ(bestTimes.FocusedControl(model.keyFocus()), model.Find(s.focus));
        Surface want = TableScreenWall(false);
        if (std::string(s.focus) == "clearButton")
            MaskedDraw(want, 120, 234, 36, 13, RealSheets().words, 165, 13, 165, 0);
        else
            MaskedDraw(want, 294, 234, 32, 13, RealSheets().words, 64, 13, 64, 0);
        EXPECT_EQ(Wall(), want);
        const std::vector<Telling> told = model.TakeOutput().tellings;
        EXPECT_EQ(std::count(told.begin(), told.end(), Telling{Telling::Kind::Say, "edge"}), s.edge ? 1 : 0);
    }
    log.clear();
    EXPECT_TRUE(Key(Key::Space));
    EXPECT_EQ(records().best[0].holder, kClearedName) << "Space on Clear clears";
    EXPECT_EQ(log, std::vector<std::string>{"save"});
    EXPECT_TRUE(Key(Key::Right));
    EXPECT_TRUE(Key(Key::Return));
    EXPECT_EQ(model.current(), Screen::Title);
}

// The table is made once, by whichever of its screens opens first, and shows with both.
TEST_F(TableScreens, BothScreensShowTheOneTableWhicheverOpensFirst) {
    for (const bool recordFirst : {false, true}) {
        SCOPED_TRACE(recordFirst);
        // A model of its own, so that either screen can be first.
        WindowModel other{*this};
        TitleModel otherTitle{other};
        Elsewhere otherElsewhere{log};
        BestTimeTableModel otherTable{other};
        BestTimeModel otherBestTimes{other, otherTable};
        RecordEntryModel otherRecordEntry{other, otherTable};
        other.SetScreen(Screen::Title, otherTitle);
        for (Screen s : {Screen::Play, Screen::NewBest, Screen::LevelChooser, Screen::Settings})
            other.SetScreen(s, otherElsewhere);
        other.SetScreen(Screen::BestTime, otherBestTimes);
        other.SetScreen(Screen::RecordEntry, otherRecordEntry);
        other.GoTo(Screen::Title);
        const std::vector<Screen> order =
            recordFirst ? std::vector<Screen>{Screen::RecordEntry, Screen::Play, Screen::BestTime}
                        : std::vector<Screen>{Screen::BestTime, Screen::Title, Screen::RecordEntry};
        for (Screen s : order) other.GoTo(s);
        const ControlId tableBox = other.Find("bestTimeTable");
        ASSERT_NE(tableBox, kNoControl);
        EXPECT_TRUE(other.Showing(tableBox));
        EXPECT_TRUE(other.Showing(other.Find("easyHolder")));
        const int made = other.controlCount();
        other.GoTo(Screen::Play);
        EXPECT_FALSE(other.Showing(tableBox));
        other.GoTo(recordFirst ? Screen::RecordEntry : Screen::BestTime);
        EXPECT_TRUE(other.Showing(tableBox));
        EXPECT_EQ(other.controlCount(), made) << "nothing made twice";
        int tables = 0;
        for (ControlId id = 0; id < other.controlCount(); ++id)
            tables += other.control(id).objectName == "bestTimeTable";
        EXPECT_EQ(tables, 1);
    }
}

TEST_F(TableScreens, RecordEntryOffersTheBoxOnTheRowOfTheLevelPlayed) {
    struct Case {
        int level;
        int top;
    };
    for (const Case c : {Case{1, 0}, Case{2, 40}, Case{4, 120}}) {
        SCOPED_TRACE(c.level);
        const uint64_t textSet = recordEntry.nameBox().textSet, focusSet = recordEntry.nameBox().focusSet;
        EnterRecord(c.level);
        const NameBoxState& box = recordEntry.nameBox();
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.place, (Rect{192, c.top, 105, 19}));
        EXPECT_EQ(box.text, "Name");
        EXPECT_GT(box.textSet, textSet) << "the box takes the text, selected whole";
        EXPECT_GT(box.focusSet, focusSet);
        EXPECT_EQ(box.focus, NameBoxState::Focus::Box);
        EXPECT_FALSE(box.focusByTab);
        for (const char* shown : {"bestTimeTable", "okButton", kHolders[c.level - 1]})
            EXPECT_TRUE(Showing(shown)) << shown;
        for (const char* hidden : {"clearButton", "tableTitleButton"}) EXPECT_FALSE(Showing(hidden)) << hidden;
        EXPECT_EQ(Control("okButton").tooltip, " タイトル画面 ");
        EXPECT_EQ(Control("okButton").description, "Keep the name and go back to the game");
        EXPECT_EQ(Wall(), TableScreenWall(true));
        EXPECT_EQ(*Control("bestTimeTable").look.picture, TilesUnderTable());
        // The new time stands in its row with no holder yet.
        EXPECT_EQ(Control(kTimes[c.level - 1]).look.text, "4");
        EXPECT_EQ(Control(kHolders[c.level - 1]).look.text, kClearedName);
        // The box has the keys; the window's own keys mean nothing here.
        EXPECT_FALSE(Key(Key::Return));
        EXPECT_FALSE(Key(Key::Right));
        EXPECT_EQ(model.current(), Screen::RecordEntry);
        recordEntry.TextTyped("Mia");
        ClickOn("okButton");
    }
}

// OK stores what the box holds, without the characters a name never holds (a screen reader
// can set the box's text past its check), and goes back to the finished game.
TEST_F(TableScreens, OkStoresWhatTheBoxHoldsAndGoesBackToTheGame) {
    struct Case {
        const char* what;
        std::vector<std::string> edits;  // the box's text after each edit
        const char* stored;
    };
    const Case cases[] = {
        {"nothing typed", {}, "Name"},
        {"box emptied", {""}, ""},
        {"typed over", {"M", "Mi", "Mia"}, "Mia"},
        {"Japanese", {"ミア"}, "ミア"},
        {"controls set by a screen reader", {"\u202Eab\x7f\x1b\u2069c"}, "abc"},
        {"controls and an override", {"A\x01[31m\u0085\u202EB\u2066"}, "A[31mB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterRecord(1);
        controller.records().NameHolder(1, "Bea");
        for (const std::string& text : c.edits) model.TypeText(text);
        const uint64_t textSet = recordEntry.nameBox().textSet;
        ClickOn("okButton");
        EXPECT_EQ(records().best[0].holder, c.stored);
        EXPECT_EQ(records().best[0].seconds, 4);
        EXPECT_EQ(records().best[1].holder, "Bea") << "the other rows keep theirs";
        EXPECT_EQ(log, (std::vector<std::string>{"enter elsewhere", "save"}));
        EXPECT_EQ(model.current(), Screen::Play);
        const NameBoxState& box = recordEntry.nameBox();
        EXPECT_FALSE(box.shown);
        EXPECT_TRUE(box.text.empty());
        EXPECT_GT(box.textSet, textSet) << "the box is emptied";
        for (const char* gone : {"bestTimeTable", "okButton"}) EXPECT_FALSE(Showing(gone)) << gone;
        Surface want(kWall.w, kWall.h), cover(kTimePanel.w, kTimePanel.h);
        PaintScreen(want, cover, RealSheets(), 2, WallContent::GameWords);
        EXPECT_EQ(Wall(), want) << "the game's words painted again";
    }
}

// Without a pointer: Tab goes from the box to OK (lit) and back (unlit); Space or Return on OK
// press it; the box keeps every other key, Return too.
TEST_F(TableScreens, TabGoesBetweenTheBoxAndOkWhosePressKeepsTheName) {
    using Focus = NameBoxState::Focus;
    struct Case {
        Focus on;
        hv::Key key;
        bool taken;
        Focus focusAfter;
        bool okLit;
        Screen after;
    };
    const Case cases[] = {
        {Focus::Box, Key::Tab, true, Focus::Ok, true, Screen::RecordEntry},
        {Focus::Box, Key::Backtab, true, Focus::Ok, true, Screen::RecordEntry},
        {Focus::Ok, Key::Tab, true, Focus::Box, false, Screen::RecordEntry},
        {Focus::Ok, Key::Backtab, true, Focus::Box, false, Screen::RecordEntry},
        {Focus::Box, Key::Return, false, Focus::Box, false, Screen::RecordEntry},
        {Focus::Box, Key::Space, false, Focus::Box, false, Screen::RecordEntry},
        {Focus::Ok, Key::Other, false, Focus::Ok, true, Screen::RecordEntry},
        {Focus::Ok, Key::Space, true, Focus::Box, false, Screen::Play},
        {Focus::Ok, Key::Return, true, Focus::Box, false, Screen::Play},
        {Focus::Ok, Key::Enter, true, Focus::Box, false, Screen::Play},
    };
    Surface okLit = TableScreenWall(true);
    MaskedDraw(okLit, 194, 234, 26, 15, RealSheets().okWord, 0, 15, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.on) << " key " << static_cast<int>(c.key));
        EnterRecord(1);
        if (c.on == Focus::Ok) {
            ASSERT_TRUE(recordEntry.KeyOn(Focus::Box, Key::Tab));
            ASSERT_EQ(recordEntry.nameBox().focus, Focus::Ok);
        }
        model.TypeText("Mia");
        const uint64_t focusSet = recordEntry.nameBox().focusSet;
        EXPECT_EQ(recordEntry.KeyOn(c.on, c.key), c.taken);
        EXPECT_EQ(model.current(), c.after);
        if (c.after == Screen::Play) {
            EXPECT_EQ(records().best[0].holder, "Mia");
            continue;
        }
        EXPECT_EQ(records().best[0].holder, kClearedName);
        EXPECT_EQ(recordEntry.nameBox().focus, c.focusAfter);
        EXPECT_EQ(recordEntry.nameBox().focusSet != focusSet, c.taken);
        if (c.taken) {
            EXPECT_TRUE(recordEntry.nameBox().focusByTab);
        }
        EXPECT_EQ(Wall(), c.okLit ? okLit : TableScreenWall(true));
    }
    // Keys that reach the box or OK on another screen are not record entry's.
    model.GoTo(Screen::Title);
    EXPECT_FALSE(recordEntry.KeyOn(Focus::Ok, Key::Return));
    EXPECT_EQ(model.current(), Screen::Title);
}

// A name holds seven characters as the player counts them, never half of one, and none of
// those kept out of names; what an edit puts in beyond the limit goes from just before the caret.
TEST(NameRules, AnEditKeepsSevenWholeCharactersCuttingWhatWentInBeforeTheCaret) {
    struct Case {
        const char* what;
        std::u32string edited;  // the text after the edit
        std::size_t caret;      // in characters, after what the edit put in
        std::u32string kept;
        std::size_t caretKept;
    };
    const char32_t clef = U'\U0001D11E', smile = U'\U0001F600';
    const Case cases[] = {
        {"within the limit", U"Mia", 3, U"Mia", 3},
        {"seven exactly", U"ABCDEFG", 7, U"ABCDEFG", 7},
        {"typed past the end", U"ABCDEFGH", 8, U"ABCDEFG", 7},
        {"a key into a full box at the caret", U"AxBCDEFG", 2, U"ABCDEFG", 1},
        {"two put in at the end, one fits", std::u32string(U"あいうえおか") + clef + clef, 8,
         std::u32string(U"あいうえおか") + clef, 7},
        {"two put in in the middle", std::u32string(U"abc") + clef + clef + U"def", 5,
         std::u32string(U"abc") + clef + U"def", 4},
        {"emoji count one each", std::u32string(9, smile), 9, std::u32string(7, smile), 7},
        {"pasted past seven", U"Name1234\U0001F6006789", 13, U"Name123", 7},
        {"controls and overrides go, the caret with them", U"A\x01\x1b[31m\u0085\u202EB\u2066", 11, U"A[31mB", 6},
        {"a control after the caret", U"ab\u202Ec", 1, U"abc", 1},
        {"the caret at the start cuts the end", U"ABCDEFGHIJ", 0, U"ABCDEFG", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u32string text = c.edited;
        std::size_t caret = c.caret;
        KeepToNameRules(text, caret);
        EXPECT_EQ(text, c.kept);
        EXPECT_EQ(caret, c.caretKept);
    }
}

}  // namespace
}  // namespace hv
