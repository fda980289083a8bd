#include "frame/bring_forward.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace hv {

namespace {

constexpr char kStartupId[] = "startup-id ";
constexpr char kActivationToken[] = "activation-token ";

bool Printable(const QByteArray& token) {
    for (const char c : token)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// The time of the launcher's click, which start-up ids carry as "_TIME<server time>".
std::optional<uint32_t> LaunchTime(const QByteArray& startupId) {
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0) return std::nullopt;
    bool ok = false;
    const uint32_t t = startupId.mid(at + 5).toUInt(&ok);
    return ok && t != 0 ? std::optional<uint32_t>(t) : std::nullopt;
}

// The X server's time now: the time stamp of a property change on a window of our own, on a
// connection of our own, since Qt's connection takes every event for itself.
uint32_t ServerTimeNow() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    uint32_t time = XCB_CURRENT_TIME;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t w = xcb_generate_id(c);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_change_property(c, XCB_PROP_MODE_APPEND, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
        xcb_flush(c);
        while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
            const bool found = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
            if (found) time = reinterpret_cast<xcb_property_notify_event_t*>(e)->time;
            std::free(e);
            if (found) break;
        }
    }
    xcb_disconnect(c);
    return time;
}

// Asks the window manager to activate the window as the user's own request, with the time of
// the launcher's click or else the time now: a window manager that guards the focus weighs
// that time against the player's last input elsewhere. Then tells the launcher that its start
// is over, which the copy that was launched could not, having shown no window.
void ActivateOnX11(QWidget* window, const QByteArray& startupId) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->windowHandle()) return;
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = id;
    m.type = Atom(c, "_NET_ACTIVE_WINDOW");
    m.data.data32[0] = 1;  // from an application
    const std::optional<uint32_t> clicked = LaunchTime(startupId);
    m.data.data32[1] = clicked ? *clicked : ServerTimeNow();
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));

    if (!startupId.isEmpty()) {
        // The start-up notification message, with its closing zero byte, in pieces of 20 bytes.
        QByteArray text = "remove: ID=";
        for (const char ch : startupId) {
            if (ch == ' ' || ch == '"' || ch == '\\') text += '\\';
            text += ch;
        }
        text += '\0';
        const xcb_atom_t begin = Atom(c, "_NET_STARTUP_INFO_BEGIN"), more = Atom(c, "_NET_STARTUP_INFO");
        for (qsizetype at = 0; at < text.size(); at += 20) {
            xcb_client_message_event_t piece{};
            piece.response_type = XCB_CLIENT_MESSAGE;
            piece.format = 8;
            piece.window = id;
            piece.type = at == 0 ? begin : more;
            std::memcpy(piece.data.data8, text.constData() + at,
                        static_cast<size_t>(qMin<qsizetype>(20, text.size() - at)));
            xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&piece));
        }
    }
    xcb_flush(c);
}

}  // namespace

LaunchTokens ThisLaunch() { return {qgetenv("DESKTOP_STARTUP_ID"), qgetenv("XDG_ACTIVATION_TOKEN")}; }

QByteArray FormatLaunch(const LaunchTokens& tokens) {
    QByteArray out;
    if (!tokens.startupId.isEmpty() && Printable(tokens.startupId)) out += kStartupId + tokens.startupId + '\n';
    if (!tokens.activationToken.isEmpty() && Printable(tokens.activationToken))
        out += kActivationToken + tokens.activationToken + '\n';
    return out;
}

LaunchTokens ParseLaunch(const QByteArray& request) {
    LaunchTokens tokens;
    for (const QByteArray& line : request.split('\n')) {
        if (line.startsWith(kStartupId)) tokens.startupId = line.mid(sizeof kStartupId - 1);
        if (line.startsWith(kActivationToken)) tokens.activationToken = line.mid(sizeof kActivationToken - 1);
    }
    if (!Printable(tokens.startupId)) tokens.startupId.clear();
    if (!Printable(tokens.activationToken)) tokens.activationToken.clear();
    return tokens;
}

void BringForward(QWidget* window, const LaunchTokens& launch) {
    if (!window) return;
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    // Qt's own request carries the time of the last input this copy saw, which a window manager
    // that guards the focus refuses; ours goes first. Without a window manager Qt's request
    // sets the focus itself.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) ActivateOnX11(window, launch.startupId);
    // Qt's Wayland plugin hands the compositor the token it finds here at the next activation.
    if (!launch.activationToken.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", launch.activationToken);
    window->activateWindow();
}

}  // namespace hv
