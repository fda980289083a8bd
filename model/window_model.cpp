#include "model/window_model.h"

#include "gfx/core/drawing.h"
#include "play/play_controller.h"
#include "records/best_store.h"

#include <algorithm>

namespace hv {

std::string SpokenScreenName(Screen screen) {
    switch (screen) {
        case Screen::Title: return "Title";
        case Screen::Play: return "Game";
        case Screen::NewBest: return "New best time";
        case Screen::LevelChooser: return "Game level";
        case Screen::Settings: return "Settings";
        case Screen::BestTime: return "Best times";
        case Screen::RecordEntry: return "New best time, enter your name";
    }
    return {};
}

// Its name, then (as a focus event) where the focus stands. The new best is told with the end of
// the game.
std::string SpokenScreenChange(Screen screen) {
    switch (screen) {
        case Screen::NewBest: return {};
        case Screen::RecordEntry: return "New best time, enter your name";
        default: return SpokenScreenName(screen) + " screen";
    }
}

WindowModel::WindowModel(Host& host) : host_(host), caption_(*this) {}

const BestRecords& WindowModel::records() const { return host_.records(); }

void WindowModel::SetScreen(Screen screen, ScreenModel& model) { screens_[static_cast<std::size_t>(screen)] = &model; }

ScreenModel& WindowModel::screen(Screen screen) const { return *screens_[static_cast<std::size_t>(screen)]; }

bool WindowModel::IsBuilt(const ScreenModel& model) const {
    return std::find(built_.begin(), built_.end(), &model) != built_.end();
}

ControlId WindowModel::AddControl(ControlData data, ControlOwner& owner) {
    const auto id = static_cast<ControlId>(controls_.size());
    controls_.push_back({std::move(data), &owner, building_, nullptr, true});
    changed_.push_back(id);
    return id;
}

void WindowModel::AlsoShowWith(ControlId id, const ScreenModel& screen) {
    controls_[static_cast<std::size_t>(id)].alsoScreen = &screen;
}

bool WindowModel::ShownWith(ControlId id, const ScreenModel& screen) const {
    const Entry& e = controls_[static_cast<std::size_t>(id)];
    return e.screen == &screen || e.alsoScreen == &screen;
}

ControlId WindowModel::AddFrameControl(ControlData data, ControlOwner& owner) {
    const ScreenModel* building = building_;
    building_ = nullptr;
    const ControlId id = AddControl(std::move(data), owner);
    building_ = building;
    return id;
}

ControlData& WindowModel::ChangeControl(ControlId id) {
    Entry& e = controls_[static_cast<std::size_t>(id)];
    if (!e.changed) {
        e.changed = true;
        changed_.push_back(id);
    }
    return e.data;
}

void WindowModel::SetMeasuredSize(ControlId id, int width, int height) {
    Rect& place = controls_[static_cast<std::size_t>(id)].data.place;
    place.w = width;
    place.h = height;
}

ControlId WindowModel::Find(const std::string& objectName) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].data.objectName == objectName) return static_cast<ControlId>(i);
    return kNoControl;
}

Rect WindowModel::LayerOrigin(Layer layer) {
    if (layer == Layer::Wall) return kWall;
    if (layer == Layer::Board) return kBoard;
    return {0, 0, kWindowWidth, kWindowHeight};
}

Rect WindowModel::PlaceInWindow(ControlId id) const {
    const ControlData& d = control(id);
    const Rect origin = d.parent != kNoControl ? PlaceInWindow(d.parent) : LayerOrigin(d.layer);
    return {origin.x + d.place.x, origin.y + d.place.y, d.place.w, d.place.h};
}

bool WindowModel::Showing(ControlId id) const {
    ControlId top = id;
    for (ControlId at = id; at != kNoControl; at = control(at).parent) {
        if (!control(at).shown) return false;
        top = at;
    }
    return control(top).layer != Layer::Board || screen(current_).ShowsBoard();
}

void WindowModel::ShowControlsOf(const ScreenModel& screen) {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const Entry& e = controls_[i];
        // A control inside another shows with it.
        if (!e.screen || e.data.parent != kNoControl) continue;
        const bool shown = ShownWith(static_cast<ControlId>(i), screen);
        if (e.data.shown != shown) ChangeControl(static_cast<ControlId>(i)).shown = shown;
    }
}

