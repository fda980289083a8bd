#pragma once
// The soak of the whole program: the real main window on Qt's offscreen platform, driven by
// a seeded random stream of input and timer ticks, with every rule checked after every event.
// The program is started again whenever it ends, on the records it left behind.

#include "tests/soak/controls.h"
#include "tests/soak/input.h"
#include "tests/soak/screen.h"
#include "window/main_window.h"

#include <QPointer>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace hv {
class AboutWindow;
}

namespace hv::soak {

class Player;
class Monkey;

// What a soak reached, printed at its end.
struct Figures {
    long events = 0;
    std::array<int, 4> finished{};
    std::array<int, 4> newBests{};
    int namesEntered = 0;
    std::set<std::string> names;
    std::array<long, kScreenCount> eventsOn{};
    std::array<int, kScreenCount> entered{};
    int starts = 0;
    int damagedStarts = 0;
    int aboutOpened = 0;
    int helpOpened = 0;
    int linksOpened = 0;
    int clears = 0;
    int minimised = 0;
    std::map<std::string, long> clicked;  // control name -> clicks aimed at it
    std::set<std::string> clickable;      // every control a click was aimed among
};

class Soak : public QObject {
public:
    Soak(long events, uint64_t seed, const Sheets& sheets);
    ~Soak() override;

    // Runs the whole soak; returns the number of findings (0 or 1: it stops at the first).
    int Run();
    const Figures& figures() const { return figures_; }

    // For the player and the monkey: the window, its controls by name, and the game and records it shows (read only).
    const Controls& controls() const { return controls_; }
    template <class T = QWidget>
    T* Named(const std::string& name) const {
        return controls_.Named<T>(name);
    }
    const Game& game() const { return form_->game(); }
    const WindowModel& model() const { return form_->model(); }
    const BestRecords& records() const { return form_->records(); }
    Input& input() { return input_; }
    std::mt19937_64& rng() { return rng_; }
    int Roll(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
    Screen screen() const { return screen_; }
    // Delivers one event, then checks everything. `what` goes to the log a finding shows.
    void Event(const std::string& what, const std::function<void()>& deliver);
    // The named control was among those a click may be aimed at.
    void Clickable(const std::string& name) { figures_.clickable.insert(name); }
    // A left click at a place inside the named control, the pointer brought there first.
    void ClickControl(const std::string& name);
    // The tick of one of the three timers (0 turnTimer, 1 clockTimer, 2 newBestTimer), only while it runs.
    bool Tick(int which);
    // A random text of the kinds a player types into the name box.
    QString RandomText();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void StartProgram();
    void Damage();
    void Drive();
    void AboutSession(QPointer<AboutWindow> about);
    void Check();
    void Finding(const std::string& why);
    static void QtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

    const long budget_;
    const uint64_t seed_;
    const Sheets& sheets_;
    std::mt19937_64 rng_;
    std::mt19937_64 clockRng_;  // readings of the clock that the deals reseed from
    QTemporaryDir dir_;
    std::string folder_;
    std::unique_ptr<MainWindow> form_;
    Controls controls_;
    static constexpr const char* kTimerNames[3] = {"turnTimer", "clockTimer", "newBestTimer"};
    std::array<QPointer<QTimer>, 3> timers_;
    const QEvent* ownTick_ = nullptr;  // the tick the soak is delivering, which its filter lets through
    Input input_{nullptr};
    std::unique_ptr<Player> player_;
    std::unique_ptr<Monkey> monkey_;
    Figures figures_;
    std::deque<std::string> log_;

    // What the last check saw.
    Screen screen_ = Screen::Title;
    bool over_ = false;
    QString boxText_;
    bool cleared_ = false;  // every row of the table holds the cleared time and name
    bool levelMayLag_ = false;
    std::string tail_;  // bytes after the 24 of a longer bestt.dat
    bool ended_ = false;
    bool findings_ = false;
    int aboutDepth_ = 0;
};

}  // namespace hv::soak
