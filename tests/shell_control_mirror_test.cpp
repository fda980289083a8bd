// The window model's controls as the window's widgets show them: each kind of look, its place
// and parent, what a screen reader finds, a change made in the model, and the pointer and a
// screen reader's press going back to the model.
#include "records/best_store.h"
#include "shell/control_mirror.h"
#include "shell/image_area.h"
#include "shell/label.h"
#include "shell/picture_box.h"
#include "tests/gameless_host.h"
#include "tests/shell_window.h"

#include <QAccessible>

#include <string>
#include <vector>

namespace hv::test {
namespace {

// Builds one small screen of sample controls in a window model, lets the mirror turn them into Qt
// widgets, and compares both sides. Data goes one way through Show, which takes the changed
// controls out of the model and applies them to the widgets; input comes back through the widgets
// to the model and ends in the sample's list of clicks. A test that changes the model must
// therefore call Show before it looks at a widget. The ids the sample keeps are the link between a
// control and its widget.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// A screen of one control of each kind; it writes down the clicks it is given.
class Sample : public ScreenModel {
public:
    explicit Sample(WindowModel& window) : window_(window) {}
    // The order matters: an id exists only once its control is added, so the picture comes before
    // the area inside it, and the entries get their group afterwards.
    void Build() override {
        ControlData text;
        text.objectName = "plainText";
        text.place = {10, 4, 60, 16};
        text.look.text = "Halvora";
        text.look.fore = 0x112233;
        text.look.back = 0x445566;
        text.look.centred = true;
        // The spaces at both ends are deliberate: the widget's tooltip must keep them.
        text.tooltip = " ヒント ";
        text.role = Role::Button;
        text.name = "Named";
        text.description = "Says what it does";
        plain = window_.AddControl(text, *this);

        ControlData seconds;
        seconds.objectName = "seconds";
        seconds.place = {10, 30, 40, 16};
        seconds.look.text = "5";
        seconds.value = "5";
        timed = window_.AddControl(seconds, *this);

        ControlData board;
        board.objectName = "picture";
        board.layer = Layer::Wall;
        // Counted from the wall's corner, not the window's, because the control is on the wall
        // layer.
        board.place = {20, 20, picture.width(), picture.height()};
        board.look.kind = LookKind::Picture;
        board.look.picture = &picture;
        board.role = Role::Graphic;
        shown = window_.AddControl(board, *this);
        ControlData inside;
        inside.objectName = "insidePicture";
        inside.parent = shown;
        inside.place = {2, 3, 10, 8};
        inside.look.kind = LookKind::Area;
        inner = window_.AddControl(inside, *this);

        for (const char* name : {"easyEntry", "hardEntry"}) {
            ControlData entry;
            entry.objectName = name;
            // The list is empty only in the first pass, so easyEntry stands at y 40 and starts
            // chosen, while hardEntry stands at y 64 and does not.
            entry.place = {100, entries.empty() ? 40 : 64, 50, 16};
            entry.look.text = name;
            entry.role = Role::RadioButton;
            entry.choice = true;
            entry.chosen = entries.empty();
            entries.push_back(window_.AddControl(entry, *this));
        }
        ControlData levels;
        levels.objectName = "levelGroup";
        levels.look.kind = LookKind::Group;
        levels.role = Role::Grouping;
        levels.name = "Game Level";
        group = window_.AddControl(levels, *this);
        // The group was added after its members, so each entry is changed to name it.
        for (ControlId e : entries) window_.ChangeControl(e).group = group;
    }
    void Click(ControlId id) override { clicks.push_back(id); }

