// What the page calls in the module: the sheets handed over as the browser decoded them, the
// record files read and written by the records' own format code, the window model's input, and
// its output as the window's picture and a JSON line of what else it asks of the page.
// Plain C functions, so that the page reaches them without generated bindings.

#include "gfx/core/layout.h"
#include "gfx/core/sheets.h"
#include "model/name_rules.h"
#include "records/best_store.h"
#include "web/page_window.h"
#include "web/stored_records.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The sheets in the order the page hands them over.
enum SheetIndex { kPieces, kWallTiles, kWords, kOkWord, kTitleArt, kCaptionTexts, kIcon, kSheetCount };
constexpr const hv::SheetSize* kSheetSizes[kSheetCount] = {&hv::kCpicSize, &hv::kBpicSize,  &hv::kMsgPSize,
                                                           &hv::kOkPSize,  &hv::kTitleSize, &hv::kCaptionSheetSize,
                                                           &hv::kIconSize};

struct PageState {
    hv::Sheets sheets;
    hv::ProgramPicture icon;
    unsigned sheetsTaken = 0;  // a bit per sheet
    hv::BestRecords records = hv::ClearedBest();
    hv::StoredRecords stored;
    hv::BestRecords* reloadingInto = nullptr;  // while the page hands over the stored files for a reload
    std::unique_ptr<hv::PageWindow> window;
    std::vector<uint8_t> windowRgba;
    std::string fileBytes;                       // what hv_record_file last formatted
    std::string output;                          // what hv_take_output last wrote
    std::unique_ptr<hv::PageAboutWindow> about;  // while the version information is open
    std::vector<uint8_t> aboutRgba;
    std::string aboutOutput;
    std::u32string nameChars;  // the name box's text, in and out of hv_name_edited
    int nameCaret = 0;
};

PageState& State() {
    static PageState state;
    return state;
}

// A surface as the canvas takes RGBA bytes.
void RgbaOfSurface(const hv::Surface& surface, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(surface.width()) * surface.height() * 4);
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const hv::Pixel p = surface.pixel(x, y);
            uint8_t* out = rgba.data() + (static_cast<std::size_t>(y) * surface.width() + x) * 4;
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out[3] = 0xFF;
        }
}

// RGBA bytes as the browser's canvas gives them, into a surface and, where wanted, the alpha.
hv::Surface SurfaceOfRgba(const uint8_t* rgba, int width, int height, std::vector<uint8_t>* alpha) {
    hv::Surface s(width, height);
    if (alpha) alpha->resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        hv::Pixel* row = s.row(y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
            row[x] = 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            if (alpha) (*alpha)[static_cast<std::size_t>(y) * width + x] = p[3];
        }
    }
    return s;
}

hv::PointerButton ButtonOf(int button) {
    switch (button) {
        case 0: return hv::PointerButton::Left;
        case 1: return hv::PointerButton::Middle;
        case 2: return hv::PointerButton::Right;
        default: return hv::PointerButton::Other;
    }
}

// The buttons held, from the browser's bits (1 left, 2 right, 4 middle).
hv::PointerButtons HeldOf(int buttons) {
    hv::PointerButtons held = 0;
    if (buttons & 1) held |= hv::ButtonBit(hv::PointerButton::Left);
    if (buttons & 2) held |= hv::ButtonBit(hv::PointerButton::Right);
    if (buttons & 4) held |= hv::ButtonBit(hv::PointerButton::Middle);
    return held;
}

// A key by the browser's name of it (KeyboardEvent.key; "Enter" on the keypad is "NumpadEnter").
hv::Key KeyNamed(std::string_view name, bool shift) {
    using hv::Key;
    struct Named {
        std::string_view name;
        Key key;
    };
    static constexpr Named kKeys[] = {{"ArrowLeft", Key::Left},
                                      {"ArrowRight", Key::Right},
                                      {"ArrowUp", Key::Up},
                                      {"ArrowDown", Key::Down},
                                      {" ", Key::Space},
                                      {"Enter", Key::Return},
                                      {"NumpadEnter", Key::Enter},
                                      {"Escape", Key::Escape},
                                      {"F1", Key::F1},
                                      {"n", Key::N},
                                      {"N", Key::N},
                                      {"l", Key::L},
                                      {"L", Key::L},
                                      {"t", Key::T},
                                      {"T", Key::T},
                                      {"q", Key::Q},
                                      {"Q", Key::Q}};
    if (name == "Tab") return shift ? Key::Backtab : Key::Tab;
    for (const Named& k : kKeys)
        if (k.name == name) return k.key;
    return Key::Other;
}

