// What a screen reader is told, with the real widgets: the accessibility tree of the title screen
// and of a board, with names, roles, states and values, and the words of every face.
#include "board/face_names.h"
#include "frame/platform.h"
#include "shell/control_accessibility.h"
#include "tests/shell_window.h"

#include <QAccessible>

#include <algorithm>
#include <set>
#include <tuple>

namespace hv::test {
namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

using Access = WindowTest;

struct Node {
    QAccessible::Role role;
    QString name, value;
    bool invisible;
};

// Every control under the window, by walking the accessibility tree from the window down.
std::vector<Node> Tree(QWidget* window) {
    std::vector<Node> nodes;
    std::vector<QAccessibleInterface*> todo{QAccessible::queryAccessibleInterface(window)};
    while (!todo.empty()) {
        QAccessibleInterface* i = todo.back();
        todo.pop_back();
        if (!i) continue;
        nodes.push_back(
            {i->role(), i->text(QAccessible::Name), i->text(QAccessible::Value), bool(i->state().invisible)});
        for (int c = 0; c < i->childCount(); ++c) todo.push_back(i->child(c));
    }
    return nodes;
}

const Node* Find(const std::vector<Node>& nodes, QAccessible::Role role, const QString& name) {
    for (const Node& n : nodes)
        if (n.role == role && n.name == name) return &n;
    return nullptr;
}

TEST_F(Access, TheTitleScreenAndABoardAsAScreenReaderSeesThem) {
    Start(std::array<int32_t, 6>{10, 20, 30, 40, 0, 0});
    OpenScreensBesideTheTitle();  // their controls are made as they first open
    std::vector<Node> tree = Tree(window.get());
    for (const TitleItem& t : kTitleItems) {
        const Node* n = Find(tree, QAccessible::Button, QString::fromLatin1(t.text));
        ASSERT_TRUE(n) << t.text;
        EXPECT_FALSE(n->invisible) << t.text;
    }
    for (const char* b : {"Version information", "Help", "Minimise", "Close"})
        EXPECT_TRUE(Find(tree, QAccessible::Button, QString::fromLatin1(b))) << b;
    const Node* newGame = Find(tree, QAccessible::Button, QStringLiteral("New Game"));
    ASSERT_TRUE(newGame);
    EXPECT_TRUE(newGame->invisible);  // not on the title screen

    // A board: sixteen pieces face down in play, the rest out of sight; the times with values.
    QAccessible::queryAccessibleInterface(Named("startItem"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    ASSERT_EQ(window->CurrentScreen(), Screen::Play);
    TurnOver(3);
    Tick("clockTimer");
    tree = Tree(window.get());
    int faceDown = 0;
    for (const Node& n : tree)
        faceDown += n.role == QAccessible::Button && n.name.endsWith(QStringLiteral(", face down")) && !n.invisible;
    EXPECT_EQ(faceDown, 15);
    const QString face = QString::fromStdString(FaceName(window->game().KindOf(3)));
    const QString up = QAccessible::queryAccessibleInterface(PieceArea(3))->text(QAccessible::Name);
    EXPECT_TRUE(up.endsWith(QStringLiteral(", ") + face)) << up.toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(PieceArea(20))->state().invisible, true);
    // The time panel is the window's status bar; each time is named with its seconds, and the
    // captions above them, which would repeat those names, are left out.
    EXPECT_TRUE(Find(tree, QAccessible::StatusBar, QStringLiteral("Times")));
    const Node* time = Find(tree, QAccessible::StaticText, QStringLiteral("Time: 1 second"));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->value, QStringLiteral("1"));
    const Node* bestTime = Find(tree, QAccessible::StaticText, QStringLiteral("Best Time: 10 seconds"));
    ASSERT_TRUE(bestTime);
    EXPECT_EQ(bestTime->value, QStringLiteral("10"));
    for (const char* caption : {"Time", "Best Time"})
        EXPECT_FALSE(Find(tree, QAccessible::StaticText, QString::fromLatin1(caption))) << caption;

    // The name box, made at record entry, is told as a text to edit.
    ClearBoard();
    Tick("newBestTimer");
    ASSERT_EQ(window->CurrentScreen(), Screen::RecordEntry);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Named("nameBox"))->role(), QAccessible::EditableText);
}

