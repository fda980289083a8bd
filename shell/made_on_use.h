#pragma once
// A control made the first time it is used rather than with the window.

#include <functional>
#include <utility>

namespace hv {

template <class T>
class MadeOnUse {
public:
    explicit MadeOnUse(std::function<T*()> make) : make_(std::move(make)) {}
    T* get() const {
        if (!made_) made_ = make_();
        return made_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    // The control if it has been made, without making it.
    T* made() const { return made_; }

private:
    std::function<T*()> make_;
    mutable T* made_ = nullptr;
};

}  // namespace hv
