#include "tests/soak/screen.h"

#include <QTimer>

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

// A control not made yet is not shown.
bool Shown(const QWidget* w) { return w && !w->isHidden(); }

std::vector<Flag> ScreenFlags(const Controls& window, const WindowModel& model) {
    using enum Screen;
    std::vector<Flag> flags;
    // The window model's screens' controls, each shown with the screens that show it; the frame's
    // show always, and a control inside another with that one.
    for (ControlId id = 0; id < model.controlCount(); ++id) {
        const ControlData& d = model.control(id);
        const ScreenModel* by = model.madeBy(id);
        if (!by || d.parent != kNoControl || d.look.kind == LookKind::Group) continue;
        Screens shownOn = 0;
        for (int k = 0; k < kScreenCount; ++k)
            if (model.ShownWith(id, model.screen(static_cast<Screen>(k)))) shownOn |= 1u << k;
        flags.push_back({d.objectName, window.Find(d.objectName), shownOn});
    }
    // The frame's parts that only some screens show, each made the first time one of them shows,
    // and record entry's name box (made the first time record entry shows).
    auto made = [&](const std::string& name, Screens shownOn) { flags.push_back({name, window.Find(name), shownOn}); };
    made("board", Of({Play, NewBest, LevelChooser}));
    made("timePanel", Of({Play, NewBest}));
    made("nameBox", Of({RecordEntry}));
    return flags;
}

bool On(Screen s, Screens set) { return set & (1u << static_cast<int>(s)); }

// What a screen asks beyond its visible controls; empty when all holds.
std::string Extras(const Controls& window, Screen s) {
    using enum Screen;
    const QWidget& w = window.window();
    std::string why;
    auto need = [&](bool ok, const char* what) {
        if (!ok) why += std::string(why.empty() ? "" : "; ") + what;
    };
    // Made with the pieces, as the board first shows.
    const bool msg0 = Shown(window.Find("newBestMessage")), msg1 = Shown(window.Find("congratulationsMessage"));
    need(msg0 == msg1, "the two new-best messages differ");
    // The messages stay set from a new best until the next game: on the play screen after
    // record entry, and during record entry itself.
    if (On(s, Of({NewBest, RecordEntry}))) need(msg0, "the new-best message is not set");
    if (!On(s, Of({Play, NewBest, RecordEntry}))) need(!msg0, "the new-best message is set");
    need(w.isEnabled() == (s != NewBest), s == NewBest ? "the window takes input" : "the window is disabled");
    need(window.Named<QTimer>("newBestTimer")->isActive() == (s == NewBest),
         s == NewBest ? "newBestTimer is off" : "newBestTimer runs");
    // The board is made as the first screen that shows it opens.
    const QWidget* board = window.Find("board");
    need(board ? board->isEnabledTo(&w) == (s != LevelChooser) : !On(s, Of({Play, NewBest, LevelChooser})),
         "the board's enabled flag");
    if (s != Play)
        need(!window.Named<QTimer>("turnTimer")->isActive() && !window.Named<QTimer>("clockTimer")->isActive(),
             "a game timer runs off the play screen");
    return why;
}

}  // namespace

const char* ScreenName(Screen s) {
    static const char* const names[kScreenCount] = {"title screen",  "play screen",     "new-best message",
                                                    "level chooser", "settings screen", "best-time screen",
                                                    "record entry"};
    return names[static_cast<int>(s)];
}

bool ScreenOf(const Controls& window, const WindowModel& model, Screen& screen, std::string& why) {
    const QWidget& w = window.window();
    // Every control of the model shows exactly where the model shows it.
    for (ControlId id = 0; id < model.controlCount(); ++id) {
        const ControlData& d = model.control(id);
        if (d.look.kind == LookKind::Group) continue;
        // Seen in the window, not only unhidden itself: the board's parts show with the board.
        const QWidget* shown = window.Find(d.objectName);
        if ((shown && shown->isVisibleTo(&w)) != model.Showing(id)) {
            why = d.objectName +
                  (model.Showing(id) ? " is hidden, which the model shows" : " shows, which the model hides");
            return false;
        }
    }
    const std::vector<Flag> flags = ScreenFlags(window, model);
    // The new-best message shows the play screen's controls; the window's state tells them apart.
    for (int k = 0; k < kScreenCount; ++k) {
        const auto s = static_cast<Screen>(k);
        bool all = true;
        for (const Flag& flag : flags) all = all && Shown(flag.widget) == On(s, flag.shownOn);
        if (!all) continue;
        if (s == Screen::Play && !w.isEnabled()) continue;
        if (s == Screen::NewBest && w.isEnabled()) continue;
        const std::string extras = Extras(window, s);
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
    if (!w.isEnabled()) why += " (window disabled)";
    return false;
}

}  // namespace hv::soak