// The board and the time panel stay out of the tree until they first show: a screen reader that
// read them hidden on the title would keep them unseen once they show.
TEST_F(Access, TheBoardAndTheTimesJoinTheTreeAsTheyFirstShow) {
    Start();
    // A part not made yet is not in the tree.
    const auto inTree = [this](const char* name) {
        const QWidget* part = window->findChild<QWidget*>(QString::fromLatin1(name));
        QAccessibleInterface* w = QAccessible::queryAccessibleInterface(window.get());
        QAccessibleInterface* wall = QAccessible::queryAccessibleInterface(Named("wall"));
        for (QAccessibleInterface* parent : {w, wall})
            for (int c = 0; c < parent->childCount(); ++c)
                if (part && parent->child(c)->object() == part) return parent->indexOfChild(parent->child(c)) == c;
        return false;
    };
    EXPECT_FALSE(inTree("board"));
    EXPECT_FALSE(inTree("timePanel"));
    Click("startItem");
    EXPECT_TRUE(inTree("board"));
    EXPECT_TRUE(inTree("timePanel"));
    // Hidden again, they stay, read as not showing.
    Click("titleButton");
    EXPECT_TRUE(inTree("board"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(Named("board"))->state().invisible);
}

// Made on first show, the board and the time panel still take their places in the walk: the time
// panel first on the wall, the board after the wall and before a note about a page that could not
// be opened, which the title screen showed first.
TEST_F(Access, PartsMadeLaterTakeTheirPlacesInTheWalk) {
    Start();
    ASSERT_FALSE(QFile::exists(HelpPage().toLocalFile()));
    Key(Qt::Key_F1);
    ASSERT_TRUE(Shown("notOpenedNote"));
    Click("startItem");
    ASSERT_EQ(window->CurrentScreen(), Screen::Play);
    const auto walk = [](QWidget* parent) {
        std::vector<std::string> names;
        QAccessibleInterface* p = QAccessible::queryAccessibleInterface(parent);
        for (int c = 0; c < p->childCount(); ++c) names.push_back(p->child(c)->object()->objectName().toStdString());
        return names;
    };
    const std::vector<std::string> inWindow = walk(window.get());
    const auto at = [&](const char* name) {
        return std::find(inWindow.begin(), inWindow.end(), name) - inWindow.begin();
    };
    EXPECT_LT(at("wall"), at("board"));
    EXPECT_EQ(at("board") + 1, at("notOpenedNote"));
    EXPECT_EQ(at("notOpenedNote") + 1, static_cast<long>(inWindow.size()));
    const std::vector<std::string> onWall = walk(Named("wall"));
    ASSERT_FALSE(onWall.empty());
    EXPECT_EQ(onWall.front(), "timePanel");
}

// What the window sends to a screen reader as it is played, caught as it is sent.
struct Told {
    QAccessible::Event type;
    QObject* object;
    QString name;  // the object's name as the event went out
    QAccessible::State changed;
};

class Announced : public WindowTest {
protected:
    void SetUp() override {
        WatchAnnouncements([this](QAccessibleEvent* e) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(e->object());
            QAccessible::State changed;
            if (e->type() == QAccessible::StateChanged)
                changed = static_cast<QAccessibleStateChangeEvent*>(e)->changedStates();
            told.push_back({e->type(), e->object(), i ? i->text(QAccessible::Name) : QString(), changed});
        });
    }
    void TearDown() override { WatchAnnouncements({}); }
    // What was told of one kind since the last call, in order; forgets everything told.
    std::vector<Told> Take(QAccessible::Event type) {
        QCoreApplication::processEvents();
        std::vector<Told> taken;
        for (const Told& t : told)
            if (t.type == type) taken.push_back(t);
        told.clear();
        return taken;
    }
    static QAccessibleInterface* Access(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
    static QString NameOf(QObject* o) { return Access(o)->text(QAccessible::Name); }
    // The words the announcer was given to say since the last call, in order.
    std::vector<QString> Said() {
        QCoreApplication::processEvents();
        std::vector<QString> said;
        for (const Told& t : told)
            if (t.type == QAccessible::ObjectShow && t.object == Named("announcer")) said.push_back(t.name);
        told.clear();
        return said;
    }
    static void PressAccessibly(QObject* o) {
        Access(o)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    std::vector<Told> told;
};

TEST_F(Announced, EachKeyboardMoveFocusesTheControlOrPieceItStandsOn) {
    Start();
    Take(QAccessible::Focus);
    // Title: the first arrow shows the focus on Start, the next ones move it down the column.
    const std::pair<Qt::Key, const char*> moves[] = {
        {Qt::Key_Down, "startItem"}, {Qt::Key_Down, "bestTimeItem"}, {Qt::Key_Right, "aboutItem"}};
    for (const auto& [key, name] : moves) {
        Key(key);
        const std::vector<Told> focus = Take(QAccessible::Focus);
        ASSERT_EQ(focus.size(), 1u) << name;
        EXPECT_EQ(focus[0].object, Named(name));
        EXPECT_TRUE(Access(Named(name))->state().focused) << name;
    }
    EXPECT_FALSE(Access(Named("startItem"))->state().focused);

    // A screen change tells the window's new name, then the focus where an arrow would show it.
    Key(Qt::Key_Left);
    Key(Qt::Key_Up);
    ASSERT_EQ(Take(QAccessible::Focus).back().object, Named("startItem"));
    Key(Qt::Key_Return);
    ASSERT_EQ(window->CurrentScreen(), Screen::Play);
    EXPECT_EQ(NameOf(window.get()), QStringLiteral("Halvora, Game"));
    QCoreApplication::processEvents();
    std::vector<Told> focus = Take(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].name, QStringLiteral("row 1, column 1, face down"));
    // On the board the focus goes piece by piece with the ring.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    focus = Take(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 3u);
    EXPECT_EQ(focus[0].name, QStringLiteral("row 1, column 1, face down"));
    EXPECT_EQ(focus[1].name, QStringLiteral("row 1, column 2, face down"));
    EXPECT_EQ(focus[2].name, QStringLiteral("row 2, column 2, face down"));
    EXPECT_TRUE(Access(focus[2].object)->state().focused);
}

TEST_F(Announced, AScreenChangeTellsTheScreensName) {
    Start();
    const std::tuple<const char*, const char*, const char*> steps[] = {
        {"optionItem", "Halvora, Settings", "Settings screen"},
        {"settingsBackButton", "Halvora, Title", "Title screen"},
        {"bestTimeItem", "Halvora, Best times", "Best times screen"},
        {"tableTitleButton", "Halvora, Title", "Title screen"},
        {"startItem", "Halvora, Game", "Game screen"},
        {"gameLevelButton", "Halvora, Game level", "Game level screen"}};
    for (const auto& [control, windowName, said] : steps) {
        Said();
        Click(control);
        EXPECT_EQ(NameOf(window.get()), QString::fromLatin1(windowName));
        EXPECT_EQ(Said(), std::vector<QString>{QString::fromLatin1(said)}) << control;
    }
}

// A help page that cannot be opened is said as well as shown, with its path.
TEST_F(Announced, AHelpPageThatCannotBeOpenedIsSaid) {
    Start();
    ASSERT_FALSE(QFile::exists(HelpPage().toLocalFile()));
    Said();
    Key(Qt::Key_F1);
    EXPECT_EQ(Said(), std::vector<QString>{QStringLiteral("Could not open ") + HelpPage().toLocalFile()});
}

// The window is told to be active once the screen-reader bridge connects only where the
// activation came before, which the bridge could not see; one that comes with or after the
// bridge, the bridge tells itself.
TEST_F(Announced, AnActivationBeforeTheBridgeConnectsIsToldOnceItDoes) {
    enum class Activated { BeforeTheBridge, AsTheBridgeConnects, AfterTheBridge };
    for (const Activated when :
         {Activated::BeforeTheBridge, Activated::AsTheBridgeConnects, Activated::AfterTheBridge}) {
        SCOPED_TRACE(static_cast<int>(when));
        window = std::make_unique<MainWindow>(RealSheets(), QPixmap(16, 16), dir.path(), seedFolder, SystemClockReading,
                                              SteadyClockReading);
        if (when == Activated::AfterTheBridge) {
            QAccessible::setActive(true);
            QCoreApplication::processEvents();
        }
        window->show();
        if (when == Activated::AsTheBridgeConnects) {
            // The activation comes before the window is looked at, but after the bridge connected.
            QAccessible::setActive(true);
            QApplication::setActiveWindow(window.get());
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        if (when == Activated::BeforeTheBridge) QAccessible::setActive(true);
        std::vector<Told> activations;
        for (const Told& t : Take(QAccessible::StateChanged))
            if (t.changed.active) activations.push_back(t);
        if (when == Activated::BeforeTheBridge) {
            ASSERT_EQ(activations.size(), 1u);
            EXPECT_EQ(activations[0].object, window.get());
            EXPECT_EQ(activations[0].name, QStringLiteral("Halvora, Title"));
            EXPECT_TRUE(Access(window.get())->state().active);
        } else {
            EXPECT_EQ(activations.size(), 0u);
        }
        QAccessible::setActive(false);
        window.reset();
    }
}

TEST_F(Announced, EveryTurnIsSaidWithItsFaceAndOutcome) {
    Start();
    Click("startItem");
    const Game& g = window->game();
    const auto face = [&g](int j) { return QString::fromStdString(FaceName(g.KindOf(j))); };
    const int kinds = g.kindCount();
    // Pieces j and j + kinds are a pair; piece 1 is no partner of piece 0.
    const auto place = [this](int j) { return NameOf(PieceArea(j)).section(QStringLiteral(", "), 0, 1); };
    Said();
    TurnOver(0);
    EXPECT_EQ(Said(), std::vector<QString>{place(0) + QStringLiteral(", ") + face(0)});
    ClickPiece(1);
    for (int tick = 0; tick < 100 && g.phase() != TurnPhase::WrongPairHeld; ++tick) Tick("turnTimer");
    EXPECT_EQ(Said(), std::vector<QString>{place(1) + QStringLiteral(", ") + face(1) + QStringLiteral(", no match")});
    for (int tick = 0; tick < 100 && Named<QTimer>("turnTimer")->isActive(); ++tick) Tick("turnTimer");
    EXPECT_EQ(Said(),
              std::vector<QString>{place(0) + QStringLiteral(" and ") + place(1) + QStringLiteral(" face down again")});
    // Nothing is said while nothing changes, nor of the frames of a turn.
    Tick("clockTimer");
    EXPECT_TRUE(Said().empty());
    TurnOver(2);
    Said();
    TurnOver(2 + kinds);
    EXPECT_EQ(Said(),
              std::vector<QString>{place(2 + kinds) + QStringLiteral(", ") + face(2) + QStringLiteral(", pair found")});
}

TEST_F(Announced, TheShufflePieceSaysTheBoardIsShuffled) {
    Start();
    Click("startItem");
    Click("gameLevelButton");
    Click("shuffleLevelEntry");
    const Game& g = window->game();
    ASSERT_TRUE(g.IsShuffleKind(g.KindOf(24)));
    const QString place = NameOf(PieceArea(24)).section(QStringLiteral(", "), 0, 1);
    TurnOver(0);  // a piece waiting for its partner goes face down with the reshuffle
    Said();
    TurnOver(24);
    EXPECT_EQ(Said(), std::vector<QString>{place + QStringLiteral(", shuffle piece, the board is shuffled")});
}

TEST_F(Announced, TheEndOfAGameSaysItsTime) {
    // Two seconds on the clock beat a best of 999 seconds, not one of 1.
    for (const int32_t best : {999, 1}) {
        Start(std::array<int32_t, 6>{best, 999, 999, 999, 0, 0});
        Click("startItem");
        TurnOver(0);  // the clock runs from the first piece turned
        Tick("clockTimer");
        Tick("clockTimer");
        Said();
        ClearBoard();
        const std::vector<QString> said = Said();
        ASSERT_FALSE(said.empty()) << best;
        const QString end = best == 999 ? QStringLiteral("pair found. New best time: 2 seconds")
                                        : QStringLiteral("pair found. All pairs found in 2 seconds");
        EXPECT_TRUE(said.back().endsWith(end)) << best << ": " << said.back().toStdString();
        window.reset();
    }
}

// Keys that move no focus are not met with silence: the first arrow on a screen says where the
// focus already stands, an arrow against an edge says so, Return on a colour says it is chosen.
TEST_F(Announced, KeysThatMoveNoFocusStillSaySomething) {
    Start();
    Click("startItem");
    QCoreApplication::processEvents();
    Said();
    Key(Qt::Key_Right);
    EXPECT_EQ(Said(), std::vector<QString>{QStringLiteral("row 1, column 1, face down")});
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Up}) {
        Key(k);
        EXPECT_EQ(Said(), std::vector<QString>{QStringLiteral("edge")}) << k;
    }
    Key(Qt::Key_Right);
    EXPECT_TRUE(Said().empty()) << "a move is told by its focus alone";

    Click("titleButton");
    Click("optionItem");
    QCoreApplication::processEvents();
    Said();
    Key(Qt::Key_Down);
    EXPECT_EQ(Said(), std::vector<QString>{QStringLiteral("Pink")});
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(Said(), std::vector<QString>{QStringLiteral("Blue chosen")});

    // Back on the title, the hidden lists' groups are out of the tree with their entries.
    Click("settingsBackButton");
    for (const Node& n : Tree(window.get())) EXPECT_NE(n.role, QAccessible::Grouping) << n.name.toStdString();
}