    // Green, 24 by 16. The control holds a pointer to this surface, so drawing on it here changes
    // what the box has to show.
    Surface picture{24, 16, 0x00FF00};
    ControlId plain = kNoControl, timed = kNoControl, shown = kNoControl, inner = kNoControl, group = kNoControl;
    std::vector<ControlId> entries;
    std::vector<ControlId> clicks;

private:
    WindowModel& window_;
};

// The members are built in the order they are declared: the sample needs the model, and the mirror
// needs both the model and the window, so it comes last.
class Mirror : public ::testing::Test, private GamelessHost {
protected:
    Mirror() {
        window.setFixedSize(kWindowWidth, kWindowHeight);
        wall->setGeometry(kWall.x, kWall.y, kWall.w, kWall.h);
        // The wall has to be known before the first Show, since the picture's widget is made as
        // its child.
        mirror.SetWall(wall);
        // The same sample serves as every screen, so its controls are there whichever screen is
        // gone to.
        for (int s = 0; s < kScreenCount; ++s) model.SetScreen(static_cast<Screen>(s), sample);
        model.GoTo(Screen::Title);
        Show();
        // Without this no child would count as visible, and the isVisible checks would fail.
        window.show();
    }
    void Show() { mirror.Apply(model.TakeOutput().changedControls); }
    template <class T = QWidget>
    T* Widget(ControlId id) const {
        // Gives null when the widget is of another class, so a test for null also tests the
        // control's kind.
        return qobject_cast<T*>(mirror.widget(id));
    }
    static QString Text(QWidget* w, QAccessible::Text t) { return QAccessible::queryAccessibleInterface(w)->text(t); }

    void ScreenShown(Screen) override { Show(); }

    QWidget window;
    QWidget* wall = new QWidget(&window);
    WindowModel model{*this};
    Sample sample{model};
    ControlMirror mirror{model, &window, [this] { Show(); }};
};

TEST_F(Mirror, EachControlIsAWidgetOfItsKindWhereTheModelPlacesIt) {
    auto* text = Widget<Label>(sample.plain);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->objectName(), QStringLiteral("plainText"));
    EXPECT_EQ(text->parentWidget(), &window);
    EXPECT_EQ(text->geometry(), QRect(10, 4, 60, 16));
    EXPECT_EQ(text->text(), QStringLiteral("Halvora"));
    EXPECT_EQ(text->foreColour(), 0x112233u);
    EXPECT_EQ(text->backColour(), 0x445566u);
    EXPECT_EQ(text->toolTip(), QStringLiteral(" ヒント "));
    EXPECT_TRUE(text->isVisible());

    auto* picture = Widget<PictureBox>(sample.shown);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->parentWidget(), wall);
    EXPECT_EQ(picture->geometry(), QRect(20, 20, 24, 16));
    EXPECT_EQ(&picture->surface(), &sample.picture) << "the box shows the model's surface itself";
    auto* inside = Widget<ImageArea>(sample.inner);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->parentWidget(), picture);
    EXPECT_EQ(inside->geometry(), QRect(2, 3, 10, 8));
    // The model's sum of places must agree with Qt's: the box at (20, 20) and the area at (2, 3)
    // in it give the wall's corner plus (22, 23).
    const Rect inWindow = model.PlaceInWindow(sample.inner);
    EXPECT_EQ(QRect(inside->mapTo(&window, QPoint(0, 0)), inside->size()),
              QRect(inWindow.x, inWindow.y, inWindow.w, inWindow.h));
}

TEST_F(Mirror, AScreenReaderFindsWhatTheModelSaysOfEachControl) {
    QWidget* text = mirror.widget(sample.plain);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(text)->role(), QAccessible::Button);
    EXPECT_EQ(Text(text, QAccessible::Name), QStringLiteral("Named"));
    EXPECT_EQ(Text(text, QAccessible::Description), QStringLiteral("Says what it does"));
    EXPECT_EQ(Widget<Control>(sample.timed)->AccessibleValue(), QStringLiteral("5"));
    EXPECT_FALSE(Widget<Control>(sample.plain)->HasValue());

    auto* group = Widget<Control>(sample.group);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isHidden()) << "a group is never drawn";
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(Text(group, QAccessible::Name), QStringLiteral("Game Level"));
    std::vector<QWidget*> members;
    for (ControlId e : sample.entries) {
        EXPECT_EQ(Widget<Control>(e)->accessibleGroup(), group);
        members.push_back(mirror.widget(e));
    }
    EXPECT_EQ(group->groupMembers(), members);
    // The group's place is the box around its members: 50x16 at (100, 40) and at (100, 64) give
    // 50x40 at (100, 40).
    EXPECT_EQ(group->geometry(),
              mirror.widget(sample.entries[0])->geometry() | mirror.widget(sample.entries[1])->geometry());
    EXPECT_TRUE(Widget<Control>(sample.entries[0])->IsChosen());
    EXPECT_FALSE(Widget<Control>(sample.entries[1])->IsChosen());
}

