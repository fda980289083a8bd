#include "model/about_model.h"

#include <algorithm>

namespace hv {

namespace {
constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kGrey = 0x808080;
constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kLightGrey = 0xE0E0E0;
constexpr Colour kRed = 0x0000FF;
// The standard system colours of a window and of its text.
constexpr Colour kWindowBack = 0xFFFFFF;
constexpr Colour kWindowText = 0x000000;

// A text at (left, top), sized to it.
ControlData Text(const char* name, int left, int top, std::string text, TextFont font, Colour fore) {
    ControlData d;
    d.objectName = name;
    d.place = {left, top, 0, 0};
    d.look.text = std::move(text);
    d.look.font = font;
    d.look.fore = fore;
    d.look.autoSize = true;
    d.shown = true;
    return d;
}

ControlData Frame(const char* name, Rect place, int borderWidth, Colour border) {
    ControlData d;
    d.objectName = name;
    d.place = place;
    d.look.kind = LookKind::Rectangle;
    d.look.borderWidth = borderWidth;
    d.look.borderColour = border;
    d.role = Role::Client;
    d.shown = true;
    d.passesPointer = true;  // a shape: the pointer over it is over the window's own area
    return d;
}

// The window's default font for the address lines: a plain sans face, 12 pixels high.
constexpr TextFont kAddressFont{.bold = false, .sansPixels = 12};
}  // namespace

AboutModel::AboutModel(BuildTexts texts) : homepage_(texts.homepage) {
    // Made back to front: a later control lies in front of the earlier ones.
    ControlData border = Frame("windowBorder", {0, 0, kWidth, kHeight}, 2, kWindowText);
    border.look.back = kWindowBack;
    Add(border);

    ControlData name = Text("nameLabel", 64, 32, "Halvora", {20.25, true}, kBlack);
    // Orca reads a dialog's texts of three words or more as it opens: the name takes the version
    // with it, in English, and the caption below is read as the word it is, not letter by letter.
    name.name = "Halvora, version " + texts.version;
    Add(name);

    ControlData picture;
    picture.objectName = "programPicture";
    picture.place = {24, 32, 32, 32};
    picture.look.kind = LookKind::Icon;
    picture.role = Role::Graphic;
    picture.shown = true;
    programPicture_ = Add(picture);

    Add(Text("versionLabel", 64, 64, "Ver." + texts.version, {9.75, false}, kBlack));

    ControlData panel = Frame("addressPanel", {16, 104, 249, 43}, 1, 0x008080);
    panel.look.back = 0xC0FFFF;
    Add(panel);

    Add(Text("contactLabel", 24, 112, "E-mail . . . " + texts.contact, kAddressFont, kBlack));
    homepageLink_ = Add(Text("homepageLink", 24, 128, "Homepage . . . " + texts.homepage, kAddressFont, kBlack));

    ControlData caption = Text("captionLabel", 0, 0, "バ ー ジ ョ ン 情 報", {9.75, true}, 0xC0FFC0);
    caption.place = {0, 0, kWidth, 15};
    caption.look.autoSize = false;
    caption.look.back = kBlack;
    caption.look.centred = true;
    caption.name = "バージョン情報";
    Add(caption);

    ControlData okButton = Frame("okButton", {224, 160, 41, 25}, 2, kWhite);
    okButton.look.rounded = true;
    okButton.look.fill = kLightGrey;
    okButton_ = Add(okButton);

    ControlData ok = Text("okLabel", 235, 166, "OK", {9.75, true}, kGrey);
    ok.tooltip = " 閉じる ";
    // The label is the button a player sees; a screen reader presses it as one.
    ok.role = Role::Button;
    ok.description = "Close this window";
    okLabel_ = Add(ok);

    Add(Text("copyrightLabel", 64, 80, texts.copyright, {9.75, false}, kBlack));
}

ControlId AboutModel::Add(ControlData data) {
    controls_.push_back(std::move(data));
    return static_cast<ControlId>(controls_.size() - 1);
}

ControlData& AboutModel::Change(ControlId id) {
    if (std::find(output_.changedControls.begin(), output_.changedControls.end(), id) == output_.changedControls.end())
        output_.changedControls.push_back(id);
    return controls_[static_cast<std::size_t>(id)];
}

void AboutModel::SetFore(ControlId id, Colour fore) {
    if (control(id).look.fore != fore) Change(id).look.fore = fore;
}

void AboutModel::SetOkOutline(Colour outline) {
    if (control(okButton_).look.borderColour != outline) Change(okButton_).look.borderColour = outline;
}

void AboutModel::SetOkFill(Colour fill) {
    if (control(okButton_).look.fill != fill) Change(okButton_).look.fill = fill;
}

ControlId AboutModel::Find(const std::string& objectName) const {
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i].objectName == objectName) return static_cast<ControlId>(i);
    return kNoControl;
}