TEST_F(Announced, TheClockAndTheBestTimeGiveTheirSecondsAsTextAndValue) {
    Start(std::array<int32_t, 6>{42, 20, 30, 40, 0, 0});
    Click("startItem");
    TurnOver(0);  // the clock runs from the first piece turned
    Take(QAccessible::ValueChanged);
    for (int second = 1; second <= 2; ++second) {
        Tick("clockTimer");
        const std::vector<Told> values = Take(QAccessible::ValueChanged);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].object, Named("clockLabel"));
        QAccessibleInterface* clock = Access(Named("clockLabel"));
        EXPECT_EQ(clock->valueInterface()->currentValue().toInt(), second);
        ASSERT_TRUE(clock->textInterface());
        EXPECT_EQ(clock->textInterface()->text(0, clock->textInterface()->characterCount()), QString::number(second));
        EXPECT_EQ(clock->text(QAccessible::Name),
                  QStringLiteral("Time: %1 %2").arg(second).arg(second == 1 ? "second" : "seconds"));
    }
    QAccessibleInterface* best = Access(Named("bestTimeLabel"));
    EXPECT_EQ(best->valueInterface()->currentValue().toInt(), 42);
    EXPECT_EQ(best->textInterface()->text(0, 2), QStringLiteral("42"));
}