// JSON text of a UTF-8 string.
void AppendJson(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

const char* RoleName(hv::Role role) {
    switch (role) {
        case hv::Role::Client: return "client";
        case hv::Role::Button: return "button";
        case hv::Role::StaticText: return "text";
        case hv::Role::StatusBar: return "status";
        case hv::Role::Graphic: return "graphic";
        case hv::Role::RadioButton: return "radio";
        case hv::Role::Grouping: return "group";
        case hv::Role::Alert: return "alert";
    }
    return "text";
}

const char* RequestName(hv::PlatformRequest::Kind kind) {
    using Kind = hv::PlatformRequest::Kind;
    switch (kind) {
        case Kind::OpenHelp: return "openHelp";
        case Kind::OpenAbout: return "openAbout";
        case Kind::Minimise: return "minimise";
        case Kind::End: return "end";
        case Kind::StartDrag: return "startDrag";
        case Kind::SaveRecords: return "saveRecords";
    }
    return "";
}

// A font's height in pixels as the desktop asks for it: the points at 96 dots an inch, rounded.
int TextPixels(const hv::TextFont& font) {
    return font.sansPixels > 0 ? font.sansPixels : static_cast<int>(std::lround(font.points * 96.0 / 72.0));
}

// A colour as the page's style writes it, "#rrggbb" (a Colour holds blue in its high byte).
std::string CssColour(hv::Colour colour) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string css = "#";
    for (const int shift : {0, 8, 16}) {
        const unsigned byte = (colour >> shift) & 0xFFu;
        css += kHex[byte >> 4];
        css += kHex[byte & 15];
    }
    return css;
}

// What a screen reader calls a control: its name, or a text control's text.
std::string SpokenName(const hv::ControlData& d) {
    return d.name.empty() && d.look.kind == hv::LookKind::Text ? d.look.text : d.name;
}

// A control as the page's accessible element and tooltip show it, in the window's layout pixels.
void AppendControlData(std::string& out, hv::ControlId id, const hv::ControlData& d, const hv::Rect& at, bool shown,
                       bool drawsText) {
    out += "{\"id\":" + std::to_string(id) + ",\"objectName\":";
    AppendJson(out, d.objectName);
    out += ",\"role\":\"";
    out += RoleName(d.role);
    out += "\",\"name\":";
    AppendJson(out, SpokenName(d));
    out += ",\"description\":";
    AppendJson(out, d.description);
    out += ",\"value\":";
    if (d.value)
        AppendJson(out, *d.value);
    else
        out += "null";
    out += ",\"tooltip\":";
    AppendJson(out, d.tooltip);
    out += ",\"text\":";
    AppendJson(out, d.look.kind == hv::LookKind::Text ? d.look.text : std::string());
    out += ",\"place\":[" + std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.w) + "," +
           std::to_string(at.h) + "]";
    out += ",\"group\":" + std::to_string(d.group);
    out += std::string(",\"shown\":") + (shown ? "true" : "false");
    out += std::string(",\"enabled\":") + (d.enabled ? "true" : "false");
    out += std::string(",\"choice\":") + (d.choice ? "true" : "false");
    out += std::string(",\"chosen\":") + (d.chosen ? "true" : "false");
    out += std::string(",\"unspoken\":") + (d.unspoken ? "true" : "false");
    // What the page needs to draw the text in a font, for a text the window's picture lacks.
    out += std::string(",\"layer\":\"") +
           (d.layer == hv::Layer::Wall || d.parent != hv::kNoControl ? "wall" : "window") + "\"";
    if (drawsText) {
        const hv::ControlLook& look = d.look;
        const auto flag = [&out](const char* name, bool on) {
            out += std::string(",\"") + name + "\":" + (on ? "true" : "false");
        };
        out += ",\"font\":{\"pixels\":" + std::to_string(TextPixels(look.font));
        flag("bold", look.font.bold);
        flag("fixed", look.font.fixedPitch);
        flag("sans", look.font.sansPixels > 0);
        out += ",\"fore\":\"" + CssColour(look.fore) + "\"";
        flag("centred", look.centred);
        flag("border", look.border);
        flag("autoSize", look.autoSize);
        out += "}";
    }
    out += "}";
}

