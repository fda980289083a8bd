/*
 * Builds the bar's controls once, in the constructor, and from then on turns pointer and screen
 * reader events on them into colour changes and requests to the platform. Moving over a button
 * asks the window to light it, and ShowLit gives it the colour. A press greys a button; a release
 * restores it and then sends its request. Whether a button is pressed is kept nowhere but in its
 * back colour.
 */
#include "model/caption_model.h"

#include "model/window_model.h"

namespace hv {

namespace {
// kPressedBack must differ from the other two, as ShowLit tells a pressed button by this colour
// alone.
constexpr Colour kNormalBack = 0xFFFFFF, kHoverBack = 0x0000FF, kPressedBack = 0x808080;
constexpr Colour kTitleFore = 0xC0FFFF, kTitleBack = 0x000000;

struct ButtonEntry {
    int left;
    const char* text;
    bool fixedPitch;
    const char* tip;
    // Becomes the control's objectName; the name a screen reader hears is accessibleName.
    const char* name;
    const char* accessibleName;
    const char* description;
};
// By CaptionModel::Button.
const ButtonEntry kButtonEntries[4] = {
    {kAboutButtonX, " !", false, " バージョン情報 ", "aboutButton", "Version information",
     "Show the version information"},
    {kHelpButtonX, "?", false, " ヘルプ ", "helpButton", "Help", "Show the help"},
    {kCloseButtonX, "×", true, " 閉じる ", "closeButton", "Close", "Quit the game"},
    {kMinimiseButtonX, "_", true, " 最小化 ", "minimiseButton", "Minimise", "Minimise the window"}};

// The pointer passes through: the border is made after the title and would otherwise take events
// meant for the controls behind it.
ControlData Rectangle(const char* name, Rect place) {
    ControlData d;
    d.objectName = name;
    d.place = place;
    d.look.kind = LookKind::Rectangle;
    d.role = Role::Client;
    d.shown = true;
    d.passesPointer = true;
    return d;
}
}  // namespace

// No role or name is set, so a screen reader finds static text and says the text itself.
ControlData CaptionModel::TitleData() {
    ControlData d;
    d.objectName = "captionTitle";
    d.place = kCaptionTitle;
    d.look.text = "Halvora";
    d.look.fore = kTitleFore;
    // The bar's own black behind the title, so that a picture of it can be opaque.
    d.look.back = kTitleBack;
    d.look.centred = true;
    d.shown = true;
    return d;
}

ControlData CaptionModel::ButtonData(Button button, ButtonLook look) {
    const ButtonEntry& b = kButtonEntries[button];
    ControlData d;
    d.objectName = b.name;
    d.place = {b.left, kCaptionButtonY, kCaptionButtonSize, kCaptionButtonSize};
    d.look.text = b.text;
    d.look.font.fixedPitch = b.fixedPitch;
    // Must agree with the colours that Press, Release and ShowLit set, since the window's own
    // buttons are made from the Normal look only and recoloured there.
    d.look.fore = look == ButtonLook::Pressed ? 0xFFFFFF : 0x000000;
    d.look.back = look == ButtonLook::Normal ? kNormalBack : look == ButtonLook::Lit ? kHoverBack : kPressedBack;
    d.look.border = true;
    d.look.centred = true;
    d.tooltip = b.tip;
    d.role = Role::Button;
    d.name = b.accessibleName;
    d.description = b.description;
    d.shown = true;
    return d;
}

CaptionModel::CaptionModel(WindowModel& window) : window_(window) {
    // Back to front, so that each control lies in front of the one made before it.
    ControlData background = Rectangle("captionBackground", kCaptionBar);
    background.look.fill = 0x000000;
    window_.AddControl(background, *this);
    title_ = window_.AddControl(TitleData(), *this);
    ControlData border = Rectangle("windowBorder", kWindowBorder);
    border.look.borderWidth = 2;
    window_.AddControl(border, *this);
    ControlData icon;
    icon.objectName = "captionIcon";
    icon.place = kCaptionIcon;
    icon.look.kind = LookKind::Icon;
    icon.role = Role::Client;
    icon.shown = true;
    icon_ = window_.AddControl(icon, *this);
    // In the order they are made, which is their order front to back.
    for (Button b : {kMinimise, kHelp, kClose, kAbout})
        buttons_[b] = window_.AddControl(ButtonData(b, ButtonLook::Normal), *this);
}

// The result is a Button value and an index into buttons_ alike; -1 for the title, the icon and
// kNoControl.
int CaptionModel::ButtonOf(ControlId control) const {
    for (int b = 0; b < 4; ++b)
        if (buttons_[b] == control) return b;
    return -1;
}

// Compares first, because ChangeControl reports the control as changed and has it repainted even
// if the colour is the same.
void CaptionModel::SetBack(int button, Colour back) {
    if (window_.control(buttons_[button]).look.back != back) window_.ChangeControl(buttons_[button]).look.back = back;
}

void CaptionModel::SetFore(int button, Colour fore) {
    if (window_.control(buttons_[button]).look.fore != fore) window_.ChangeControl(buttons_[button]).look.fore = fore;
}

void CaptionModel::PointerMove(ControlId control, int, int, PointerButtons) {
    if (control == title_) window_.UnlightFrame();  // no button is under the pointer
    // Caption is a group apart from the screen's own lit controls, so ActsOn finds a caption
    // button there and not an entry of the screen.
    if (ButtonOf(control) >= 0) window_.Light(control, WindowModel::LitLook::OfControl, WindowModel::LitGroup::Caption);
}

// With Help lit, an event that comes from Close gives kHelp. The callers don't test for -1: they
// have checked `control` already, and PointerMove lights nothing but buttons in this group.
int CaptionModel::ActsOn(ControlId control) const {
    const ControlId lit = window_.LitIn(WindowModel::LitGroup::Caption);
    return ButtonOf(lit != kNoControl ? lit : control);
}

void CaptionModel::PointerPress(ControlId control, PointerButton button, int x, int y) {
    if (control == title_) {
        // Dragging is left to the platform, which gets the point of the press. Only the title
        // looks at which pointer button it was.
        if (button == PointerButton::Left) window_.Request({PlatformRequest::Kind::StartDrag, title_, x, y});
        return;
    }
    if (ButtonOf(control) >= 0) Press(ActsOn(control));
}

void CaptionModel::PointerRelease(ControlId control, PointerButton, int, int) {
    if (ButtonOf(control) >= 0) Release(ActsOn(control));
}

// The buttons act on release; a screen reader's press does what a release would.
void CaptionModel::AccessiblePress(ControlId control) {
    // Goes round ActsOn: the button named is the one that acts, whatever the pointer has lit.
    if (const int b = ButtonOf(control); b >= 0) Release(b);
}

void CaptionModel::ShowLit(ControlId control, bool lit) {
    const int b = ButtonOf(control);
    // A pressed button stays grey while the pointer moves over it.
    if (b >= 0 && window_.control(control).look.back != kPressedBack) SetBack(b, lit ? kHoverBack : kNormalBack);
}

void CaptionModel::Press(int button) {
    SetBack(button, kPressedBack);
    SetFore(button, 0xFFFFFF);
}

// Needs no press before it, which AccessiblePress relies on. The look is restored before the
// request goes out.
void CaptionModel::Release(int button) {
    SetBack(button, kNormalBack);
    SetFore(button, 0x000000);
    // Normal again under the pointer until it moves on: the next move lights it afresh.
    window_.ForgetLit(buttons_[button]);
    using Kind = PlatformRequest::Kind;
    switch (button) {
        case kAbout: window_.Request({Kind::OpenAbout}); break;
        case kHelp: window_.Request({Kind::OpenHelp}); break;
        case kClose: window_.Request({Kind::End}); break;
        case kMinimise: window_.Request({Kind::Minimise}); break;
    }
}

}  // namespace hv
