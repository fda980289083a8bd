// The about window with real widgets and real mouse events on the offscreen platform: its
// layout and colours, the looks of the homepage line and the OK button, closing, the link,
// and the modal opening that creates a fresh window each time.

#include "shell/about_settings.h"
#include "shell/about_window.h"
#include "tests/about_pointer_path.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using hv::AboutWindow;
using hv::Colour;

using hv::test::kBlack;
using hv::test::kGrey;
using hv::test::kLightGrey;
using hv::test::kNormal;
using hv::test::kRed;
using hv::test::kSilver;
using hv::test::kWhite;
using hv::test::Looks;

// A picture unlike anything else in the window, to find programPicture by.
QPixmap FixturePicture() {
    // Built on demand and not held as a global constant, because a QPixmap needs the QApplication
    // that main creates. The size equals the 32 by 32 place that programPicture must have.
    QPixmap p(32, 32);
    p.fill(QColor(10, 200, 30));
    return p;
}

// A Qt colour as the layout writes colours, 0x00BBGGRR.
Colour ToBgr(const QColor& c) {
    return static_cast<Colour>(c.red()) | (static_cast<Colour>(c.green()) << 8) | (static_cast<Colour>(c.blue()) << 16);
}

Colour PixelAt(const QImage& image, QPoint p) { return ToBgr(image.pixelColor(p)); }

// The window's control of that name; fails the test when there is none.
template <class T = QWidget>
T* Named(const AboutWindow& window, const char* name) {
    // The match needs both the object name and the type T, so a control of the right name but
    // another class counts as not found.
    T* w = window.findChild<T*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no control named " << name;
    return w;
}

// Reads the colours the controls hold, not what is on the screen; painting is checked apart, by
// sampling a grabbed image. All four controls must exist, as each result is used at once.
Looks LooksOf(const AboutWindow& f) {
    return {Named<hv::Label>(f, "homepageLink")->foreColour(), Named<hv::Label>(f, "okLabel")->foreColour(),
            Named<hv::Shape>(f, "okButton")->borderColour(), Named<hv::Shape>(f, "okButton")->fillColour()};
}

// Places in the window's pixels, as the model test has them.
QPoint At(std::pair<int, int> p) { return {p.first, p.second}; }
const QPoint kOnHomepage = At(hv::test::kOnHomepage);
const QPoint kOnOk = At(hv::test::kOnOk);
const QPoint kOwnArea = At(hv::test::kOwnArea);
const QPoint kOnPanel = At(hv::test::kOnPanel);
const QPoint kOkFrameOnly = At(hv::test::kOkFrameOnly);
const QPoint kOutsideWindow = At(hv::test::kOutsideWindow);

// Records the addresses the homepage line would open instead of starting a browser.
struct LinkRecorder {
    std::vector<QUrl> opened;
    // This initialiser runs before the constructor body, so it keeps the opener that was set
    // before the recorder replaced it.
    std::function<void(const QUrl&)> saved = AboutWindow::openLink;
    LinkRecorder() {
        // The function captures this, so a recorder must stay where it was built until its
        // destructor puts the old opener back.
        AboutWindow::openLink = [this](const QUrl& u) { opened.push_back(u); };
    }
    ~LinkRecorder() { AboutWindow::openLink = saved; }
};

// One about window, shown without modality so that the test drives it step by step.
struct AboutFixture : ::testing::Test {
    // Declared before the window so that recording starts before the window is built and ends only
    // after it is destroyed.
    LinkRecorder links;
    AboutWindow form{nullptr, FixturePicture()};
    // Null until SetUp has shown the form, since a widget has no window handle before its native
    // window exists.
    QWindow* window = nullptr;

    void SetUp() override {
        form.show();
        // Mouse events are sent only once the window is exposed. ASSERT ends SetUp on a timeout,
        // and GoogleTest then skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        window = form.windowHandle();
    }
    template <class T = hv::Label>
    T* Named(const char* name) const {
        // The leading :: is needed: without it the name would find this member and not the free
        // function.
        return ::Named<T>(form, name);
    }
    // Events go to the QWindow and not to a chosen widget, so Qt itself decides which control is
    // under the pointer and which one holds the mouse after a press.
    void MoveTo(QPoint p) { QTest::mouseMove(window, p); }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(window, b, {}, p); }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(window, b, {}, p); }
};

