#include "frame/display_check.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace hv {

namespace {

// A message's context, kept by its parts: the strings are the program's own literals.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;

// A display that takes the connection and never answers keeps the toolkit waiting for ever; past
// this wait the program ends with the line made ready here.
constexpr unsigned kAnswerWaitSeconds = 5;
QByteArray unansweredLine;
struct sigaction previousAlarm {};

void OnNoAnswer(int) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, unansweredLine.constData(), static_cast<size_t>(unansweredLine.size()));
    ::_exit(1);
}

// What the window system was asked to open, from the variables that name a display. A platform
// setting with options of its own is named as given, as it may name the display itself.
QByteArray WhatWasTried() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const qsizetype colon = platform.indexOf(':');
    const QByteArray platformName = colon < 0 ? platform : platform.left(colon);
    if (!platform.isEmpty() && platformName != "xcb" && !platformName.startsWith("wayland"))
        return "cannot start the window system \"" + platform + "\" (QT_QPA_PLATFORM)";
    const QByteArray given = colon < 0 ? QByteArray() : " (QT_QPA_PLATFORM=" + platform + ")";
    constexpr char kDisplayOption[] = ":display=";
    if (const qsizetype at = platform.indexOf(kDisplayOption); platformName == "xcb" && at >= 0)
        return "cannot open the display \"" + platform.mid(at + sizeof kDisplayOption - 1) + "\"" + given;
    if (x11.isEmpty() && wayland.isEmpty())
        return "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set" + given;
    QByteArray line = "cannot open ";
    if (!x11.isEmpty()) line += "the display \"" + x11 + "\"";
    if (!x11.isEmpty() && !wayland.isEmpty()) line += " nor ";
    if (!wayland.isEmpty()) line += "the Wayland display \"" + wayland + "\"";
    return line + given;
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "halvora: %s\n", WhatWasTried().constData());
        // No destructors run here, so the queued messages are dropped.
        std::_Exit(1);
    }
    heldMessages.append({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

DisplayCheck::DisplayCheck() {
    previousHandler = qInstallMessageHandler(HoldOrFail);
    unansweredLine = "halvora: " + WhatWasTried() + ": it did not answer within " +
                     QByteArray::number(kAnswerWaitSeconds) + " seconds\n";
    struct sigaction action {};
    action.sa_handler = OnNoAnswer;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, &previousAlarm);
    ::alarm(kAnswerWaitSeconds);
}

DisplayCheck::~DisplayCheck() {
    ::alarm(0);
    ::sigaction(SIGALRM, &previousAlarm, nullptr);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& m : heldMessages)
        qt_message_output(m.type, QMessageLogContext(m.file, m.line, m.function, m.category), m.text);
    heldMessages.clear();
}

}  // namespace hv