void AboutModel::SetMeasuredSize(ControlId id, int width, int height) {
    Rect& place = controls_[static_cast<std::size_t>(id)].place;
    place.w = width;
    place.h = height;
}

void AboutModel::PointerMoveOn(ControlId over) {
    if (over == kNoControl) {
        // Off every text: the homepage line and OK show their normal colours. A pressed OK holds
        // the pointer, so OK is not pressed here and its fill is already the normal one.
        SetFore(homepageLink_, kBlack);
        SetFore(okLabel_, kGrey);
        SetOkOutline(kWhite);
    } else if (over == homepageLink_) {
        SetFore(homepageLink_, kRed);
    } else if (over == okLabel_) {
        // A pressed OK keeps its black outline while the pointer moves.
        if (control(okButton_).look.borderColour == kWhite) SetOkOutline(kSilver);
    }
}

void AboutModel::PointerPressOn(ControlId on, PointerButton button, int, int) {
    if (button == PointerButton::Left) leftDownOn_ = on;
    // OK looks pressed from the press of any button.
    if (on != okLabel_) return;
    SetFore(okLabel_, kBlack);
    SetOkOutline(kBlack);
    SetOkFill(kSilver);
}

void AboutModel::PointerReleaseOn(ControlId on, PointerButton button, int x, int y) {
    const Rect& place = on == kNoControl ? Rect{0, 0, 0, 0} : control(on).place;
    const bool click = button == PointerButton::Left && on != kNoControl && leftDownOn_ == on && x >= 0 && y >= 0 &&
                       x < place.w && y < place.h;
    if (button == PointerButton::Left) leftDownOn_ = kNoControl;
    // OK closes the window at the release of any button, wherever the pointer is then.
    if (on == okLabel_) output_.close = true;
    if (click && on == homepageLink_) output_.pagesToOpen.push_back(homepagePage());
}

ControlId AboutModel::HitTest(int x, int y) const {
    for (auto i = controls_.size(); i-- > 0;)
        if (!controls_[i].passesPointer && Contains(controls_[i].place, x, y)) return static_cast<ControlId>(i);
    return kNoControl;
}

void AboutModel::PointerMove(int x, int y) {
    const ControlId over = captured_ ? *captured_ : HitTest(x, y);
    PointerMoveOn(over);
}

void AboutModel::PointerPress(int x, int y, PointerButton button) {
    const ControlId on = captured_ ? *captured_ : HitTest(x, y);
    captured_ = on;
    held_ |= ButtonBit(button);
    const Rect origin = on == kNoControl ? Rect{0, 0, 0, 0} : control(on).place;
    PointerPressOn(on, button, x - origin.x, y - origin.y);
}

void AboutModel::PointerRelease(int x, int y, PointerButton button) {
    const ControlId on = captured_ ? *captured_ : HitTest(x, y);
    held_ &= ~ButtonBit(button);
    if (held_ == 0) captured_.reset();
    const Rect origin = on == kNoControl ? Rect{0, 0, 0, 0} : control(on).place;
    PointerReleaseOn(on, button, x - origin.x, y - origin.y);
}

void AboutModel::AccessiblePress(ControlId id) {
    if (id == okLabel_) output_.close = true;
    if (id == homepageLink_) output_.pagesToOpen.push_back(homepagePage());
}

bool AboutModel::KeyPress(Key key) {
    if (key != Key::Escape && !IsPress(key)) return false;
    output_.close = true;
    return true;
}

AboutModel::Output AboutModel::TakeOutput() {
    Output out = std::move(output_);
    output_ = {};
    return out;
}

}  // namespace hv