TEST_F(Announced, ThePiecesAreNamedByTheirPlacesInReadingOrder) {
    Start();
    Click("startItem");
    for (int level : {0, 1}) {
        if (level == 1) {
            Click("gameLevelButton");
            Click("normalEntry");
        }
        ASSERT_EQ(window->game().level(), level + 1);
        QAccessibleInterface* board = Access(Named("board"));
        const int rows = 4, cols = level == 0 ? 4 : 6;
        for (int at = 0; at < rows * cols; ++at) {
            const QString want = QStringLiteral("row %1, column %2, face down").arg(at / cols + 1).arg(at % cols + 1);
            ASSERT_TRUE(board->child(at)) << at;
            EXPECT_EQ(board->child(at)->text(QAccessible::Name), want);
            EXPECT_EQ(board->indexOfChild(board->child(at)), at);
            EXPECT_FALSE(board->child(at)->state().invisible);
        }
        // Their places on screen agree with the names: along each row, then down.
        for (int at = 1; at < rows * cols; ++at) {
            const QRect before = board->child(at - 1)->rect(), here = board->child(at)->rect();
            EXPECT_TRUE(here.top() > before.top() || (here.top() == before.top() && here.left() > before.left())) << at;
        }
    }
}

TEST_F(Announced, TheListsTellWhichEntryIsChosen) {
    Start();
    Click("optionItem");
    const auto checked = [this](const char* name) { return bool(Access(Named(name))->state().checked); };
    for (const char* entry : {"pinkOption", "easyOption"}) {
        EXPECT_TRUE(checked(entry)) << entry;
        EXPECT_EQ(Access(Named(entry))->role(), QAccessible::RadioButton);
        EXPECT_TRUE(Access(Named(entry))->state().checkable);
    }
    for (const char* entry : {"blueOption", "yellowOption", "grayOption", "normalOption", "hardOption"})
        EXPECT_FALSE(checked(entry)) << entry;
    Take(QAccessible::StateChanged);
    Click("yellowOption");
    Click("hardOption");
    std::vector<QObject*> flipped;
    for (const Told& t : Take(QAccessible::StateChanged))
        if (t.changed.checked) flipped.push_back(t.object);
    const std::vector<QObject*> want = {Named("pinkOption"), Named("yellowOption"), Named("easyOption"),
                                        Named("hardOption")};
    EXPECT_EQ(flipped, want);
    EXPECT_TRUE(checked("yellowOption") && checked("hardOption"));
    EXPECT_FALSE(checked("pinkOption") || checked("easyOption"));

    // Each list is a group named after its heading, shown while the screen is.
    for (const auto& [group, heading, first] : {std::tuple{"colourChoices", "Background Color", "pinkOption"},
                                                std::tuple{"levelOptionChoices", "Game Level", "easyOption"}}) {
        QAccessibleInterface* g = Access(Named(group));
        EXPECT_EQ(g->role(), QAccessible::Grouping) << group;
        EXPECT_EQ(g->text(QAccessible::Name), QString::fromLatin1(heading));
        ASSERT_EQ(g->childCount(), 4) << group;
        EXPECT_EQ(g->child(0)->object(), Named(first));
        EXPECT_EQ(Access(Named(first))->parent()->object(), Named(group));
        EXPECT_FALSE(g->state().invisible) << group;
    }
    // The wall lists the groups, not their entries, and not the ">" marks beside the chosen.
    QAccessibleInterface* wall = Access(Named("wall"));
    for (int c = 0; c < wall->childCount(); ++c) {
        EXPECT_NE(wall->child(c)->object(), Named("pinkOption"));
        EXPECT_NE(wall->child(c)->text(QAccessible::Name), QStringLiteral(">"));
    }

    // The level chooser beside the board tells the same.
    Click("settingsBackButton");
    Click("startItem");
    Click("gameLevelButton");
    EXPECT_TRUE(checked("hardEntry"));
    EXPECT_FALSE(checked("easyEntry"));
    EXPECT_TRUE(Access(Named("colourChoices"))->state().invisible);
    EXPECT_EQ(Access(Named("hardEntry"))->parent()->text(QAccessible::Name), QStringLiteral("Game Level"));
    EXPECT_FALSE(Access(Named("levelChoices"))->state().invisible);
    PressAccessibly(Named("normalEntry"));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->CurrentScreen(), Screen::Play);
    Click("gameLevelButton");
    EXPECT_TRUE(checked("normalEntry"));
    EXPECT_FALSE(checked("hardEntry"));
}

