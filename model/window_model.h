#pragma once
// The window as a model in plain C++: the frame (its caption bar), the screens and which one is
// current, every control as data, what lies under the pointer and where the keyboard's focus
// stands. In: pointer moves, presses and releases, named keys. Out: the wall's picture and
// where it changed, the controls that changed, what a screen reader is told, and requests to the
// platform. A front end only shows what it is handed and passes input on.

#include "game/game_outcome.h"
#include "gfx/core/sheets.h"
#include "model/caption_model.h"
#include "model/control.h"
#include "model/input.h"
#include "model/requests.h"
#include "model/screen_model.h"
#include "model/wall_picture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hv {

struct BestRecords;
class PlayController;

// What a screen reader is told as the window goes to `screen`, and what it hears the window
// called after the program's name.
std::string SpokenScreenName(Screen screen);
std::string SpokenScreenChange(Screen screen);

// What the window model tells a screen reader, in the order it happened.
struct Telling {
    enum class Kind {
        Say,              // `words`, now
        SayScreenChange,  // `words`, where the window is on screen (nothing listens before)
        Focus,            // the focus stands on `control` (kNoControl: on none)
        FocusSayAgain,    // the same; a reader that heard it stand there already hears its name again
        SayIfChosen,      // `control`, where the focus stands, is a choice now chosen: "<name> chosen"
        FocusOnceDone,    // once the handler running now is done, where the focus stands (FocusToTell)
    };
    Kind kind;
    std::string words;
    ControlId control = kNoControl;
    bool operator==(const Telling&) const = default;
};

class WindowModel {
public:
    // What the model asks of the program it runs in, at once.
    class Host {
    public:
        virtual const Sheets& sheets() const = 0;
        virtual const BestRecords& records() const = 0;
        // The stored colour and level to the board and to every screen, then a fresh game;
        // saves the records.
        virtual void ApplySettings() = 0;
        // GoTo made `screen` current, built it and showed its controls; it paints next. The front
        // end shows what else of the frame that screen shows.
        virtual void ScreenShown(Screen screen) = 0;
        // The game and the records, which the screens change through the controller.
        virtual PlayController& play() = 0;
        // A fresh game of `level` (from 1) behind the current screen, against the best on disk.
        virtual void NewGame(int level) = 0;
        // Shows what the game changed; run after every call of the controller.
        virtual void ShowGame() = 0;
        virtual void SaveRecords() = 0;

    protected:
        ~Host() = default;
    };

    explicit WindowModel(Host& host);
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    // The object of each screen, set once for each before the first GoTo; Play and NewBest share
    // one (the announcement of a new best is shown over the play screen).
    void SetScreen(Screen screen, ScreenModel& model);
    ScreenModel& screen(Screen screen) const;

    Screen current() const { return current_; }
    // Makes `screen` current: leaves the current one (when another), builds `screen` the first
    // time, shows its controls and hides every other screen's, paints it, enters it (when
    // another), and tells a screen reader. Asked again for the screen it is entering (from one of
    // those steps), it does nothing.
    void GoTo(Screen screen);
    // The wall behind the current screen, as its content asks; where the wall shows that painting
    // already, only the lit looks on it go back.
    void PaintScreen();
    // The wall's tiles alone, in the stored colour.
    void PaintWall();

    // Hover as one state: the control the pointer lit, and the lit looks still shown. A look
    // lies on the wall (drawn over the screen's painting, which a new painting takes back) or in
    // the control itself (kept as the window leaves the screen, and shown with it again). A look
    // goes back as another control of its group lights; a look alone, and looks of other groups,
    // stay lit, as the screens always showed them, until the bare wall.
    enum class LitLook { OnWall, OfControl };
    enum class LitGroup { Alone, Caption, Screen };
    // Lights `id`: its owner shows its lit look (ControlOwner::ShowLit), unless it is lit and that
    // look still shown; the lit look of its group goes back first.
    void Light(ControlId id, LitLook where, LitGroup group = LitGroup::Alone);
    // The control of `group` whose lit look is shown; kNoControl where none.
    ControlId LitIn(LitGroup group) const;
    // Whether `id` is lit and its look shown: a look on the wall not drawn over since.
    bool LitShown(ControlId id) const {
        return lit_ == id && (litWhere_ == LitLook::OfControl || litDrawnAt_ == wall_.drawings());
    }
    // The bare wall: every lit look shown goes back and none is lit; a look left lit on a screen
    // the window left goes back there.
    void Unlight();
    // The look of `id` goes back, if it shows lit.
    void Unlight(ControlId id);
    // The bare window, or the caption bar's title: the frame's lit looks go back.
    void UnlightFrame();
    // The owner of `id` put its normal look back itself (a caption button let go): it is not lit,
    // and the next move over it lights it again.
    void ForgetLit(ControlId id);
    // Puts the current screen's painting back within `part` of the wall.
    void RepaintScreenPart(const Rect& part);
    // The stored colour or level changed: every screen made so far shows them.
    void ShowSettings();
    bool IsBuilt(const ScreenModel& model) const;