TEST_F(Mirror, AChangeInTheModelShowsOnItsWidget) {
    model.ChangeControl(sample.plain).look.text = "Other";
    model.ChangeControl(sample.plain).look.fore = 0x010203;
    model.ChangeControl(sample.plain).tooltip = "";
    model.ChangeControl(sample.plain).name = "Renamed";
    model.ChangeControl(sample.timed).value = "6";
    model.ChangeControl(sample.entries[0]).chosen = false;
    model.ChangeControl(sample.entries[1]).chosen = true;
    model.ChangeControl(sample.shown).shown = false;
    // One Show carries all the changes above, several of them to the same control.
    Show();
    auto* text = Widget<Label>(sample.plain);
    EXPECT_EQ(text->text(), QStringLiteral("Other"));
    EXPECT_EQ(text->foreColour(), 0x010203u);
    EXPECT_TRUE(text->toolTip().isEmpty());
    EXPECT_EQ(Text(text, QAccessible::Name), QStringLiteral("Renamed"));
    EXPECT_EQ(Widget<Control>(sample.timed)->AccessibleValue(), QStringLiteral("6"));
    EXPECT_FALSE(Widget<Control>(sample.entries[0])->IsChosen());
    EXPECT_TRUE(Widget<Control>(sample.entries[1])->IsChosen());
    // isHidden is true only of a widget hidden itself; the area inside is merely out of sight with
    // its parent, hence isVisible for it below.
    EXPECT_TRUE(mirror.widget(sample.shown)->isHidden());
    EXPECT_FALSE(mirror.widget(sample.inner)->isVisible()) << "what lies inside a hidden control goes with it";
    EXPECT_FALSE(model.Showing(sample.inner));
}

TEST_F(Mirror, APictureDrawnAnewShowsOnceTheModelSaysSo) {
    QWidget* box = mirror.widget(sample.shown);
    // This point also lies within the inner area, which covers x 2 to 11 and y 3 to 10, so the
    // area must paint nothing over the picture.
    ASSERT_EQ(box->grab().toImage().pixel(5, 5), 0xFF00FF00u);
    sample.picture.Fill(0xFF0000);  // blue: colours are written 0xBBGGRR
    // The look still points to the same surface, so this count is what tells of the new drawing.
    ++model.ChangeControl(sample.shown).look.pictureDrawn;
    Show();
    QCoreApplication::processEvents();
    // QImage gives 0xAARRGGBB, so the blue written as 0xFF0000 reads back as 0xFF0000FF.
    EXPECT_EQ(box->grab().toImage().pixel(5, 5), 0xFF0000FFu);
}

TEST_F(Mirror, ThePointerAndAScreenReadersPressGoBackToTheModel) {
    QTest::mouseClick(mirror.widget(sample.plain), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The area lies inside the picture, yet the click must be noted for the area alone.
    QTest::mouseClick(mirror.widget(sample.inner), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // A press let go outside the control is no click.
    QWidget* text = mirror.widget(sample.plain);
    QTest::mousePress(text, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The control is 60 wide, so the release at x 65 falls outside it.
    QTest::mouseRelease(text, Qt::LeftButton, Qt::NoModifier, QPoint(text->width() + 5, 5));
    Widget<Control>(sample.entries[1])->Press();
    // The whole list is compared, so an extra click, a missing one or another order fails too.
    EXPECT_EQ(sample.clicks, (std::vector<ControlId>{sample.plain, sample.inner, sample.entries[1]}));
}

}  // namespace
}  // namespace hv::test
