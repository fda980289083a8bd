// Golden pictures of every screen and state: the real program played as a player plays it,
// only by pointer moves, clicks, keys and the passing of time, its window's picture taken at
// each state and compared bit for bit with the picture committed under tests/golden. Nothing
// here reads the window's controls or the game's state, so the pictures hold the program to
// what it shows, however it is built inside. HV_UPDATE_GOLDEN=1 writes the pictures anew.
#include "tests/virtual_time.h"

// The program's start as main.cpp makes it: the only part of the program this test names.
#include "shell/controls.h"
#include "shell/sheet_loader.h"
#include "window/main_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hv::test {
namespace {

// Any fixed reading will do: the deals follow from it, and so does every picture of a board.
constexpr uint64_t kClockReading = 1766000000123456789ull;

// The one place that knows how the program makes its main window: as main.cpp does, with the
// records in a folder of the test's own and a clock that always gives the same reading.
std::unique_ptr<QWidget> OpenMainWindow(const QString& folder, const VirtualTime& time) {
    Sheets sheets;
    QPixmap icon;
    QString error;
    if (!LoadSheets(QStringLiteral(HV_SOURCE_DIR "/assets"), sheets, icon, &error)) {
        ADD_FAILURE() << error.toStdString();
        return nullptr;
    }
    auto window = std::make_unique<MainWindow>(
        std::move(sheets), icon, folder, QString(), [] { return kClockReading; }, [&time] { return time.now(); });
    window->show();
    return window;
}

// Where a player points, in pixels of the window; each is the middle of what it names.
namespace at {
const QPoint kBareWall{10, 290};
const QPoint kTitleItems[6] = {{123, 144}, {143, 181}, {129, 221}, {278, 146}, {305, 181}, {276, 219}};
const QPoint kCaptionButtons[4] = {{340, 12}, {362, 12}, {384, 12}, {406, 12}};  // !, ?, _, ×
const QPoint kCaptionTitle{200, 12};
const QPoint kNewGame{368, 198}, kGameLevel{368, 228}, kPlayTitle{367, 258};
const QPoint kChooserLevels[4] = {{358, 54}, {358, 78}, {358, 102}, {358, 126}};
const QPoint kColours[4] = {{115, 142}, {115, 166}, {115, 190}, {115, 214}};
const QPoint kSettingsLevels[4] = {{299, 142}, {299, 166}, {299, 190}, {299, 214}};
const QPoint kSettingsBack{208, 264};
const QPoint kClear{139, 264}, kTableTitle{311, 264}, kOk{208, 265};
// The about window's homepage line, its OK button and a bare place of it.
const QPoint kAboutLink{40, 134}, kAboutOk{244, 172}, kAboutBare{140, 185};
}  // namespace at

// The board's places on each level, as the player sees them: the top left of each piece's
// 32x32 square in the board, whose own top left lies at (16, 40) of the window.
enum class Level { Easy, Normal, Hard, Special };

std::vector<QPoint> Places(Level level) {
    struct Grid {
        int columns, rows, pitch, firstX, firstRowX;
        std::vector<int> ys;
    };
    const Grid grids[4] = {{4, 4, 64, 40, 40, {32, 80, 128, 176}},
                           {6, 4, 48, 16, 16, {32, 80, 128, 176}},
                           {6, 6, 46, 21, 20, {8, 46, 84, 122, 160, 198}},
                           {7, 7, 40, 17, 17, {8, 40, 72, 104, 136, 168, 200}}};
    const Grid& g = grids[static_cast<int>(level)];
    std::vector<QPoint> places;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            places.push_back({(r == 0 ? g.firstRowX : g.firstX) + g.pitch * c, g.ys[r]});
    return places;
}

QPoint PieceMiddle(QPoint place) { return place + QPoint(16 + 16, 40 + 16); }
QRect PieceFace(QPoint place) { return QRect(place + QPoint(16 + 4, 40 + 4), QSize(24, 24)); }

// What a window shows: the pixels its backing store holds, which are what reach the screen,
// so that a part left unrefreshed shows as it would to a player.
QImage Picture(QWidget* window) {
    VirtualTime::Settle();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool Updating() { return qEnvironmentVariableIntValue("HV_UPDATE_GOLDEN") == 1; }

// Compares a picture with its golden; a difference leaves the actual and the expected picture
// and a map of the pixels that differ in the failures folder, and names the state.
void CheckGolden(const std::string& state, const QImage& actual) {
    const QString name = QString::fromStdString(state);
    const QString golden = QStringLiteral(HV_SOURCE_DIR "/tests/golden/") + name + QStringLiteral(".png");
    if (Updating()) {
        EXPECT_TRUE(actual.save(golden, "PNG", 0)) << "cannot write " << golden.toStdString();
        return;
    }
    QImage expected(golden);
    if (expected.isNull()) {
        ADD_FAILURE() << "state " << state << ": no golden picture " << golden.toStdString()
                      << " (HV_UPDATE_GOLDEN=1 writes it)";
        return;
    }
    expected = expected.convertToFormat(QImage::Format_RGB32);
    if (expected == actual) return;

    const QString folder = QStringLiteral(HV_GOLDEN_FAILURES);
    QDir().mkpath(folder);
    const QString base = folder + QLatin1Char('/') + name;
    actual.save(base + QStringLiteral("-actual.png"));
    expected.save(base + QStringLiteral("-expected.png"));
    if (expected.size() != actual.size()) {
        ADD_FAILURE() << "state " << state << ": the picture is " << actual.width() << "x" << actual.height()
                      << ", its golden " << expected.width() << "x" << expected.height() << "; both in "
                      << folder.toStdString();
        return;
    }
    // The expected picture dimmed, every pixel that differs in red.
    QImage diff(expected.size(), QImage::Format_RGB32);
    int differing = 0;
    QRect where;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y);
            if (e != actual.pixel(x, y)) {
                diff.setPixel(x, y, qRgb(255, 0, 0));
                ++differing;
                where |= QRect(x, y, 1, 1);
            } else {
                const int grey = qGray(e) / 3 + 40;
                diff.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    diff.save(base + QStringLiteral("-diff.png"));
    ADD_FAILURE() << "state " << state << ": " << differing << " pixels differ, within " << where.width() << "x"
                  << where.height() << " at (" << where.x() << ", " << where.y() << "); pictures in "
                  << folder.toStdString();
}

// A player at the mouse and the keyboard of whichever window takes the input: the board
// window, or the modal window while one is open. Time passes only when the player waits.
class Player {
public:
    Player(QWidget* window, VirtualTime& time) : main_(window), time_(time) {}

    QWidget* window() const {
        QWidget* modal = QApplication::activeModalWidget();
        return modal ? modal : main_;
    }
    QImage Picture() const { return test::Picture(window()); }

    void Move(QPoint at) {
        // A move to where the pointer already is gives no event: step aside first.
        if (QCursor::pos() == window()->mapToGlobal(at)) QTest::mouseMove(handle(), at + QPoint(1, 0));
        QTest::mouseMove(handle(), at);
        Done();
    }
    void Press(QPoint at) {
        Move(at);
        QTest::mousePress(handle(), Qt::LeftButton, {}, at);
        Done();
    }
    void Release(QPoint at) {
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, at);
        Done();
    }
    void Click(QPoint at) {
        Press(at);
        Release(at);
    }
    void Key(Qt::Key key, const QString& text = {}) {
        QTest::sendKeyEvent(QTest::Press, handle(), key, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, handle(), key, text, Qt::NoModifier);
        Done();
    }
    void Type(const QString& text) {
        for (QChar c : text) Key(Qt::Key_unknown, QString(c));
    }
    void Wait(int ms) { time_.Advance(ms); }

    // Turns the piece at a place and waits until its turn is decided: its face shows, or, for a
    // second piece of another kind, both show and are held. Returns the face it showed.
    QImage Turn(QPoint place) {
        Click(PieceMiddle(place));
        Wait(10 * kFrameMs);
        return Picture().copy(PieceFace(place));
    }
    static constexpr int kFrameMs = 20;
    static constexpr int kHoldMs = 1000;

private:
    QWindow* handle() const { return window()->windowHandle(); }
    void Done() {
        time_.Look();
        VirtualTime::Settle();
    }

    QWidget* main_;
    VirtualTime& time_;
};

// A player who remembers every face seen and so finds the pairs, as a person with a good
// memory would. A face is known by its picture alone: two pieces of a kind look the same.
class MemoryPlayer {
public:
    MemoryPlayer(Player& p, Level level) : p_(p), places_(Places(level)) {}