void WindowModel::GoTo(Screen screen) {
    if (entering_ == screen) return;
    ScreenModel& leaving = this->screen(current_);
    ScreenModel& entering = this->screen(screen);
    const bool another = &leaving != &entering;
    if (another) leaving.Leave();
    // The new painting lies over the looks on the wall; a look of a control stays as it is, and
    // shows again with its screen, as the screens always kept it.
    TakeBackLit([](const ShownLit&) { return false; }, true);
    lit_ = kNoControl;
    current_ = screen;
    const std::optional<Screen> outer = entering_;
    entering_ = screen;
    if (!IsBuilt(entering)) {
        // A screen's controls are made the first time it opens, not with the window.
        building_ = &entering;
        entering.Build();
        building_ = nullptr;
        built_.push_back(&entering);
        entering.ShowSettings(records());
    }
    ShowControlsOf(entering);
    host_.ScreenShown(screen);
    entering.Paint();
    if (another) entering.Enter();
    entering_ = outer;
    TellScreen();
}

void WindowModel::TellScreen() {
    const std::string name = "Halvora, " + SpokenScreenName(current_);
    if (spokenName_ == name) return;
    spokenName_ = name;
    Tell({Telling::Kind::SayScreenChange, SpokenScreenChange(current_)});
    // The focus a screen reader hears is where the first arrow key would show it, once the
    // handler that changed the screen is done (it may deal a new board first).
    Tell({Telling::Kind::FocusOnceDone, {}});
}

ControlId WindowModel::FocusToTell() const {
    const ScreenModel& s = screen(current_);
    if (!s.TakesKeys() || current_ == Screen::NewBest) return kNoControl;
    const int at = current_ == keyScreen_ ? keyFocus_ : s.FocusAtFirstArrow(s.FirstFocus());
    return s.FocusedControl(at);
}

void WindowModel::PaintScreen() {
    const WallContent content = screen(current_).wallContent();
    // Asked again for the painting the wall shows, only the lit looks on it go back.
    if (wall_.ShowsPainting(sheets(), records().settings.colour, content))
        return TakeBackLit([](const ShownLit& l) { return l.where == LitLook::OnWall; }, false);
    wall_.Paint(sheets(), records().settings.colour, content);
    TakeBackLit([](const ShownLit&) { return false; }, true);
}

template <class Pick>
void WindowModel::TakeBackLit(Pick takesBack, bool wallPainted) {
    std::vector<ShownLit> goBack;
    std::erase_if(litLooks_, [&](const ShownLit& look) {
        if (wallPainted && look.where == LitLook::OnWall) return true;
        if (!takesBack(look)) return false;
        goBack.push_back(look);
        return true;
    });
    if (std::none_of(litLooks_.begin(), litLooks_.end(), [this](const ShownLit& l) { return l.control == lit_; }))
        lit_ = kNoControl;
    for (const ShownLit& look : goBack)
        controls_[static_cast<std::size_t>(look.control)].owner->ShowLit(look.control, false);
}

void WindowModel::Light(ControlId id, LitLook where, LitGroup group) {
    if (LitShown(id)) return;
    if (group != LitGroup::Alone)
        TakeBackLit([this, id, group](
                        const ShownLit& l) { return l.group == group && l.control != id && control(l.control).shown; },
                    false);
    controls_[static_cast<std::size_t>(id)].owner->ShowLit(id, true);
    lit_ = id;
    litWhere_ = where;
    litDrawnAt_ = wall_.drawings();
    if (std::none_of(litLooks_.begin(), litLooks_.end(), [id](const ShownLit& l) { return l.control == id; }))
        litLooks_.push_back({id, where, group});
}

ControlId WindowModel::LitIn(LitGroup group) const {
    for (const ShownLit& l : litLooks_)
        if (l.group == group) return l.control;
    return kNoControl;
}

void WindowModel::Unlight() {
    TakeBackLit([this](const ShownLit& l) { return control(l.control).shown; }, false);
}

void WindowModel::Unlight(ControlId id) {
    TakeBackLit([id](const ShownLit& l) { return l.control == id; }, false);
}

void WindowModel::UnlightFrame() {
    TakeBackLit([this](const ShownLit& l) { return madeBy(l.control) == nullptr; }, false);
}

