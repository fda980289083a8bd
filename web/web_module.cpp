// What the page calls in the module: the sheets handed over as the browser decoded them, the
// window's picture, and the record files read and written by the records' own format code.
// Plain C functions, so that the page reaches them without generated bindings.

#include "gfx/core/layout.h"
#include "gfx/core/sheets.h"
#include "records/best_store.h"
#include "web/title_window.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>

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
    hv::Surface window;
    std::vector<uint8_t> windowRgba;
    hv::BestRecords records = hv::ClearedBest();
    std::string fileBytes;  // what hv_record_file last formatted
};

PageState& State() {
    static PageState state;
    return state;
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

}  // namespace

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

// Paints the window in the records' colour and returns its RGBA bytes, or null while a sheet
// is missing.
EMSCRIPTEN_KEEPALIVE const uint8_t* hv_paint_window() {
    PageState& state = State();
    if (state.sheetsTaken != (1u << kSheetCount) - 1) return nullptr;
    hv::PaintTitleWindow(state.window, state.sheets, state.icon, state.records.settings.colour);
    const hv::Surface& w = state.window;
    state.windowRgba.resize(static_cast<std::size_t>(w.width()) * w.height() * 4);
    for (int y = 0; y < w.height(); ++y)
        for (int x = 0; x < w.width(); ++x) {
            const hv::Pixel p = w.pixel(x, y);
            uint8_t* out = state.windowRgba.data() + (static_cast<std::size_t>(y) * w.width() + x) * 4;
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
            out[3] = 0xFF;
        }
    return state.windowRgba.data();
}

// Room for the page to write a record file's bytes into; hv_read_records frees it.
EMSCRIPTEN_KEEPALIVE char* hv_bytes_buffer(int bytes) {
    return new char[static_cast<std::size_t>(bytes > 0 ? bytes : 1)];
}

// The records from the stored bestt.dat and bestn.dat bytes, each read over the defaults as the
// desktop reads its files: a missing file (null) leaves the defaults, a damaged one what it holds
// whole. Both buffers are freed.
EMSCRIPTEN_KEEPALIVE void hv_read_records(char* bestT, int bestTSize, char* bestN, int bestNSize) {
    PageState& state = State();
    state.records = hv::ClearedBest();
    if (bestT) hv::ParseBestT(std::string_view(bestT, static_cast<std::size_t>(bestTSize)), state.records);
    if (bestN) hv::ParseBestN(std::string_view(bestN, static_cast<std::size_t>(bestNSize)), state.records);
    delete[] bestT;
    delete[] bestN;
}

// The records as file `which` (0 bestt.dat, 1 bestn.dat) holds them; hv_record_file_size gives
// its length. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* hv_record_file(int which) {
    PageState& state = State();
    state.fileBytes = which == 0 ? hv::FormatBestT(state.records) : hv::FormatBestN(state.records);
    return state.fileBytes.data();
}
EMSCRIPTEN_KEEPALIVE int hv_record_file_size() { return static_cast<int>(State().fileBytes.size()); }

}  // extern "C"
