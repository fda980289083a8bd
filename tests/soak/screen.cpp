#include "tests/soak/screen.h"

#include <initializer_list>
#include <vector>

namespace hv::soak {

namespace {

// A set of screens, one bit each.
using Screens = unsigned;
constexpr Screens Of(std::initializer_list<Screen> list) {
    Screens set = 0;
    for (Screen s : list) set |= 1u << static_cast<int>(s);
    return set;
}

// The controls whose flags make up a screen, each with the screens that show it.
struct Flag {
    std::string name;
    const QWidget* widget;
    Screens shownOn;
};

bool Shown(const QWidget* w) { return !w->isHidden(); }

std::vector<Flag> ScreenFlags(const Form1& f) {
    using enum Screen;
    std::vector<Flag> flags;
    for (int i = 0; i < 6; ++i)
        flags.push_back({"titleMenuItems(" + std::to_string(i) + ")", f.titleMenuItems[i], Of({Title})});
    flags.push_back({"board", f.board, Of({Play, NewBest, LevelChooser})});
    flags.push_back({"timePanel", f.timePanel, Of({Play, NewBest})});
    for (int i = 2; i <= 4; ++i)
        flags.push_back({"Label1(" + std::to_string(i) + ")", f.Label1[i], Of({Play, NewBest})});
    for (int i = 5; i <= 9; ++i)
        flags.push_back({"Label1(" + std::to_string(i) + ")", f.Label1[i], Of({LevelChooser})});
    for (int i = 0; i <= 11; ++i)
        flags.push_back({"settingsLabels(" + std::to_string(i) + ")", f.settingsLabels[i], Of({Settings})});
    for (int i = 0; i < 2; ++i)
        flags.push_back({"settingsFrames(" + std::to_string(i) + ")", f.settingsFrames[i], Of({Settings})});
    flags.push_back({"settingsPanel", f.settingsPanel, Of({Settings})});
    flags.push_back({"bestTimeTable", f.bestTimeTable, Of({BestTime, RecordEntry})});
    flags.push_back({"bestTimeLabels(12)", f.bestTimeLabels[12], Of({BestTime})});
    flags.push_back({"bestTimeLabels(13)", f.bestTimeLabels[13], Of({BestTime})});
    flags.push_back({"bestTimeLabels(14)", f.bestTimeLabels[14], Of({RecordEntry})});
    flags.push_back({"nameBox", f.nameBox, Of({RecordEntry})});
    return flags;
}

bool On(Screen s, Screens set) { return set & (1u << static_cast<int>(s)); }

// What a screen asks beyond its visible controls; empty when all holds.
std::string Extras(const Form1& f, Screen s) {
    using enum Screen;
    std::string why;
    auto need = [&](bool ok, const char* what) {
        if (!ok) why += std::string(why.empty() ? "" : "; ") + what;
    };
    const bool msg0 = Shown(f.newBestLabels[0]), msg1 = Shown(f.newBestLabels[1]);
    need(msg0 == msg1, "the two new-best messages differ");
    // The messages stay set from a new best until the next game: on the play screen after
    // record entry, and during record entry itself.
    if (On(s, Of({NewBest, RecordEntry}))) need(msg0, "the new-best message is not set");
    if (!On(s, Of({Play, NewBest, RecordEntry}))) need(!msg0, "the new-best message is set");
    need(f.isEnabled() == (s != NewBest), s == NewBest ? "the window takes input" : "the window is disabled");
    need(f.newBestTimer->isActive() == (s == NewBest), s == NewBest ? "newBestTimer is off" : "newBestTimer runs");
    need(f.board->isEnabledTo(&f) == (s != LevelChooser), "the board's enabled flag");
    if (s != Play) need(!f.turnTimer->isActive() && !f.clockTimer->isActive(), "a game timer runs off the play screen");
    return why;
}

}  // namespace

const char* ScreenName(Screen s) {
    static const char* const names[kScreenCount] = {"title screen",  "play screen",     "new-best message",
                                                    "level chooser", "settings screen", "best-time screen",
                                                    "record entry"};
    return names[static_cast<int>(s)];
}

bool ScreenOf(const Form1& f, Screen& screen, std::string& why) {
    const std::vector<Flag> flags = ScreenFlags(f);
    // The new-best message shows the play screen's controls; the window's state tells them apart.
    for (int k = 0; k < kScreenCount; ++k) {
        const auto s = static_cast<Screen>(k);
        bool all = true;
        for (const Flag& flag : flags) all = all && Shown(flag.widget) == On(s, flag.shownOn);
        if (!all) continue;
        if (s == Screen::Play && !f.isEnabled()) continue;
        if (s == Screen::NewBest && f.isEnabled()) continue;
        const std::string extras = Extras(f, s);
        if (!extras.empty()) {
            why = std::string(ScreenName(s)) + ", but " + extras;
            return false;
        }
        screen = s;
        return true;
    }
    why = "no screen shows exactly:";
    for (const Flag& flag : flags)
        if (Shown(flag.widget)) why += " " + flag.name;
    if (!f.isEnabled()) why += " (window disabled)";
    return false;
}

}  // namespace hv::soak
