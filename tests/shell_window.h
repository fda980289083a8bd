#pragma once
// What the main-window tests share: the application, the real sheets and a main window whose
// records live in a folder of the test's own.

#include "shell/sheet_loader.h"
#include "tests/first_frame_wait.h"
#include "window/main_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <memory>
#include <string>

namespace hv::test {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "shell_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        RegisterFontSubstitutes();
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

inline const Sheets& RealSheets() {
    static const Sheets sheets = [] {
        Sheets s;
        QPixmap icon;
        QString error;
        if (!LoadSheets(QStringLiteral(HV_SOURCE_DIR "/assets"), s, icon, &error)) ADD_FAILURE() << error.toStdString();
        return s;
    }();
    return sheets;
}

// bestt.dat bytes for six numbers.
inline QByteArray BestTBytes(std::array<int32_t, 6> v) {
    QByteArray b;
    for (int32_t x : v)
        for (int i = 0; i < 4; ++i) b.append(static_cast<char>((static_cast<uint32_t>(x) >> (8 * i)) & 0xFF));
    return b;
}

class WindowTest : public ::testing::Test {
protected:
    // Writes the record files first when bestT is given, then starts the window as the program does.
    void Start(std::optional<std::array<int32_t, 6>> bestT = std::nullopt, Clock clock = SystemClockReading,
               SteadyClock steadyClock = SteadyClockReading) {
        if (bestT) WriteFile("bestt.dat", BestTBytes(*bestT));
        window = std::make_unique<MainWindow>(RealSheets(), QPixmap(16, 16), dir.path(), seedFolder, std::move(clock),
                                              std::move(steadyClock));
        FirstFrameWait frame(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(frame.Wait());
    }
    void WriteFile(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool Exists(const char* name) const { return QFile::exists(dir.filePath(QString::fromLatin1(name))); }
    // Removing both files shows whether the next step writes them (ApplySettings does).
    void RemoveRecords() {
        QFile::remove(dir.filePath(QStringLiteral("bestt.dat")));
        QFile::remove(dir.filePath(QStringLiteral("bestn.dat")));
    }
    // A pointer move over a control, as a player's mouse gives it.
    // A move onto the place where the pointer already is gives no event, so step aside first.
    static void MoveOver(QWidget* w, QPoint at = {2, 2}) {
        if (QCursor::pos() == w->mapToGlobal(at)) QTest::mouseMove(w, at + QPoint(1, 0));
        QTest::mouseMove(w, at);
    }

    // The window's control of that name; fails the test when there is none.
    template <class T = QWidget>
    T* Named(const char* name) const {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        if (!w) ADD_FAILURE() << "no control named " << name;
        return w;
    }
    // Whether the control of that name is on screen (a control not made yet is not).
    bool Shown(const char* name) const {
        const QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
    // A left click in the middle of the named control, or at `at` in it, as a player gives it.
    void Click(const char* name, std::optional<QPoint> at = std::nullopt) {
        QWidget* w = Named(name);
        if (w) QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.value_or(w->rect().center()));
    }
    // The pointer moved onto the named control.
    void Hover(const char* name, QPoint at = {2, 2}) {
        if (QWidget* w = Named(name)) MoveOver(w, at);
    }
    // One tick of the named timer, as its period's end gives it; nothing when it is stopped.
    void Tick(const char* timerName) {
        auto* t = Named<QTimer>(timerName);
        if (!t || !t->isActive()) return;
        QTimerEvent tick(t->timerId());
        QCoreApplication::sendEvent(t, &tick);
    }
    // Opens the best times, the settings, the board and the level chooser from the title, as a
    // player would, and goes back to the title: a screen makes its controls only when it first
    // opens. The stored level is chosen again; nothing else is changed.
    void OpenScreensBesideTheTitle() {
        Click("bestTimeItem");
        Click("tableTitleButton");
        Click("optionItem");
        Click("settingsBackButton");
        Click("startItem");
        Click("gameLevelButton");
        const char* levels[4] = {"easyEntry", "normalEntry", "hardEntry", "shuffleLevelEntry"};
        Click(levels[window->records().settings.level]);
        Click("titleButton");
    }
    // A key pressed and released on the window.
    void Key(Qt::Key key) { QTest::keyClick(window.get(), key); }

    QTemporaryDir dir;
    QString seedFolder;  // none unless a test gives one
    std::unique_ptr<MainWindow> window;

    // Piece j's control on the board.
    ImageArea* PieceArea(int j) const { return Named<ImageArea>(("piece" + std::to_string(j)).c_str()); }
    // Where piece j's middle is in the window.
    QPoint OnPiece(int j) const {
        const ImageArea* a = PieceArea(j);
        return a->mapTo(window.get(), a->rect().center());
    }
    // A player's click in the middle of piece j, given to the window, which finds what is there.
    void ClickPiece(int j) {
        if (PieceArea(j)) QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, OnPiece(j));
    }
    // A click on piece j and the ticks of its turn, until the turn timer stops.
    void TurnOver(int j) {
        ClickPiece(j);
        for (int tick = 0; tick < 100 && Named<QTimer>("turnTimer")->isActive(); ++tick) Tick("turnTimer");
    }
    // Finds every pair, a waiting piece's partner first, with no tick of the clock: on any level
    // but Special the game ends, with a new best unless the clock has gone past the best time.
    void ClearBoard() {
        const Game& g = window->game();
        const int kinds = g.kindCount();
        if (const std::optional<int> w = g.waitingPiece()) TurnOver(*w < kinds ? *w + kinds : *w - kinds);
        for (int j = 0; j < kinds; ++j)
            for (int p : {j, j + kinds})
                if (g.TakesClick(p)) TurnOver(p);
    }
};

}  // namespace hv::test