// UTF-8 of characters; anything that is no character (a surrogate half, past U+10FFFF) is left out.
std::string Utf8Of(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            if (c >= 0xD800 && c < 0xE000) continue;
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Record entry's name box as the page's text field shows it: where it lies in the window's
// layout pixels, its font, what it holds and where the keys are, with the counts that say when
// the model last set the text or moved the keys; `ok` is OK's control.
void AppendNameBox(std::string& out, const hv::PageWindow& window) {
    const hv::RecordEntryModel& entry = window.recordEntry();
    const hv::NameBoxState& box = entry.nameBox();
    // The table is made when its first screen opens.
    const hv::Rect table =
        entry.tableBox() == hv::kNoControl ? hv::Rect{} : window.model().PlaceInWindow(entry.tableBox());
    out += std::string("{\"shown\":") + (box.shown ? "true" : "false");
    out += ",\"place\":[" + std::to_string(table.x + box.place.x) + "," + std::to_string(table.y + box.place.y) + "," +
           std::to_string(box.place.w) + "," + std::to_string(box.place.h) + "]";
    out += ",\"pixels\":" + std::to_string(TextPixels(hv::kNameBoxFont));
    out += ",\"characters\":" + std::to_string(hv::kNameCharacters);
    out += ",\"text\":";
    AppendJson(out, box.text);
    out += ",\"textSet\":" + std::to_string(box.textSet);
    out += std::string(",\"focus\":\"") + (box.focus == hv::NameBoxState::Focus::Ok ? "ok" : "box") + "\"";
    out += ",\"focusSet\":" + std::to_string(box.focusSet);
    out += ",\"ok\":" + std::to_string(entry.okButton());
    out += "}";
}

void AppendControl(std::string& out, const hv::PageWindow& window, hv::ControlId id) {
    const hv::WindowModel& model = window.model();
    AppendControlData(out, id, model.control(id), model.PlaceInWindow(id), model.Showing(id), window.PageDrawsText(id));
}

// The stored bestt.dat and bestn.dat bytes as the page hands them over (null where none); the
// buffers are freed when `use` is done with them.
template <typename Use>
void WithStoredFiles(char* bestT, int bestTSize, char* bestN, int bestNSize, Use use) {
    hv::StoredFiles files;
    if (bestT) files.bestT = std::string_view(bestT, static_cast<std::size_t>(bestTSize));
    if (bestN) files.bestN = std::string_view(bestN, static_cast<std::size_t>(bestNSize));
    use(files);
    delete[] bestT;
    delete[] bestN;
}

}  // namespace

// Asks the page for what its storage holds now, which it hands to hv_reload_records at once.
EM_JS(void, hv_page_reloads_records, (), { Module["reloadRecords"](); });

