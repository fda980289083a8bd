#pragma once
// The screens of the main window; the window holds which one is showing.

namespace hv {

// NewBest is the play screen while the game announces a new best time, with the window disabled.
enum class Screen { Title, Play, NewBest, LevelChooser, Settings, BestTime, RecordEntry };
inline constexpr int kScreenCount = 7;
static_assert(static_cast<int>(Screen::RecordEntry) + 1 == kScreenCount, "a new screen counts too");

}  // namespace hv
