#pragma once
// The main window's controls as anyone reading its widget tree finds them: by object name.
// Each is looked up once per start of the program, for the soak asks for them after every event.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace hv::soak {

class Controls {
public:
    // A new window: what was found in the last one is forgotten.
    void Reset(QWidget* window) {
        window_ = window;
        found_.clear();
    }
    QWidget& window() const { return *window_; }

    // The control of that name, or null while there is none (the name box until record entry first shows).
    template <class T = QWidget>
    T* Find(const std::string& name) const {
        auto it = found_.find(name);
        if (it == found_.end() || !it->second) {
            QObject* o = nullptr;
            // The main window's own: the about window, its child, has an OK button of the same name.
            for (QObject* c : window_->findChildren<QObject*>(QString::fromStdString(name))) {
                const auto* w = qobject_cast<QWidget*>(c);
                if (!w || w->window() == window_) {
                    o = c;
                    break;
                }
            }
            if (!o) return nullptr;
            it = found_.insert_or_assign(name, o).first;
        }
        return qobject_cast<T*>(it->second.data());
    }
    // The control of that name; without it the soak cannot go on.
    template <class T = QWidget>
    T* Named(const std::string& name) const {
        T* control = Find<T>(name);
        if (!control) {
            std::fprintf(stderr, "halvora_soak: the main window has no control named %s of the kind asked for\n",
                         name.c_str());
            std::abort();
        }
        return control;
    }

private:
    QWidget* window_ = nullptr;
    mutable std::unordered_map<std::string, QPointer<QObject>> found_;
};

}  // namespace hv::soak