// ---- the window and its layout --------------------------------------------------------------

TEST_F(AboutFixture, WindowIsAFramelessToolWindowCentredWithItsTitleAndIcon) {
    EXPECT_EQ(form.size(), QSize(281, 198));
    // Equal to the plain size, so no frame from the window system adds to it.
    EXPECT_EQ(form.frameGeometry().size(), QSize(281, 198));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // A tool window has no task-bar entry.
    EXPECT_EQ(form.windowType(), Qt::Tool);
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" バージョン情報 "));
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_EQ(form.frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
}

TEST_F(AboutFixture, ControlsLieFrontToBackAtTheirPlacesWithTheirTexts) {
    struct Row {
        QWidget* control;
        const char* name;
        QRect place;  // an empty size: sized to its text, only the place is fixed
    };
    // The order is part of the expectation: a control listed later covers those before it wherever
    // they overlap, as okLabel does okButton.
    const std::vector<Row> backToFront = {
        {Named<hv::Shape>("windowBorder"), "windowBorder", {0, 0, 281, 198}},
        {Named("nameLabel"), "nameLabel", {64, 32, 0, 0}},
        {Named<hv::ImageArea>("programPicture"), "programPicture", {24, 32, 32, 32}},
        {Named("versionLabel"), "versionLabel", {64, 64, 0, 0}},
        {Named<hv::Shape>("addressPanel"), "addressPanel", {16, 104, 249, 43}},
        {Named("contactLabel"), "contactLabel", {24, 112, 0, 0}},
        {Named("homepageLink"), "homepageLink", {24, 128, 0, 0}},
        {Named("captionLabel"), "captionLabel", {0, 0, 281, 15}},
        {Named<hv::Shape>("okButton"), "okButton", {224, 160, 41, 25}},
        {Named("okLabel"), "okLabel", {235, 166, 0, 0}},
        {Named("copyrightLabel"), "copyrightLabel", {64, 80, 0, 0}},
    };
    // Qt keeps child widgets in stacking order in children(): a new or raised child goes to the
    // end. Reading the list from the start therefore gives the controls from back to front;
    // children that are not widgets are left out.
    std::vector<QWidget*> stacking;
    for (QObject* o : form.children())
        if (auto* w = qobject_cast<QWidget*>(o)) stacking.push_back(w);
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(stacking.size(), backToFront.size());
    for (size_t i = 0; i < backToFront.size(); ++i) {
        const Row& r = backToFront[i];
        EXPECT_EQ(stacking[i], r.control) << "place " << i << " from the back should hold " << r.name;
        EXPECT_EQ(r.control->pos(), r.place.topLeft()) << r.name;
        // A size of 0 by 0 counts as empty, so for such a label only the position is compared
        // here; the font checks below cover the height of these lines.
        if (!r.place.size().isEmpty()) {
            EXPECT_EQ(r.control->size(), r.place.size()) << r.name;
        }
    }
    // Text lines as high as their fonts (9.75 points is 13 pixels), or as the stand-in face's
    // line where its descenders need more; the address lines stay apart, inside the panel.
    for (hv::Label* line : {Named("nameLabel"), Named("versionLabel"), Named("copyrightLabel"), Named("okLabel")})
        EXPECT_EQ(line->height(), std::max(line->font().pixelSize(), QFontMetrics(line->font()).height()));
    EXPECT_EQ(Named("versionLabel")->font().pixelSize(), 13);
    EXPECT_EQ(Named("nameLabel")->font().pixelSize(), 27);
    // The label is exactly as wide as its text, with no padding. The OK button's frame beside the
    // text therefore stays a separate place for the pointer.
    EXPECT_EQ(Named("okLabel")->width(),
              QFontMetrics(Named("okLabel")->font()).horizontalAdvance(QStringLiteral("OK")));
    for (hv::Label* line : {Named("contactLabel"), Named("homepageLink")}) {
        EXPECT_EQ(line->height(), QFontMetrics(line->font()).height());
        EXPECT_GT(line->y(), Named<hv::Shape>("addressPanel")->geometry().top());
        EXPECT_LT(line->geometry().bottom(), Named<hv::Shape>("addressPanel")->geometry().bottom());
    }
    EXPECT_LE(Named("contactLabel")->geometry().bottom(), Named("homepageLink")->y());

    EXPECT_EQ(Named("nameLabel")->text(), QStringLiteral("Halvora"));
    EXPECT_EQ(Named("versionLabel")->text(), QStringLiteral("Ver.1.10"));
    EXPECT_EQ(Named("copyrightLabel")->text(), QStringLiteral(HV_COPYRIGHT));
    EXPECT_EQ(Named("contactLabel")->text(), QStringLiteral("E-mail . . . " HV_CONTACT));
    EXPECT_EQ(Named("homepageLink")->text(), QStringLiteral("Homepage . . . " HV_HOMEPAGE));
    EXPECT_EQ(Named("okLabel")->text(), QStringLiteral("OK"));
    EXPECT_EQ(Named("okLabel")->toolTip(), QStringLiteral(" 閉じる "));
    EXPECT_EQ(Named("captionLabel")->text(), QStringLiteral("バ ー ジ ョ ン 情 報"));
    EXPECT_TRUE(Named("nameLabel")->font().bold());
    EXPECT_TRUE(Named("okLabel")->font().bold());
    EXPECT_TRUE(Named("captionLabel")->font().bold());
    EXPECT_FALSE(Named("copyrightLabel")->font().bold());
    EXPECT_EQ(Named("homepageLink")->font().pixelSize(), 12);
}

