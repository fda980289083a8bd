#pragma once
// What the window model takes in: pointer buttons, named keys and the keys held with them.

#include <cstdint>

namespace hv {

enum class PointerButton { None, Left, Right, Middle, Other };
// The buttons held during a move, as bits.
using PointerButtons = unsigned;
inline constexpr PointerButtons ButtonBit(PointerButton b) {
    return b == PointerButton::None ? 0u : 1u << static_cast<unsigned>(b);
}

// The keys the game knows by name; every other key is Other.
enum class Key { Left, Right, Up, Down, Space, Return, Enter, Tab, Backtab, Escape, F1, N, L, T, Q, Other };
inline constexpr bool IsArrow(Key k) { return k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down; }
inline constexpr bool IsPress(Key k) { return k == Key::Space || k == Key::Return || k == Key::Enter; }

// The keys held with a key: Ctrl, Alt and Super make it a chord of the desktop's.
struct KeyMods {
    bool shift = false, control = false, alt = false, super = false;
    bool Chord() const { return control || alt || super; }
};

}  // namespace hv
