// What a screen reader is told, with the real widgets: the accessibility tree of the title screen
// and of a board, with names, roles, states and values, and the words of every face.
#include "board/face_names.h"
#include "tests/shell_window.h"

#include <QAccessible>

#include <set>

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
    const Node* time = Find(tree, QAccessible::StaticText, QStringLiteral("Time"));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->value, QStringLiteral("1"));
    const Node* bestTime = Find(tree, QAccessible::StaticText, QStringLiteral("Best Time"));
    ASSERT_TRUE(bestTime);
    EXPECT_EQ(bestTime->value, QStringLiteral("10"));

    // The name box, made at record entry, is told as a text to edit.
    ClearBoard();
    Tick("newBestTimer");
    ASSERT_EQ(window->CurrentScreen(), Screen::RecordEntry);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Named("nameBox"))->role(), QAccessible::EditableText);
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