    // Plays tries until one of them finds a pair; returns false if the board has none left.
    bool FindPair() {
        for (;;) {
            // The last two make a pair: their faces need no reading, which the new-best
            // message over the board may hide.
            std::vector<int> left;
            for (int i = 0; i < static_cast<int>(places_.size()); ++i)
                if (!Found(i)) left.push_back(i);
            if (left.size() == 2) {
                TurnTry(left[0], left[1]);
                return true;
            }
            const std::optional<std::pair<int, int>> known = KnownPair();
            if (known) {
                TurnTry(known->first, known->second);
                return true;
            }
            const int first = Unknown(-1);
            if (first < 0) return false;
            const QImage face = Look(first);
            const int partner = PartnerOf(first, face);
            if (partner >= 0) {
                Look(partner);
                found_.insert({first, partner});
                return true;
            }
            const int second = Unknown(first);
            if (second < 0) return false;
            const QImage other = Look(second);
            if (other == face) {
                found_.insert({first, second});
                return true;
            }
            p_.Wait(Player::kHoldMs + 9 * Player::kFrameMs);  // both turn back
        }
    }
    void PlayToTheEnd() {
        while (found_.size() * 2 < places_.size() && FindPair()) {}
    }

private:
    QImage Look(int i) {
        seen_[i] = p_.Turn(places_[i]);
        return seen_[i];
    }
    void TurnTry(int a, int b) {
        Look(a);
        Look(b);
        found_.insert({a, b});
    }
    bool Found(int i) const {
        for (const auto& [a, b] : found_)
            if (a == i || b == i) return true;
        return false;
    }
    std::optional<std::pair<int, int>> KnownPair() const {
        for (const auto& [a, fa] : seen_)
            for (const auto& [b, fb] : seen_)
                if (a < b && !Found(a) && !Found(b) && fa == fb) return std::pair{a, b};
        return std::nullopt;
    }
    int PartnerOf(int i, const QImage& face) const {
        for (const auto& [j, f] : seen_)
            if (j != i && !Found(j) && f == face) return j;
        return -1;
    }
    int Unknown(int besides) const {
        for (int i = 0; i < static_cast<int>(places_.size()); ++i)
            if (i != besides && !seen_.count(i) && !Found(i)) return i;
        return -1;
    }