TEST_F(AboutFixture, PaintedWindowShowsEachSurfaceInItsColour) {
    const QImage shot = form.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(281, 198));
    struct Sample {
        QPoint at;
        Colour colour;
        const char* what;
    };
    const Sample samples[] = {
        {{0, 100}, kBlack, "outline of windowBorder"},
        {{1, 100}, kBlack, "outline of windowBorder, second pixel"},
        {{280, 197}, kBlack, "outline of windowBorder, far corner"},
        {{3, 100}, kWhite, "inside of windowBorder, the window colour"},
        {{140, 190}, kWhite, "inside of windowBorder below the panel"},
        {{3, 7}, kBlack, "caption band"},
        {{278, 12}, kBlack, "caption band, right end"},
        {{258, 108}, 0xC0FFFF, "address panel"},
        {kOnPanel, 0xC0FFFF, "address panel below the lines"},
        {{40, 48}, ToBgr(QColor(10, 200, 30)), "program picture"},
        {{229, 172}, kLightGrey, "fill of the OK button"},
        {{258, 178}, kLightGrey, "fill of the OK button, right"},
    };
    for (const Sample& s : samples) EXPECT_EQ(PixelAt(shot, s.at), s.colour) << std::hex << s.what;

    // The texts are drawn in front of the panels they lie on.
    auto drawnOn = [&](QWidget* label, Colour panel) {
        const QRect r = label->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (PixelAt(shot, {x, y}) != panel) return true;
        return false;
    };
    EXPECT_TRUE(drawnOn(Named("captionLabel"), kBlack));
    EXPECT_TRUE(drawnOn(Named("contactLabel"), 0xC0FFFF));
    EXPECT_TRUE(drawnOn(Named("homepageLink"), 0xC0FFFF));
    EXPECT_TRUE(drawnOn(Named("okLabel"), kLightGrey));
    EXPECT_TRUE(drawnOn(Named("nameLabel"), kWhite));
}

// ---- looks ----------------------------------------------------------------------------------

TEST_F(AboutFixture, LooksFollowThePointer) {
    ASSERT_EQ(LooksOf(form), kNormal);
    for (const hv::test::PointerStep& s : hv::test::kPointerPath) {
        MoveTo(At(s.to));
        EXPECT_EQ(LooksOf(form), s.expected) << s.what;
    }
}