extern "C" {

// Room for the page to write a sheet's RGBA bytes into; hv_take_sheet frees it.
EMSCRIPTEN_KEEPALIVE uint8_t* hv_sheet_buffer(int bytes) { return new uint8_t[static_cast<std::size_t>(bytes)]; }

// Takes sheet `index` (see SheetIndex) from RGBA bytes; 0 when its size is not the sheet's.
EMSCRIPTEN_KEEPALIVE int hv_take_sheet(int index, uint8_t* rgba, int width, int height) {
    PageState& state = State();
    const bool fits =
        index >= 0 && index < kSheetCount && width == kSheetSizes[index]->width && height == kSheetSizes[index]->height;
    if (fits) {
        hv::Sheets& s = state.sheets;
        switch (index) {
            case kPieces: s.pieces = SurfaceOfRgba(rgba, width, height, nullptr); break;
            case kWallTiles: s.wallTiles = SurfaceOfRgba(rgba, width, height, nullptr); break;
            case kWords: s.words = SurfaceOfRgba(rgba, width, height, nullptr); break;
            case kOkWord: s.okWord = SurfaceOfRgba(rgba, width, height, nullptr); break;
            case kTitleArt: s.titleArt = SurfaceOfRgba(rgba, width, height, nullptr); break;
            case kCaptionTexts: s.captionTexts = SurfaceOfRgba(rgba, width, height, nullptr); break;
            case kIcon: state.icon.pixels = SurfaceOfRgba(rgba, width, height, &state.icon.alpha); break;
        }
        state.sheetsTaken |= 1u << index;
    }
    delete[] rgba;
    return fits ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int hv_window_width() { return hv::kWindowWidth; }
EMSCRIPTEN_KEEPALIVE int hv_window_height() { return hv::kWindowHeight; }

// Room for the page to write bytes into: a record file, which hv_read_records frees, or a key's
// name, which hv_free_bytes does.
EMSCRIPTEN_KEEPALIVE char* hv_bytes_buffer(int bytes) {
    return new char[static_cast<std::size_t>(bytes > 0 ? bytes : 1)];
}
EMSCRIPTEN_KEEPALIVE void hv_free_bytes(char* bytes) { delete[] bytes; }

// The records from the stored bestt.dat and bestn.dat bytes, each read over the defaults as the
// desktop reads its files: a missing file (null) leaves the defaults, a damaged one what it holds
// whole. Both buffers are freed. A running window takes them as they are.
EMSCRIPTEN_KEEPALIVE void hv_read_records(char* bestT, int bestTSize, char* bestN, int bestNSize) {
    PageState& state = State();
    WithStoredFiles(bestT, bestTSize, bestN, bestNSize,
                    [&](const hv::StoredFiles& files) { state.records = state.stored.Read(files); });
    if (state.window) state.window->TakeRecords(state.records);
}

// Before a save: the window's records merged with what storage holds now, as the desktop's copies
// merge theirs, so that a tab that has not yet taken another's better time never writes over it.
EMSCRIPTEN_KEEPALIVE void hv_merge_stored(char* bestT, int bestTSize, char* bestN, int bestNSize) {
    PageState& state = State();
    WithStoredFiles(bestT, bestTSize, bestN, bestNSize, [&](const hv::StoredFiles& files) {
        if (!state.window) return;
        const hv::BestRecords merged = state.stored.MergeForSave(state.window->records(), files);
        if (merged != state.window->records()) state.window->TakeMerged(merged);
    });
}

// What storage holds now, for the reload the window asked for (hv_page_reloads_records).
EMSCRIPTEN_KEEPALIVE void hv_reload_records(char* bestT, int bestTSize, char* bestN, int bestNSize) {
    PageState& state = State();
    WithStoredFiles(bestT, bestTSize, bestN, bestNSize, [&](const hv::StoredFiles& files) {
        if (state.reloadingInto) *state.reloadingInto = state.stored.Reload(*state.reloadingInto, files);
    });
}

// The records as file `which` (0 bestt.dat, 1 bestn.dat) holds them; hv_record_file_size gives
// its length. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* hv_record_file(int which) {
    PageState& state = State();
    const hv::BestRecords& records = state.window ? state.window->records() : state.records;
    state.fileBytes = which == 0 ? hv::FormatBestT(records) : hv::FormatBestN(records);
    return state.fileBytes.data();
}
EMSCRIPTEN_KEEPALIVE int hv_record_file_size() { return static_cast<int>(State().fileBytes.size()); }

// Opens the window on the title screen, once every sheet and the records are in; 0 before.
EMSCRIPTEN_KEEPALIVE int hv_open_window(uint32_t seedLow, uint32_t seedHigh) {
    PageState& state = State();
    if (state.sheetsTaken != (1u << kSheetCount) - 1) return 0;
    const uint64_t seed = (uint64_t{seedHigh} << 32) | seedLow;
    // The window reloads the records from storage where the desktop reloads its files.
    const auto reload = [](hv::BestRecords& records) {
        PageState& s = State();
        s.reloadingInto = &records;
        hv_page_reloads_records();
        s.reloadingInto = nullptr;
    };
    state.window = std::make_unique<hv::PageWindow>(state.sheets, state.icon, state.records, seed, reload);
    return 1;
}

// The pointer at (x, y) of the window's layout pixels: 0 a move, 1 a press, 2 a release;
// `button` as the browser numbers the one pressed or let go, `buttons` the bits of those held.
EMSCRIPTEN_KEEPALIVE void hv_pointer(int kind, int x, int y, int button, int buttons) {
    hv::WindowModel& model = State().window->model();
    if (kind == 0) {
        // A move the window does not take leaves the keys' focus shown too.
        if (model.keysInUse() && model.TakesInput()) model.EndKeys();
        model.PointerMove(x, y, HeldOf(buttons));
    } else if (kind == 1) {
        model.PointerPress(x, y, ButtonOf(button));
    } else {
        model.PointerRelease(x, y, ButtonOf(button));
    }
}

// A key pressed, by the browser's name of it; `mods` 1 Shift, 2 Ctrl, 4 Alt, 8 Meta. Returns
// whether the game took it.
EMSCRIPTEN_KEEPALIVE int hv_key(const char* name, int mods) {
    hv::KeyMods held;
    held.shift = mods & 1;
    held.control = mods & 2;
    held.alt = mods & 4;
    held.super = mods & 8;
    return State().window->model().KeyPress(KeyNamed(name, held.shift), held) ? 1 : 0;
}

// A browser timer of the game's (by GameTimer) ran out `ticks` times.
EMSCRIPTEN_KEEPALIVE void hv_tick(int timer, int ticks) {
    State().window->model().Tick(static_cast<hv::GameTimer>(timer), ticks);
}

// ---- Record entry's name box, a text field of the page's over the window.

// Room for the name box's text as `count` characters (code points), which the page writes in
// before hv_name_edited; after it, the text as the rules hold it.
EMSCRIPTEN_KEEPALIVE char32_t* hv_name_chars(int count) {
    std::u32string& chars = State().nameChars;
    chars.assign(static_cast<std::size_t>(count > 0 ? count : 0), U'\0');
    return chars.data();
}

// The field's text after an edit, with the caret `caret` characters in: held to the name's rules
// as the desktop's box holds its own, then handed to the model. Returns how many characters are
// left, which hv_name_held gives; hv_name_caret says where the caret stands among them.
EMSCRIPTEN_KEEPALIVE int hv_name_edited(int count, int caret) {
    PageState& state = State();
    std::u32string& chars = state.nameChars;
    chars.resize(static_cast<std::size_t>(std::max(0, count)));
    std::size_t caretAt = std::min(static_cast<std::size_t>(std::max(0, caret)), chars.size());
    hv::KeepToNameRules(chars, caretAt);
    state.nameCaret = static_cast<int>(caretAt);
    state.window->model().TypeText(Utf8Of(chars));
    return static_cast<int>(chars.size());
}
EMSCRIPTEN_KEEPALIVE const char32_t* hv_name_held() { return State().nameChars.data(); }
EMSCRIPTEN_KEEPALIVE int hv_name_caret() { return State().nameCaret; }

// A key pressed on the name box (`onOk` 0) or on OK (1), by the browser's name of it, `mods` as
// hv_key takes them. Returns whether record entry took it; the field keeps every other key.
EMSCRIPTEN_KEEPALIVE int hv_name_key(int onOk, const char* name, int mods) {
    using Focus = hv::NameBoxState::Focus;
    return State().window->recordEntry().KeyOn(onOk ? Focus::Ok : Focus::Box, KeyNamed(name, mods & 1)) ? 1 : 0;
}

// The size the page's font gave a text that takes the size of its text, in layout pixels.
EMSCRIPTEN_KEEPALIVE void hv_measured(int id, int width, int height) {
    State().window->model().SetMeasuredSize(id, width, height);
}

// A screen reader pressed control `id`.
EMSCRIPTEN_KEEPALIVE void hv_accessible_press(int id) { State().window->model().AccessiblePress(id); }

// What the pointer at (x, y) of the window's layout pixels is over, as the desktop's toolkit
// finds the widget under it: the control shown there, or -1 the bare wall, -2 the bare window.
EMSCRIPTEN_KEEPALIVE int hv_pointer_over(int x, int y) {
    const hv::ControlId hit = State().window->model().HitTest(x, y);
    if (hit != hv::kNoControl) return hit;
    return hv::Contains(hv::kWall, x, y) ? -1 : -2;
}

// The control whose tooltip shows over control `id`: it, or else the nearest control it lies in
// that has one, as a widget without a tooltip shows its parent's; -1 where none has one.
EMSCRIPTEN_KEEPALIVE int hv_tooltip_owner(int id) {
    const hv::WindowModel& model = State().window->model();
    for (hv::ControlId at = id; at >= 0; at = model.control(at).parent)
        if (!model.control(at).tooltip.empty()) return at;
    return -1;
}

// The window's picture as RGBA bytes, painted afresh.
EMSCRIPTEN_KEEPALIVE const uint8_t* hv_paint_window() {
    PageState& state = State();
    RgbaOfSurface(state.window->Paint(), state.windowRgba);
    return state.windowRgba.data();
}

// ---- The version-information window, which the page shows inside itself while it is open.

EMSCRIPTEN_KEEPALIVE void hv_open_about() {
    PageState& state = State();
    state.about = std::make_unique<hv::PageAboutWindow>(
        hv::AboutModel::BuildTexts{HV_VERSION, HV_HOMEPAGE, HV_CONTACT, HV_COPYRIGHT}, state.icon);
}
EMSCRIPTEN_KEEPALIVE int hv_about_width() { return hv::AboutModel::kWidth; }
EMSCRIPTEN_KEEPALIVE int hv_about_height() { return hv::AboutModel::kHeight; }

EMSCRIPTEN_KEEPALIVE const uint8_t* hv_paint_about() {
    PageState& state = State();
    RgbaOfSurface(state.about->Paint(), state.aboutRgba);
    return state.aboutRgba.data();
}

// The pointer at (x, y) of the about window's layout pixels, as hv_pointer takes it.
EMSCRIPTEN_KEEPALIVE void hv_about_pointer(int kind, int x, int y, int button) {
    hv::AboutModel& about = State().about->model();
    if (kind == 0)
        about.PointerMove(x, y);
    else if (kind == 1)
        about.PointerPress(x, y, ButtonOf(button));
    else
        about.PointerRelease(x, y, ButtonOf(button));
}

// A key by the browser's name of it; returns whether the window took it.
EMSCRIPTEN_KEEPALIVE int hv_about_key(const char* name) {
    return State().about->model().KeyPress(KeyNamed(name, false)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void hv_about_accessible_press(int id) { State().about->model().AccessiblePress(id); }
EMSCRIPTEN_KEEPALIVE void hv_about_measured(int id, int width, int height) {
    State().about->model().SetMeasuredSize(id, width, height);
}

// What the pointer at (x, y) of the about window's layout pixels is over: a control, or -2 the
// window's own area.
EMSCRIPTEN_KEEPALIVE int hv_about_pointer_over(int x, int y) {
    const hv::ControlId hit = State().about->model().HitTest(x, y);
    return hit != hv::kNoControl ? hit : -2;
}

// What the about window changed since the last call, as JSON: its controls (`all`: every one),
// the pages to open, the control a screen reader's focus stands on and whether it closes. Once
// it has closed, the window is gone.
EMSCRIPTEN_KEEPALIVE const char* hv_take_about_output(int all) {
    PageState& state = State();
    hv::AboutModel& about = state.about->model();
    const hv::AboutModel::Output out = about.TakeOutput();
    std::string& json = state.aboutOutput;
    json = "{\"name\":";
    AppendJson(json, hv::AboutModel::kSpokenName);
    json += ",\"controls\":[";
    bool first = true;
    const auto control = [&](hv::ControlId id) {
        if (!first) json += ',';
        first = false;
        const hv::ControlData& d = about.control(id);
        AppendControlData(json, id, d, d.place, d.shown, state.about->PageDrawsText(id));
    };
    if (all) {
        for (hv::ControlId id = 0; id < about.controlCount(); ++id) control(id);
    } else {
        for (hv::ControlId id : out.changedControls) control(id);
    }
    json += "],\"pages\":[";
    first = true;
    for (const std::string& page : out.pagesToOpen) {
        if (!first) json += ',';
        first = false;
        AppendJson(json, page);
    }
    json += "],\"focus\":" + std::to_string(about.focused());
    json += std::string(",\"close\":") + (out.close ? "true" : "false") + '}';
    if (out.close) state.about.reset();
    return json.c_str();
}

// What the model changed since the last call, as JSON: the controls that changed, what to say,
// where the focus stands, the platform's requests, whether the records are to be stored and
// whether the page shows the current screen. `all` lists every control, as the page's first look
// needs. The page paints the window afresh after each.
EMSCRIPTEN_KEEPALIVE const char* hv_take_output(int all) {
    PageState& state = State();
    hv::WindowModel& model = state.window->model();
    hv::WindowModel::Output out = model.TakeOutput();
    std::string& json = state.output;
    json = "{\"controls\":[";
    bool first = true;
    const auto control = [&](hv::ControlId id) {
        if (!first) json += ',';
        first = false;
        AppendControl(json, *state.window, id);
    };
    if (all) {
        for (hv::ControlId id = 0; id < model.controlCount(); ++id) control(id);
    } else {
        // A control inside one that changed shows or hides with it: it is told again too.
        std::vector<bool> told(static_cast<std::size_t>(model.controlCount()), false);
        for (hv::ControlId id : out.changedControls) told[static_cast<std::size_t>(id)] = true;
        for (hv::ControlId id : out.changedControls) control(id);
        for (hv::ControlId id = 0; id < model.controlCount(); ++id) {
            if (told[static_cast<std::size_t>(id)]) continue;
            for (hv::ControlId at = model.control(id).parent; at != hv::kNoControl; at = model.control(at).parent)
                if (told[static_cast<std::size_t>(at)]) {
                    told[static_cast<std::size_t>(id)] = true;
                    control(id);
                    break;
                }
        }
    }
    // What to say, each with how the page's live regions say it: what answers a key or a turn at
    // once, over what the reader was saying, as Orca speaks the desktop's notifications
    // (assertive); a screen's name as it opens, after what the reader is saying (polite).
    json += "],\"say\":[";
    first = true;
    for (const hv::Telling& t : out.tellings) {
        using Kind = hv::Telling::Kind;
        std::string words = t.kind == Kind::Say || t.kind == Kind::SayScreenChange ? t.words : std::string();
        if (t.kind == Kind::SayIfChosen && t.control != hv::kNoControl) {
            const hv::ControlData& d = model.control(t.control);
            if (d.choice && d.chosen) words = SpokenName(d) + " chosen";
        }
        if (words.empty()) continue;
        if (!first) json += ',';
        first = false;
        json += "{\"words\":";
        AppendJson(json, words);
        json += t.kind == Kind::SayScreenChange ? ",\"live\":\"polite\"}" : ",\"live\":\"assertive\"}";
    }
    json += "],\"focus\":";
    hv::ControlId focus = hv::kNoControl;
    bool focusTold = false, sayAgain = false;
    for (const hv::Telling& t : out.tellings) {
        using Kind = hv::Telling::Kind;
        if (t.kind == Kind::Focus || t.kind == Kind::FocusSayAgain) focus = t.control, focusTold = true;
        if (t.kind == Kind::FocusOnceDone) focus = model.FocusToTell(), focusTold = true;
        if (t.kind == Kind::Focus || t.kind == Kind::FocusOnceDone) sayAgain = false;
        if (t.kind == Kind::FocusSayAgain) sayAgain = true;
    }
    json += focusTold ? std::to_string(focus) : "null";
    // A reader that heard the focus stand there already hears its name again, as on the desktop.
    json += std::string(",\"focusSayAgain\":") + (sayAgain ? "true" : "false");
    json += ",\"requests\":[";
    first = true;
    for (const hv::PlatformRequest& r : out.requests) {
        if (!first) json += ',';
        first = false;
        json += "{\"kind\":\"";
        json += RequestName(r.kind);
        json += "\",\"control\":" + std::to_string(r.control) + ",\"x\":" + std::to_string(r.x) +
                ",\"y\":" + std::to_string(r.y) + "}";
    }
    json += "],\"save\":";
    json += state.window->TakeSaveWanted() ? "true" : "false";
    // Each game timer's order: [0 leave, 1 start, 2 restart, 3 stop, its period in ms].
    json += ",\"timers\":[";
    const hv::TimerOrders orders = state.window->TakeTimerOrders();
    for (std::size_t t = 0; t < orders.orders.size(); ++t) {
        if (t) json += ',';
        json += "[" + std::to_string(static_cast<int>(orders.orders[t].kind)) + "," +
                std::to_string(orders.orders[t].intervalMs) + "]";
    }
    json += "],\"boardOrder\":[";
    first = true;
    for (const hv::ControlId id : state.window->BoardReadingOrder()) {
        if (!first) json += ',';
        first = false;
        json += std::to_string(id);
    }
    // The window's name with its screen's, as the desktop's window is named to a screen reader.
    json += "],\"windowName\":";
    AppendJson(json, model.spokenName());
    json += ",\"nameBox\":";
    AppendNameBox(json, *state.window);
    json += '}';
    return json.c_str();
}

}  // extern "C"