    // The controls, in the order made, which is their order back to front. A control made while
    // a screen builds is that screen's, shown only with it; any other is the frame's.
    ControlId AddControl(ControlData data, ControlOwner& owner);
    // A control one screen made that another shows too, as the table two screens share.
    void AlsoShowWith(ControlId id, const ScreenModel& screen);
    // Whether a control shows with `screen`: that screen made it or shows it too.
    bool ShownWith(ControlId id, const ScreenModel& screen) const;
    // A control of the frame's, even when made as a screen builds: the board's parts, made with
    // the first screen that shows the board and shown with the board whatever screen that is.
    ControlId AddFrameControl(ControlData data, ControlOwner& owner);
    const ControlData& control(ControlId id) const { return controls_[static_cast<std::size_t>(id)].data; }
    // For changing a control; the front end is told it changed.
    ControlData& ChangeControl(ControlId id);
    int controlCount() const { return static_cast<int>(controls_.size()); }
    // The size a front end laid out a text in that takes the size of its text (look.autoSize):
    // the pointer finds it there. The front end shows it so already: no change to show.
    void SetMeasuredSize(ControlId id, int width, int height);
    // The control of that object name, kNoControl where none.
    ControlId Find(const std::string& objectName) const;
    // The screen that made a control, which shows it only with itself; null for the frame's.
    const ScreenModel* madeBy(ControlId id) const { return controls_[static_cast<std::size_t>(id)].screen; }
    // The origin of a control's part of the frame, in the window's layout pixels.
    static Rect LayerOrigin(Layer layer);
    // Where a control lies, in the window's layout pixels.
    Rect PlaceInWindow(ControlId id) const;
    // Whether a control shows: it and every control it lies in.
    bool Showing(ControlId id) const;

    WallPicture& wall() { return wall_; }
    const WallPicture& wall() const { return wall_; }
    // The board's picture, which the board renderer draws: 0 x 0 until the board is first made, so
    // that a start on the title screen neither fills nor maps its memory.
    Surface& board() { return board_; }
    const Surface& board() const { return board_; }
    CaptionModel& caption() { return caption_; }
    const Sheets& sheets() const { return host_.sheets(); }
    const BestRecords& records() const;
    Host& host() { return host_; }

    // The control the pointer at (x, y) of the window's layout pixels is over: the one shown
    // there that takes the pointer, the last made first; kNoControl over the bare wall or window.
    ControlId HitTest(int x, int y) const;
    // The pointer at (x, y) in the window's layout pixels: the control shown there (the last
    // made first), the bare wall, or the bare window. A pressed control, or the wall or window
    // pressed, takes every move and the release until the last button is let go.
    void PointerMove(int x, int y, PointerButtons held);
    void PointerPress(int x, int y, PointerButton button);
    void PointerRelease(int x, int y, PointerButton button);
    // The same where the front end found what the pointer is over (a toolkit that routes and
    // grabs the pointer itself): at (x, y) in the target's own pixels.
    struct PointerTarget {
        enum class Kind { Control, Wall, Window };
        Kind kind;
        ControlId control = kNoControl;
    };
    void PointerMoveOn(PointerTarget target, int x, int y, PointerButtons held);
    void PointerPressOn(PointerTarget target, PointerButton button, int x, int y);
    void PointerReleaseOn(PointerTarget target, PointerButton button, int x, int y);
    // While a new best is announced the window takes neither the pointer, a key nor a screen
    // reader's press, as the desktop's window is disabled then; the other inputs are ignored
    // meanwhile.
    bool TakesInput() const { return current_ != Screen::NewBest; }
    // A screen reader pressed the control.
    void AccessiblePress(ControlId id);
    // Text typed, UTF-8: the current screen takes it.
    void TypeText(const std::string& text);
    // `ticks` ticks of one of the game's timers at once (a clock's tick that came late brings the
    // seconds it missed); the end of the new best's announcement opens record entry.
    void Tick(GameTimer timer, int ticks);
    // The pointer reached the bare wall: the caption buttons and the screen take their normal looks.
    void PointerOnWall();