void WindowModel::ForgetLit(ControlId id) {
    std::erase_if(litLooks_, [id](const ShownLit& l) { return l.control == id; });
    if (lit_ == id) lit_ = kNoControl;
}

void WindowModel::RepaintScreenPart(const Rect& part) {
    Surface painted(part.w, part.h);
    PaintScreenPart(painted, part.x, part.y, sheets(), records().settings.colour, screen(current_).wallContent());
    Blt(wall_.surfaceWithin(part), part.x, part.y, part.w, part.h, painted, 0, 0, Rop::Copy);
}

ControlId WindowModel::HitTest(int x, int y) const {
    for (auto i = controls_.size(); i-- > 0;) {
        const auto id = static_cast<ControlId>(i);
        const ControlData& d = controls_[i].data;
        if (d.passesPointer || !Showing(id)) continue;
        if (Contains(PlaceInWindow(id), x, y)) return id;
    }
    return kNoControl;
}

namespace {
WindowModel::PointerTarget TargetAt(ControlId hit, int x, int y) {
    using Kind = WindowModel::PointerTarget::Kind;
    if (hit != kNoControl) return {Kind::Control, hit};
    return {Contains(kWall, x, y) ? Kind::Wall : Kind::Window};
}
}  // namespace

// Where the target's own pixels start, in the window's.
Rect WindowModel::TargetOrigin(PointerTarget target) const {
    if (target.kind == PointerTarget::Kind::Wall) return kWall;
    if (target.kind == PointerTarget::Kind::Window) return {0, 0, 0, 0};
    return PlaceInWindow(target.control);
}

void WindowModel::PointerMove(int x, int y, PointerButtons held) {
    const PointerTarget target = captured_ ? *captured_ : TargetAt(HitTest(x, y), x, y);
    const Rect local = TargetOrigin(target);
    PointerMoveOn(target, x - local.x, y - local.y, held);
}

void WindowModel::PointerPress(int x, int y, PointerButton button) {
    const PointerTarget target = captured_ ? *captured_ : TargetAt(HitTest(x, y), x, y);
    captured_ = target;
    held_ |= ButtonBit(button);
    const Rect local = TargetOrigin(target);
    PointerPressOn(target, button, x - local.x, y - local.y);
}

void WindowModel::PointerRelease(int x, int y, PointerButton button) {
    const PointerTarget target = captured_ ? *captured_ : TargetAt(HitTest(x, y), x, y);
    held_ &= ~ButtonBit(button);
    if (held_ == 0) captured_.reset();
    const Rect local = TargetOrigin(target);
    PointerReleaseOn(target, button, x - local.x, y - local.y);
}

void WindowModel::PointerMoveOn(PointerTarget target, int x, int y, PointerButtons held) {
    if (!TakesInput()) return;
    switch (target.kind) {
        case PointerTarget::Kind::Control:
            controls_[static_cast<std::size_t>(target.control)].owner->PointerMove(target.control, x, y, held);
            break;
        case PointerTarget::Kind::Wall: PointerOnWall(); break;
        case PointerTarget::Kind::Window: UnlightFrame(); break;
    }
}

void WindowModel::PointerPressOn(PointerTarget target, PointerButton button, int x, int y) {
    // A press the window did not take makes no click with a later release.
    if (button == PointerButton::Left) leftDownOn_ = kNoControl;
    if (target.kind != PointerTarget::Kind::Control || !TakesInput()) return;
    if (button == PointerButton::Left) leftDownOn_ = target.control;
    controls_[static_cast<std::size_t>(target.control)].owner->PointerPress(target.control, button, x, y);
}

void WindowModel::PointerReleaseOn(PointerTarget target, PointerButton button, int x, int y) {
    if (!TakesInput() && button == PointerButton::Left) leftDownOn_ = kNoControl;
    if (target.kind != PointerTarget::Kind::Control || !TakesInput()) return;
    const ControlId id = target.control;
    const Rect& place = control(id).place;
    const bool click =
        button == PointerButton::Left && leftDownOn_ == id && x >= 0 && y >= 0 && x < place.w && y < place.h;
    if (button == PointerButton::Left) leftDownOn_ = kNoControl;
    ControlOwner& owner = *controls_[static_cast<std::size_t>(id)].owner;
    owner.PointerRelease(id, button, x, y);
    if (click) owner.Click(id);
}