TEST_F(AboutFixture, PressedOkKeepsItsLookWhileThePointerMoves) {
    // Against the hover look over OK, the text and the outline turn black and the fill turns
    // silver. The homepage line is black because the pointer never crossed it.
    const Looks pressed{kBlack, kBlack, kBlack, kSilver};
    MoveTo(kOnOk);
    Press(kOnOk, Qt::RightButton);
    EXPECT_EQ(LooksOf(form), pressed);
    // This point is on the button's fill, left of the OK text, and shows that the new colour is
    // really painted and not only stored.
    EXPECT_EQ(PixelAt(form.grab().toImage(), {229, 172}), kSilver);
    // The pressed label keeps the mouse: moves anywhere reach it, and its outline stays black.
    for (const QPoint p : {kOnOk, kOwnArea, kOnHomepage, kOutsideWindow}) {
        MoveTo(p);
        EXPECT_EQ(LooksOf(form), pressed) << p.x() << "," << p.y();
    }
    // Comes last because releasing the button closes the window, wherever the pointer is.
    Release(kOutsideWindow, Qt::RightButton);
}

// ---- closing --------------------------------------------------------------------------------

TEST_F(AboutFixture, AnyButtonPressedOnOkClosesOnReleaseWhereverThePointerIs) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        for (const QPoint releaseAt : {kOnOk, kOwnArea, kOutsideWindow}) {
            // Each of the nine pairs of button and release point needs a window of its own, since
            // the release closes it.
            AboutWindow f(nullptr, FixturePicture());
            f.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
            QSignalSpy finished(&f, &QDialog::finished);
            QTest::mouseMove(f.windowHandle(), kOnOk);
            QTest::mousePress(f.windowHandle(), button, {}, kOnOk);
            // The press alone must not close the window; only the release does.
            EXPECT_FALSE(f.isHidden());
            QTest::mouseMove(f.windowHandle(), releaseAt);
            QTest::mouseRelease(f.windowHandle(), button, {}, releaseAt);
            EXPECT_TRUE(f.isHidden()) << "button " << int(button) << " released at " << releaseAt.x();
            // Exactly one signal, so that a release does not end the dialog twice.
            EXPECT_EQ(finished.count(), 1);
        }
    }
}

TEST_F(AboutFixture, NoClickButOnOkClosesIt) {
    for (const QPoint p : {kOwnArea, kOkFrameOnly, kOnPanel, QPoint(140, 7), kOnHomepage}) {
        Press(p);
        Release(p);
    }
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Left);
    EXPECT_FALSE(form.isHidden());
}

// The keys a player reaches for to dismiss a message close it as OK does.
TEST(AboutKeys, EscapeReturnEnterAndSpaceCloseIt) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        AboutWindow form{nullptr, FixturePicture()};
        QSignalSpy finished(&form, &QDialog::finished);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Sent to the window without any click first, so the keys must work with whatever focus a
        // newly shown window has.
        QTest::keyClick(form.windowHandle(), key);
        EXPECT_TRUE(form.isHidden()) << "key " << key;
        EXPECT_EQ(finished.count(), 1) << "key " << key;
    }
}

TEST_F(AboutFixture, CannotBeDragged) {
    const QPoint place = form.pos();
    // The caption band and the bare window area, the two places where a user would try to drag a
    // window without a frame.
    for (const QPoint p : {QPoint(140, 7), kOwnArea}) {
        Press(p);
        MoveTo(p + QPoint(30, 20));
        Release(p + QPoint(30, 20));
    }
    EXPECT_EQ(form.pos(), place);
}

// ---- the homepage link ----------------------------------------------------------------------

TEST_F(AboutFixture, HomepageLineOpensIndexHtmlEachTimeAndTheWindowStaysOpen) {
    for (int i = 0; i < 3; ++i) {
        MoveTo(kOnHomepage);
        Press(kOnHomepage);
        Release(kOnHomepage);
        // Leaves the line after each click, so that every round enters it anew.
        MoveTo(kOwnArea);
    }
    const QUrl page(QStringLiteral(HV_HOMEPAGE "index.html"));
    // Compares the number of openings as well as the address: three clicks, three equal entries.
    EXPECT_EQ(links.opened, std::vector<QUrl>(3, page));
    EXPECT_TRUE(page.isValid());
    // Holds only if the homepage address ends in a slash, because the page name is appended to it
    // directly.
    EXPECT_TRUE(page.path().endsWith(QStringLiteral("/index.html")));
    EXPECT_FALSE(form.isHidden());
}