TEST_F(Announced, TheNewBestMessagesAreAlertsAsTheyAppear) {
    Start(std::array<int32_t, 6>{999, 999, 999, 999, 0, 0});
    Click("startItem");
    ClearBoard();
    ASSERT_EQ(window->CurrentScreen(), Screen::NewBest);
    EXPECT_EQ(NameOf(window.get()), QStringLiteral("Halvora, New best time"));
    for (const char* message : {"newBestMessage", "congratulationsMessage"}) {
        QAccessibleInterface* m = Access(Named(message));
        EXPECT_EQ(m->role(), QAccessible::AlertMessage) << message;
        EXPECT_FALSE(m->state().invisible) << message;
    }
    EXPECT_EQ(NameOf(Named("congratulationsMessage")), QStringLiteral("Congratulations !"));
    EXPECT_EQ(NameOf(Named("newBestMessage")), QStringLiteral("BEST TIME !!"));
    Tick("newBestTimer");
    EXPECT_EQ(NameOf(window.get()), QStringLiteral("Halvora, New best time, enter your name"));
    // Back on the board they stay up as plain text, not to be heard as an alert again.
    Click("okButton");
    for (const char* message : {"newBestMessage", "congratulationsMessage"}) {
        EXPECT_TRUE(Shown(message)) << message;
        EXPECT_EQ(Access(Named(message))->role(), QAccessible::StaticText) << message;
    }
}