    // Keyboard play: the arrows move a focus over what a player can click on the current screen,
    // Space and Return press it, F1 opens the help page, Ctrl+Q ends the program; the focus is
    // shown from the first arrow key until EndKeys. Returns whether the key meant something.
    bool KeyPress(Key key, KeyMods mods);
    // The next real pointer move after keys: the focus mark goes.
    void EndKeys();
    bool keysInUse() const { return keysInUse_; }
    // The focus of the screen last used with keys.
    Screen keyScreen() const { return keyScreen_; }
    int keyFocus() const { return keyFocus_; }
    // Where a screen reader is told the focus stands on the current screen: where the first
    // arrow key would show it.
    ControlId FocusToTell() const;
    // What a screen reader hears the window called: "Halvora, " and the screen it shows.
    const std::string& spokenName() const { return spokenName_; }

    // Outputs, taken by the front end after each input.
    void Request(PlatformRequest request) { output_.requests.push_back(request); }
    void Tell(Telling telling) { output_.tellings.push_back(std::move(telling)); }
    void Say(std::string words) { Tell({Telling::Kind::Say, std::move(words)}); }
    struct Output {
        std::vector<ControlId> changedControls;  // made or changed since the last output, in order
        std::optional<WallPicture::Changed> wall;
        std::vector<Telling> tellings;
        std::vector<PlatformRequest> requests;
    };
    Output TakeOutput();
    // The controls alone, for a front end that must show them before the rest.
    std::vector<ControlId> TakeChangedControls();

private:
    struct Entry {
        ControlData data;
        ControlOwner* owner;
        const ScreenModel* screen;      // the screen that made it; null: the frame's
        const ScreenModel* alsoScreen;  // another screen that shows it
        bool changed;
    };
    Rect TargetOrigin(PointerTarget target) const;
    void ShowControlsOf(const ScreenModel& screen);
    void ShowKeyFocus(bool sayAgain);
    void TellScreen();

    Host& host_;
    std::vector<Entry> controls_;
    std::vector<ControlId> changed_;
    WallPicture wall_;
    Surface board_;
    std::array<ScreenModel*, kScreenCount> screens_{};
    std::vector<ScreenModel*> built_;
    const ScreenModel* building_ = nullptr;
    Screen current_ = Screen::Title;
    // Takes back the lit looks `takesBack` picks, and forgets those a painting lay over.
    template <class Pick>
    void TakeBackLit(Pick takesBack, bool wallPainted);
    ControlId lit_ = kNoControl;
    LitLook litWhere_ = LitLook::OnWall;
    uint64_t litDrawnAt_ = 0;  // the wall's drawings once the lit look was drawn
    struct ShownLit {
        ControlId control;
        LitLook where;
        LitGroup group;
    };
    // Every lit look shown, the lit control's too, and those of controls left lit on a screen the
    // window left.
    std::vector<ShownLit> litLooks_;
    std::optional<Screen> entering_;
    std::string spokenName_;

    // The pointer: what was pressed takes the moves and the release; a click is a left press
    // and release on the same control, let go inside it.
    std::optional<PointerTarget> captured_;
    PointerButtons held_ = 0;
    ControlId leftDownOn_ = kNoControl;

    bool keysInUse_ = false;
    Screen keyScreen_ = Screen::Title;
    int keyFocus_ = 0;

    Output output_;
    CaptionModel caption_;  // last: it makes its controls in the model as it is made
};

}  // namespace hv