// ---- the modal opening ----------------------------------------------------------------------

// Runs ShowModal over owner; during() gets the window while it is open and must close it. If
// it does not, a safety net closes any about window after a few seconds and the test fails.
void RunModal(QWidget* owner, const std::function<void(AboutWindow*)>& during) {
    bool ran = false;
    bool rescued = false;
    // Must be queued before ShowModal, which returns only when the window has closed. The zero
    // timer fires once the modal event loop runs, and by then the window is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
        // Set even when no window was found, so that this failure is told apart from a callback
        // that never ran.
        ran = true;
        if (form) {
            during(form);
        } else {
            ADD_FAILURE() << "no modal about window";
        }
    });
    // A local timer: leaving the function destroys it, so it cannot fire in a later test or touch
    // these locals once they are gone.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<AboutWindow*>(w) && w->isVisible()) {
                rescued = true;
                // Closing the window ends the modal loop, so a failed test goes on instead of
                // hanging.
                w->close();
            }
        }
    });
    rescue.start(5000);
    AboutWindow::ShowModal(owner);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(rescued) << "the about window did not close";
}

// Counts the presses that reach the owner window.
struct Owner : QWidget {
    int presses = 0;
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(AboutModal, EachOpeningIsFreshBlocksTheOwnerAndEndsWithTheWindowGone) {
    LinkRecorder links;
    Owner owner;
    owner.resize(417, 299);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    // A QPointer turns null by itself when its object is destroyed, so it can be tested after the
    // window is gone.
    QPointer<AboutWindow> first;
    RunModal(&owner, [&](AboutWindow* form) {
        first = form;
        // A failed ASSERT here leaves only this callback, with the window still open; the rescue
        // timer in RunModal then closes it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        EXPECT_TRUE(form->isModal());
        EXPECT_EQ(LooksOf(*form), kNormal);
        // Centred on the screen the owner is on, not on the owner itself.
        EXPECT_EQ(form->frameGeometry().center(), owner.screen()->geometry().center());
        // The owner takes no input meanwhile.
        QTest::mousePress(owner.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseRelease(owner.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
        EXPECT_EQ(owner.presses, 0);
        // Leave it with the homepage line red and OK pressed, then close it.
        QTest::mouseMove(form->windowHandle(), kOnHomepage);
        QTest::mouseMove(form->windowHandle(), kOnOk);
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, kOnOk);
        // The line is still red because the pointer went straight from it to OK, without crossing
        // an area that resets it.
        ASSERT_EQ(LooksOf(*form), (Looks{kRed, kBlack, kBlack, kSilver}));
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, kOnOk);
    });
    EXPECT_TRUE(first.isNull()) << "the closed window was not destroyed";
    // The same press as before now arrives, which shows that it was the modal window that held it
    // back earlier.
    QTest::mousePress(owner.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(owner.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(owner.presses, 1);

    RunModal(&owner, [&](AboutWindow* form) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // The first window was closed with a red line and a pressed button; normal looks here
        // prove that none of it carries over.
        EXPECT_EQ(LooksOf(*form), kNormal);
        QTest::mousePress(form->windowHandle(), Qt::MiddleButton, {}, kOnOk);
        QTest::mouseRelease(form->windowHandle(), Qt::MiddleButton, {}, kOwnArea);
    });
    // The pointer crossed the homepage line but never pressed it, so nothing may have been opened.
    EXPECT_TRUE(links.opened.empty());
}

}  // namespace

// The tests need their own main because widgets and pixmaps can exist only while a QApplication
// does. The platform is chosen before that object is built, since its constructor loads it, and a
// value already set in the environment is kept.
int main(int argc, char** argv) {
    // Listing the cases (as the build does) needs a platform as much as running them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Done before the first window is created, so that every label is measured with the
    // substituted fonts.
    hv::RegisterFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
