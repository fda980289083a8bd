#pragma once
// A window of the game as the window benchmarks watch it: every drawing request seen as a raw
// DAMAGE rectangle (its area is what the request sends), and after each batch the drawn area
// read back, counting the pixels whose colour changed. Pointer moves and clicks go through the
// X server's test extension, as a player's would.

#include "bench/x_session.h"

namespace hv::xbench {

struct Counts {
    uint64_t sent = 0, changed = 0;
};
inline Counts operator-(const Counts& a, const Counts& b) { return {a.sent - b.sent, a.changed - b.changed}; }

class Screen {
    static constexpr int kWidth = 417, kHeight = 299;  // the game's window

public:
    Screen(Observer& obs, xcb_window_t w) : obs_(obs), w_(w), pixels_(static_cast<std::size_t>(kWidth) * kHeight) {
        Read(0, 0, kWidth, kHeight, false);
        xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
            obs.connection(), xcb_translate_coordinates(obs.connection(), w, obs.root(), 0, 0), nullptr);
        if (!t) Die("the game's window has no place");
        x0_ = t->dst_x;
        y0_ = t->dst_y;
        free(t);
        Seen& s = obs_.windows()[w_];
        s.dx1 = -1;
        base_ = s.pixelsDrawn;
    }

    // Where the window's top left corner is on the screen.
    int left() const { return x0_; }
    int top() const { return y0_; }

    // What was sent and changed so far.
    Counts counts() const { return {obs_.windows()[w_].pixelsDrawn - base_, changed_}; }

    // Serves the X connection for up to `ms`, reading back whatever the game draws, until `cond`.
    template <class Cond>
    bool WaitFor(double ms, Cond cond) {
        const double end = Now() + ms;
        Seen& s = obs_.windows()[w_];
        for (;;) {
            obs_.Pump(end, [&] { return s.dx1 >= 0 || cond(); });
            if (s.dx1 >= 0) {
                const int x = std::max(0, s.dx0), y = std::max(0, s.dy0);
                const int w = std::min(kWidth, s.dx1) - x, h = std::min(kHeight, s.dy1) - y;
                s.dx0 = s.dy0 = 1 << 30;
                s.dx1 = s.dy1 = -1;
                if (w > 0 && h > 0) Read(x, y, w, h, true);
            }
            if (cond()) return true;
            if (Now() >= end) return false;
        }
    }
    void Wait(double ms) {
        WaitFor(ms, [] { return false; });
    }

    uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }
    // The size x size pixels from (x, y), row by row.
    std::vector<uint32_t> Block(int x, int y, int size) const {
        std::vector<uint32_t> b;
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i) b.push_back(at(x + i, y + j));
        return b;
    }

    // The pointer to (x, y) in the window.
    void MoveTo(int x, int y) {
        xcb_connection_t* c = obs_.connection();
        xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, obs_.root(), static_cast<int16_t>(x0_ + x),
                            static_cast<int16_t>(y0_ + y), 0);
        xcb_flush(c);
    }
    // A key pressed and released, by its keycode.
    void Key(uint8_t keycode) {
        xcb_connection_t* c = obs_.connection();
        xcb_test_fake_input(c, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
    }
    void Click(int x, int y) {
        xcb_connection_t* c = obs_.connection();
        MoveTo(x, y);
        Wait(30);
        xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
        Wait(20);
        xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c);
    }

private:
    void Read(int x, int y, int w, int h, bool count) {
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            obs_.connection(),
            xcb_get_image(obs_.connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, w_, static_cast<int16_t>(x),
                          static_cast<int16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(h), ~0u),
            nullptr);
        if (!r) return;  // the window went away
        const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(r));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const uint32_t p = data[static_cast<std::size_t>(j) * w + i] & 0xFFFFFF;
                uint32_t& old = pixels_[static_cast<std::size_t>(y + j) * kWidth + x + i];
                if (count && p != old) ++changed_;
                old = p;
            }
        free(r);
    }

    Observer& obs_;
    xcb_window_t w_;
    std::vector<uint32_t> pixels_;
    uint64_t changed_ = 0, base_ = 0;
    int x0_ = 0, y0_ = 0;
};

}  // namespace hv::xbench
