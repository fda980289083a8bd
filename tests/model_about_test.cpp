// The about window as a model, without a window: its controls, the looks of the homepage line and
// the OK button under the pointer, OK's press and release, the homepage's click and the keys.
#include "model/about_model.h"
#include "tests/about_pointer_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hv {
namespace {

using namespace test;

class About : public ::testing::Test {
protected:
    About() { MeasureTexts(); }
    // A stand-in for the front end's measure of the texts that take their size.
    void MeasureTexts() {
        for (ControlId id = 0; id < about.controlCount(); ++id) {
            const ControlData& d = about.control(id);
            if (d.look.kind == LookKind::Text && d.look.autoSize)
                about.SetMeasuredSize(id, 7 * static_cast<int>(d.look.text.size()), 14);
        }
    }
    const ControlData& Data(const char* name) const { return about.control(about.Find(name)); }
    Looks LooksNow() const {
        const ControlData& frame = Data("okButton");
        return {Data("homepageLink").look.fore, Data("okLabel").look.fore, frame.look.borderColour,
                frame.look.fill.value_or(0)};
    }
    void MoveTo(std::pair<int, int> p) { about.PointerMove(p.first, p.second); }
    void Press(std::pair<int, int> p, PointerButton b = PointerButton::Left) {
        about.PointerPress(p.first, p.second, b);
    }
    void Release(std::pair<int, int> p, PointerButton b = PointerButton::Left) {
        about.PointerRelease(p.first, p.second, b);
    }

    AboutModel about{{"1.10", "https://halvora.invalid/", "mail@halvora.invalid", "(C) the makers"}};
};

TEST_F(About, ControlsLieBackToFrontWithTheBuildsTexts) {
    std::vector<std::string> made;
    for (ControlId id = 0; id < about.controlCount(); ++id) made.push_back(about.control(id).objectName);
    EXPECT_EQ(made, (std::vector<std::string>{"windowBorder", "nameLabel", "programPicture", "versionLabel",
                                              "addressPanel", "contactLabel", "homepageLink", "captionLabel",
                                              "okButton", "okLabel", "copyrightLabel"}));
    EXPECT_EQ(Data("versionLabel").look.text, "Ver.1.10");
    EXPECT_EQ(Data("contactLabel").look.text, "E-mail . . . mail@halvora.invalid");
    EXPECT_EQ(Data("homepageLink").look.text, "Homepage . . . https://halvora.invalid/");
    EXPECT_EQ(Data("copyrightLabel").look.text, "(C) the makers");
    // A screen reader hears the name with the version, and the caption as the word it is.
    EXPECT_EQ(Data("nameLabel").name, "Halvora, version 1.10");
    EXPECT_EQ(Data("captionLabel").name, "バージョン情報");
    EXPECT_EQ(Data("okLabel").role, Role::Button);
    EXPECT_EQ(Data("okLabel").tooltip, " 閉じる ");
    EXPECT_EQ(about.focused(), about.okLabel());
    EXPECT_EQ(LooksNow(), kNormal);
    for (const char* shape : {"windowBorder", "addressPanel", "okButton"})
        EXPECT_TRUE(Data(shape).passesPointer) << shape << " is a shape: the pointer goes through it";
}

TEST_F(About, LooksFollowThePointer) {
    for (const PointerStep& s : kPointerPath) {
        MoveTo(s.to);
        EXPECT_EQ(LooksNow(), s.expected) << s.what;
    }
    about.TakeOutput();
    MoveTo(kOwnArea);
    EXPECT_TRUE(about.TakeOutput().changedControls.empty()) << "a look that stays is not handed out again";
}

TEST_F(About, OkLooksPressedFromAnyButtonAndClosesAtItsReleaseWhereverThePointerIs) {
    const Looks pressed{kBlack, kBlack, kBlack, kSilver};
    for (PointerButton button : {PointerButton::Left, PointerButton::Right, PointerButton::Middle}) {
        for (auto releaseAt : {kOnOk, kOwnArea, kOutsideWindow}) {
            SCOPED_TRACE(testing::Message()
                         << "button " << static_cast<int>(button) << " let go at " << releaseAt.first);
            about = AboutModel{{"1.10", "h/", "c", "r"}};
            MeasureTexts();
            MoveTo(kOnOk);
            Press(kOnOk, button);
            EXPECT_EQ(LooksNow(), pressed);
            EXPECT_FALSE(about.TakeOutput().close);
            // The pressed OK keeps the pointer: moves anywhere reach it, and it stays pressed.
            for (auto p : {kOnOk, kOwnArea, kOnHomepage, kOutsideWindow}) {
                MoveTo(p);
                EXPECT_EQ(LooksNow(), pressed) << p.first << "," << p.second;
            }
            MoveTo(releaseAt);
            Release(releaseAt, button);
            const AboutModel::Output out = about.TakeOutput();
            EXPECT_TRUE(out.close);
            EXPECT_TRUE(out.pagesToOpen.empty());
        }
    }
}

TEST_F(About, NoClickButOnOkClosesItAndTheHomepageLineOpensItsPageEachTime) {
    for (auto p : {kOwnArea, kOkFrameOnly, kOnPanel, std::pair{140, 7}, kOnHomepage}) {
        MoveTo(p);
        Press(p);
        Release(p);
    }
    const AboutModel::Output out = about.TakeOutput();
    EXPECT_FALSE(out.close);
    EXPECT_EQ(out.pagesToOpen, std::vector<std::string>{"https://halvora.invalid/index.html"});
    // Pressed on the line but let go off it is no click; a screen reader's press is one.
    Press(kOnHomepage);
    Release(kOwnArea);
    EXPECT_TRUE(about.TakeOutput().pagesToOpen.empty());
    about.AccessiblePress(about.homepageLink());
    EXPECT_EQ(about.TakeOutput().pagesToOpen.size(), 1u);
    // Nor does a press with another button open it.
    Press(kOnHomepage, PointerButton::Right);
    Release(kOnHomepage, PointerButton::Right);
    EXPECT_TRUE(about.TakeOutput().pagesToOpen.empty());
}

TEST_F(About, TheKeysOfADismissalCloseItAsOkDoesAndNoOther) {
    struct Case {
        Key key;
        bool closes;
    };
    const Case cases[] = {{Key::Escape, true}, {Key::Return, true}, {Key::Enter, true}, {Key::Space, true},
                          {Key::Tab, false},   {Key::Left, false},  {Key::F1, false},   {Key::Other, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(about.KeyPress(c.key), c.closes) << static_cast<int>(c.key);
        EXPECT_EQ(about.TakeOutput().close, c.closes) << static_cast<int>(c.key);
    }
    about.AccessiblePress(about.okLabel());
    EXPECT_TRUE(about.TakeOutput().close) << "a screen reader presses OK";
}

}  // namespace
}  // namespace hv
