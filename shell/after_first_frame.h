#pragma once
// Work that the first picture of a window need not wait for.

#include <functional>

class QWidget;

namespace hv {

// Runs `work` once, in the event loop, just after `window` has painted for the first time, or
// after half a second if it has not painted by then (a window started hidden).
void AfterFirstFrame(QWidget* window, std::function<void()> work);

}  // namespace hv