    Player& p_;
    std::vector<QPoint> places_;
    std::map<int, QImage> seen_;
    std::set<std::pair<int, int>> found_;
};

// The face of the shuffle piece as the board shows it, from the piece sheet: its picture
// where the piece mask is white, the board's colour elsewhere.
QImage ShuffleFace(QRgb board) {
    const QImage sheet = QImage(QStringLiteral(HV_SOURCE_DIR "/assets/cpic.png")).convertToFormat(QImage::Format_RGB32);
    QImage face(24, 24, QImage::Format_RGB32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            face.setPixel(x, y,
                          sheet.pixel(216 + x, y) == qRgb(255, 255, 255) ? sheet.pixel(24 * 24 + x, 24 + y) : board);
    return face;
}

bool ShowsShuffleFace(const QImage& picture, Level level) {
    const QImage face = ShuffleFace(qRgb(0xE6, 0x86, 0x8D));  // the pink board
    for (QPoint place : Places(level))
        if (picture.copy(PieceFace(place)) == face) return true;
    return false;
}

// One row of a scenario: the state reached and how the player gets there from the row before.
// A row that opens a modal window is followed by the rows played in it, up to the one that
// closes it; that row's picture is of the main window again.
struct Row {
    std::string state;
    std::function<void(Player&)> act;
    enum class Modal { None, Opens, Closes } modal = Modal::None;
};

struct Scenario {
    const char* name;
    std::optional<std::array<int32_t, 6>> bestT;  // bestt.dat before the start; none: no records yet
    std::vector<Row> rows;
};

// Plays the rows of a scenario in order and checks each state's picture.
class Runner {
public:
    Runner(Player& p, const std::vector<Row>& rows) : p_(p), rows_(rows) {}

    void Run() {
        while (next_ < rows_.size()) {
            const size_t i = next_++;
            const Row& row = rows_[i];
            if (row.modal == Row::Modal::Opens) {
                opener_ = i;
                // The window's own event loop runs the rows inside; the act returns once it is closed.
                QMetaObject::invokeMethod(
                    qApp, [this] { InsideModal(); }, Qt::QueuedConnection);
                row.act(p_);
                if (next_ > i + 1 && rows_[next_ - 1].modal == Row::Modal::Closes) Check(rows_[next_ - 1]);
                continue;
            }
            row.act(p_);
            if (row.modal == Row::Modal::Closes && inside_) return;  // the opener checks it
            Check(row);
        }
    }

private:
    void InsideModal() {
        if (!QApplication::activeModalWidget()) {
            ADD_FAILURE() << "state " << rows_[opener_].state << ": no modal window opened";
            return;
        }
        Check(rows_[opener_]);
        inside_ = true;
        Run();
        inside_ = false;
        // A window left open would hold the test in its event loop for ever.
        if (QWidget* still = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "state " << rows_[opener_].state << ": the modal window did not close";
            still->close();
        }
    }
    void Check(const Row& row) {
        if (!row.state.empty()) CheckGolden(row.state, p_.Picture());
    }

    Player& p_;
    const std::vector<Row>& rows_;
    size_t next_ = 0, opener_ = 0;
    bool inside_ = false;
};

// Rows that only lead somewhere, their picture not taken: a state shown by another row already.
Row Step(std::function<void(Player&)> act) { return {"", std::move(act)}; }

auto MoveTo(QPoint at) {
    return [at](Player& p) { p.Move(at); };
}
auto ClickAt(QPoint at) {
    return [at](Player& p) { p.Click(at); };
}
auto WaitFor(int ms) {
    return [ms](Player& p) { p.Wait(ms); };
}

const char* const kLevelNames[4] = {"easy", "normal", "hard", "shuffle-level"};
const char* const kColourNames[4] = {"pink", "blue", "yellow", "gray"};
const char* const kTitleItemNames[6] = {"start", "best-times", "settings", "help", "about", "exit"};
const char* const kCaptionNames[4] = {"about", "help", "minimise", "close"};

std::vector<Row> TitleRows() {
    std::vector<Row> rows{{"title", [](Player&) {}}};
    for (int i = 0; i < 6; ++i)
        rows.push_back({std::string("title-") + kTitleItemNames[i] + "-hovered", MoveTo(at::kTitleItems[i])});
    rows.push_back({"title-hover-taken-back", MoveTo(at::kBareWall)});
    for (int i = 0; i < 4; ++i)
        rows.push_back({std::string("caption-") + kCaptionNames[i] + "-hovered", MoveTo(at::kCaptionButtons[i])});
    rows.push_back({"caption-hover-taken-back", MoveTo(at::kCaptionTitle)});
    rows.push_back({"caption-about-pressed", [](Player& p) { p.Press(at::kCaptionButtons[0]); }});
    rows.push_back({"about", [](Player& p) { p.Release(at::kCaptionButtons[0]); }, Row::Modal::Opens});
    rows.push_back({"about-link-hovered", MoveTo(at::kAboutLink)});
    rows.push_back({"about-ok-hovered", MoveTo(at::kAboutOk)});
    rows.push_back({"about-hover-taken-back", MoveTo(at::kAboutBare)});
    rows.push_back({"about-ok-pressed", [](Player& p) { p.Press(at::kAboutOk); }});
    rows.push_back({"title-after-about", [](Player& p) { p.Release(at::kAboutOk); }, Row::Modal::Closes});
    rows.push_back({"title-key-focus", [](Player& p) { p.Key(Qt::Key_Right); }});
    return rows;
}

std::vector<Row> LevelRows() {
    std::vector<Row> rows{
        {"play-easy", ClickAt(at::kTitleItems[0])},          {"play-new-game-hovered", MoveTo(at::kNewGame)},
        {"play-game-level-hovered", MoveTo(at::kGameLevel)}, {"play-title-hovered", MoveTo(at::kPlayTitle)},
        {"play-hover-taken-back", MoveTo(at::kBareWall)},    {"level-chooser", ClickAt(at::kGameLevel)}};
    for (int k = 0; k < 4; ++k)
        rows.push_back({std::string("level-chooser-") + kLevelNames[k] + "-hovered", MoveTo(at::kChooserLevels[k])});
    rows.push_back({"level-chooser-hover-taken-back", MoveTo(at::kBareWall)});
    for (int k : {1, 2, 3, 0}) {
        // The chooser opened again, its marker on the level last chosen.
        if (k != 1)
            rows.push_back(
                {std::string("level-chooser-marker-on-") + kLevelNames[k == 0 ? 3 : k - 1], ClickAt(at::kGameLevel)});
        rows.push_back(
            {std::string("play-") + kLevelNames[k] + (k == 0 ? "-again" : ""), ClickAt(at::kChooserLevels[k])});
    }
    rows.push_back({"play-key-focus", [](Player& p) { p.Key(Qt::Key_Right); }});
    rows.push_back({"title-after-play", ClickAt(at::kPlayTitle)});
    return rows;
}

// One piece turned frame by frame, then a wrong pair held and turned back, then a pair found.
std::vector<Row> TurningRows() {
    const std::vector<QPoint> easy = Places(Level::Easy);
    std::vector<Row> rows{Step(ClickAt(at::kTitleItems[0])),
                          Step([easy](Player& p) { p.Click(PieceMiddle(easy[0])); })};
    for (int f = 0; f <= 8; ++f) rows.push_back({"turn-frame-" + std::to_string(f), WaitFor(Player::kFrameMs)});
    rows.push_back({"turn-face-waits", WaitFor(Player::kFrameMs)});
    rows.push_back({"wrong-pair-held", [easy](Player& p) {
                        const QImage first = p.Picture().copy(PieceFace(easy[0]));
                        // The fixed clock deals a board whose first two pieces differ.
                        EXPECT_TRUE(p.Turn(easy[1]) != first)
                            << "the first two pieces make a pair; take another reading";
                    }});
    // The second face showed 400 ms after the first click: the clock's first second falls
    // within the hold, whose end turns both back.
    rows.push_back({"wrong-pair-clock-ticked", WaitFor(600)});
    rows.push_back({"wrong-pair-closing-frame-8", WaitFor(Player::kHoldMs - 600)});
    for (int f = 7; f >= 0; --f)
        rows.push_back({"wrong-pair-closing-frame-" + std::to_string(f), WaitFor(Player::kFrameMs)});
    rows.push_back({"pair-found", [](Player& p) { MemoryPlayer(p, Level::Easy).FindPair(); }});
    rows.push_back({"play-new-game", ClickAt(at::kNewGame)});
    return rows;
}

// A whole game on Easy, the new best it makes, its record and the best-time screen.
std::vector<Row> NewBestRows() {
    return {Step(ClickAt(at::kTitleItems[0])),
            {"new-best-message", [](Player& p) { MemoryPlayer(p, Level::Easy).PlayToTheEnd(); }},
            {"new-best-message-ignores-the-pointer", MoveTo(at::kNewGame)},
            {"record-entry", WaitFor(2000)},
            {"record-entry-name-typed", [](Player& p) { p.Type(QStringLiteral("Rin")); }},
            {"record-entry-ok-hovered", MoveTo(at::kOk)},
            {"record-entry-hover-taken-back", MoveTo(at::kBareWall)},
            {"play-after-record", ClickAt(at::kOk)},
            Step(ClickAt(at::kPlayTitle)),
            {"best-times", ClickAt(at::kTitleItems[1])},
            {"best-times-clear-hovered", MoveTo(at::kClear)},
            {"best-times-title-hovered", MoveTo(at::kTableTitle)},
            {"best-times-hover-taken-back", MoveTo(at::kBareWall)},
            {"best-times-cleared", ClickAt(at::kClear)},
            {"title-after-best-times", ClickAt(at::kTableTitle)}};
}

// The settings screen: each entry hovered, each colour chosen and shown on the title and
// play screens, a level chosen there.
std::vector<Row> SettingsRows() {
    std::vector<Row> rows{{"settings", ClickAt(at::kTitleItems[2])}};
    for (int c = 0; c < 4; ++c)
        rows.push_back({std::string("settings-") + kColourNames[c] + "-hovered", MoveTo(at::kColours[c])});
    for (int k = 0; k < 4; ++k)
        rows.push_back({std::string("settings-") + kLevelNames[k] + "-hovered", MoveTo(at::kSettingsLevels[k])});
    rows.push_back({"settings-back-hovered", MoveTo(at::kSettingsBack)});
    rows.push_back({"settings-hover-taken-back", MoveTo(at::kBareWall)});
    rows.push_back({"settings-hard-chosen", ClickAt(at::kSettingsLevels[2])});
    for (int c : {1, 2, 3, 0}) {
        if (c != 1) rows.push_back(Step(ClickAt(at::kTitleItems[2])));
        const std::string colour = kColourNames[c];
        rows.push_back({"settings-" + colour, ClickAt(at::kColours[c])});
        rows.push_back({"title-" + colour, ClickAt(at::kSettingsBack)});
        rows.push_back({"play-hard-" + colour, ClickAt(at::kTitleItems[0])});
        rows.push_back(Step(ClickAt(at::kPlayTitle)));
    }
    return rows;
}

// A new best on Hard: record entry's name box stands on Hard's row.
std::vector<Row> NewBestHardRows() {
    return {Step(ClickAt(at::kTitleItems[0])),
            {"new-best-message-hard", [](Player& p) { MemoryPlayer(p, Level::Hard).PlayToTheEnd(); }},
            {"record-entry-hard", WaitFor(2000)}};
}

// A whole game on Easy slower than the stored best: the clock stops and no message shows.
std::vector<Row> NoNewBestRows() {
    return {Step(ClickAt(at::kTitleItems[0])),
            {"game-over-no-new-best", [](Player& p) { MemoryPlayer(p, Level::Easy).PlayToTheEnd(); }}};
}

// Special, from its stored level: pieces turned two at a time until one is the shuffle piece.
std::vector<Row> ShuffleRows() {
    return {{"play-shuffle-level-stored", ClickAt(at::kTitleItems[0])},
            {"shuffle-level-after-shuffle", [](Player& p) {
                 const std::vector<QPoint> places = Places(Level::Special);
                 for (size_t i = 0; i < places.size(); ++i) {
                     p.Turn(places[i]);
                     if (ShowsShuffleFace(p.Picture(), Level::Special)) return;
                     if (i % 2 == 1) p.Wait(Player::kHoldMs + 9 * Player::kFrameMs);
                 }
                 ADD_FAILURE() << "no piece turned was the shuffle piece";
             }}};
}

std::vector<Scenario> Scenarios() {
    return {{"title_and_about", std::nullopt, TitleRows()},
            {"levels", std::nullopt, LevelRows()},
            {"turning", std::nullopt, TurningRows()},
            {"new_best", std::nullopt, NewBestRows()},
            {"new_best_hard", std::array<int32_t, 6>{999, 999, 999, 999, 0, 2}, NewBestHardRows()},
            {"no_new_best", std::array<int32_t, 6>{1, 999, 999, 999, 0, 0}, NoNewBestRows()},
            {"settings", std::nullopt, SettingsRows()},
            {"shuffle", std::array<int32_t, 6>{999, 999, 999, 999, 0, 3}, ShuffleRows()}};
}

QByteArray BestTBytes(const std::array<int32_t, 6>& v) {
    QByteArray b;
    for (int32_t x : v)
        for (int i = 0; i < 4; ++i) b.append(static_cast<char>((static_cast<uint32_t>(x) >> (8 * i)) & 0xFF));
    return b;
}

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

class GoldenPictures : public ::testing::TestWithParam<Scenario> {};

TEST_P(GoldenPictures, EveryStateLooksAsItsGolden) {
    const Scenario& s = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (s.bestT) {
        QFile f(folder.filePath(QStringLiteral("bestt.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(BestTBytes(*s.bestT));
    }
    VirtualTime time;
    std::unique_ptr<QWidget> window = OpenMainWindow(folder.path(), time);
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    time.Look();
    Player player(window.get(), time);
    Runner(player, s.rows).Run();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenPictures, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every state has a picture of its own, and every picture in the folder belongs to a state;
// writing the pictures anew removes those of states that are gone.
TEST(GoldenFolder, HoldsThePictureOfEachStateAndNoOther) {
    std::set<QString> states;
    for (const Scenario& s : Scenarios())
        for (const Row& r : s.rows)
            if (!r.state.empty()) {
                EXPECT_TRUE(states.insert(QString::fromStdString(r.state)).second) << r.state << " twice";
            }
    const QStringList files = QDir(QStringLiteral(HV_SOURCE_DIR "/tests/golden")).entryList({"*.png"}, QDir::Files);
    if (!Updating()) {
        EXPECT_FALSE(files.isEmpty()) << "no golden pictures";
    }
    const QString folder = QStringLiteral(HV_SOURCE_DIR "/tests/golden/");
    for (const QString& f : files) {
        if (states.count(f.chopped(4))) continue;
        if (Updating()) {
            EXPECT_TRUE(QFile::remove(folder + f)) << f.toStdString();
        } else {
            ADD_FAILURE() << f.toStdString() << " is the picture of no state";
        }
    }
}

}  // namespace
}  // namespace hv::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hv::RegisterFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