// A screen reader's press of a control that opens the modal about window returns at once; the
// window opens afterwards, and its OK, a button, closes it when pressed the same way.
TEST_F(Announced, TheAboutWindowOpensAfterThePressAndClosesByItsOk) {
    Start();
    for (const char* opener : {"aboutButton", "aboutItem"}) {
        PressAccessibly(Named(opener));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << opener;
        bool sawOk = false;
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            if (!about) return;
            auto* ok = about->findChild<QWidget*>(QStringLiteral("okLabel"));
            QAccessibleInterface* i = ok ? Access(ok) : nullptr;
            if (!i) return;
            sawOk = i->role() == QAccessible::Button && i->text(QAccessible::Name) == QStringLiteral("OK") &&
                    i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
            i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });
        // A safety net: the window is closed after a while whatever happens, and the test fails.
        bool rescued = false;
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            if (QWidget* about = QApplication::activeModalWidget()) {
                rescued = true;
                about->close();
            }
        });
        rescue.start(3000);
        QTest::qWait(100);
        rescue.stop();
        EXPECT_TRUE(sawOk) << opener;
        EXPECT_FALSE(rescued) << opener << ": OK did not close the window";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << opener;
    }
}

TEST_F(Announced, DescriptionsAreEnglishWhereTheTooltipsAreJapanese) {
    Start();
    // Every screen once, record entry last: a screen makes its controls as it first opens.
    OpenScreensBesideTheTitle();
    Click("startItem");
    ClearBoard();
    Tick("newBestTimer");
    ASSERT_EQ(window->CurrentScreen(), Screen::RecordEntry);
    int described = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString description = Access(w) ? Access(w)->text(QAccessible::Description) : QString();
        for (QChar c : description) ASSERT_LT(c.unicode(), 0x80) << w->objectName().toStdString();
        if (w->toolTip().isEmpty()) continue;
        EXPECT_FALSE(description.isEmpty()) << w->objectName().toStdString();
        ++described;
    }
    EXPECT_GT(described, 20);
    EXPECT_EQ(Access(Named("startItem"))->text(QAccessible::Description), QStringLiteral("Start a game"));
    EXPECT_EQ(Named("startItem")->toolTip(), QStringLiteral(" ゲーム開始 "));
}

TEST(FaceNames, EveryKindHasANameOfItsOwn) {
    std::set<std::string> names;
    for (int k = 0; k <= 24; ++k) names.insert(FaceName(k));
    EXPECT_EQ(names.size(), 25u);
    EXPECT_EQ(FaceName(6), "pink glaze");
    EXPECT_EQ(FaceName(9), "chocolate upper, plain lower");
    EXPECT_EQ(FaceName(12), "cream upper, chocolate lower");
    EXPECT_EQ(FaceName(21), "caramel upper, cream lower");
    EXPECT_EQ(FaceName(23), "caramel upper, pink lower");
    EXPECT_EQ(FaceName(24), "shuffle piece");
    EXPECT_EQ(FaceName(25), "");
}

}  // namespace
}  // namespace hv::test