void WindowModel::AccessiblePress(ControlId id) {
    if (!TakesInput()) return;  // as a disabled window's controls take no press from a screen reader
    controls_[static_cast<std::size_t>(id)].owner->AccessiblePress(id);
}

void WindowModel::Tick(GameTimer timer, int ticks) {
    PlayController& play = host_.play();
    for (int missed = 1; missed < ticks; ++missed) play.Tick(timer);
    const bool recordEntryDue = play.Tick(timer).announcementOver;
    host_.ShowGame();
    if (recordEntryDue) GoTo(Screen::RecordEntry);
}

void WindowModel::TypeText(const std::string& text) { screen(current_).TextTyped(text); }

void WindowModel::PointerOnWall() {
    Unlight();
    screen(current_).PointerOnWall();
}

void WindowModel::ShowKeyFocus(bool sayAgain) {
    PointerOnWall();
    ScreenModel& s = screen(keyScreen_);
    s.ShowFocus(keyFocus_);
    Tell({sayAgain ? Telling::Kind::FocusSayAgain : Telling::Kind::Focus, {}, s.FocusedControl(keyFocus_)});
}

void WindowModel::EndKeys() {
    keysInUse_ = false;
    for (ScreenModel* s : built_) s->EndFocus();
    // Back to the screen's normal looks, as when the pointer reaches the bare wall.
    PointerOnWall();
}

// Keys do what a click on the same control would do, through the same handlers; the focus is
// shown by the control's own hover look, or on the board by a ring.
bool WindowModel::KeyPress(Key key, KeyMods mods) {
    if (!TakesInput()) return false;
    // Chords are the desktop's: Ctrl+Q ends the program as Exit does, and no other key held with
    // Ctrl, Alt or Super is the game's, so that Ctrl+N never deals afresh.
    if (mods.Chord()) {
        if (key != Key::Q || mods.alt || mods.super) return false;
        Request({PlatformRequest::Kind::End});
        return true;
    }
    if (key == Key::F1) {
        Request({PlatformRequest::Kind::OpenHelp});
        return true;
    }
    ScreenModel& s = screen(current_);
    if (!s.TakesKeys()) return false;
    if (!IsArrow(key) && !IsPress(key)) {
        if (!s.HasKey(key)) return false;
        if (keysInUse_) EndKeys();
        s.PressKey(key);
        return true;
    }

    // A new screen starts its focus on the control a player most likely wants.
    if (current_ != keyScreen_ || !keysInUse_) {
        if (current_ != keyScreen_) {
            keyScreen_ = current_;
            keyFocus_ = s.FirstFocus();
        }
        if (IsArrow(key)) {
            // The first arrow shows where the focus is; the next ones move it.
            keyFocus_ = s.FocusAtFirstArrow(keyFocus_);
            keysInUse_ = true;
            // A screen reader already heard where the focus stands: it is told again, not silence.
            ShowKeyFocus(true);
            return true;
        }
    }
    if (IsArrow(key)) {
        const int from = keyFocus_;
        keyFocus_ = s.MoveFocus(keyFocus_, key);
        ShowKeyFocus(false);
        if (keyFocus_ == from) Say("edge");
        return true;
    }
    // Space or Return: the click of the focused control.
    const Screen pressedOn = current_;
    s.PressFocus(keyFocus_);
    if (keysInUse_ && current_ == pressedOn && s.ShowsFocusAfterPress()) {
        ShowKeyFocus(false);
        // A chosen colour or level is said; the focus itself did not move.
        Tell({Telling::Kind::SayIfChosen, {}, s.FocusedControl(keyFocus_)});
    }
    return true;
}

void WindowModel::PaintWall() {
    wall_.PaintTiles(sheets(), records().settings.colour);
    TakeBackLit([](const ShownLit&) { return false; }, true);
}

void WindowModel::ShowSettings() {
    for (ScreenModel* s : built_) s->ShowSettings(records());
}

std::vector<ControlId> WindowModel::TakeChangedControls() {
    for (ControlId id : changed_) controls_[static_cast<std::size_t>(id)].changed = false;
    std::vector<ControlId> changed = std::move(changed_);
    changed_.clear();
    return changed;
}

WindowModel::Output WindowModel::TakeOutput() {
    output_.changedControls = TakeChangedControls();
    output_.wall = wall_.TakeChanged();
    Output out = std::move(output_);
    output_ = {};
    return out;
}

}  // namespace hv
