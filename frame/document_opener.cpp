#include "frame/document_opener.h"

#include "frame/session_bus.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace hv {

namespace {

constexpr const char* kSchemes[] = {"file", "http", "https"};

// xdg-open that ends with a failure soon after its start found no way to open the document; one
// that ends later was the browser itself, run in the foreground, closed by the player.
constexpr qint64 kQuickFailureMs = 10000;

}  // namespace

NotOpenedReports& NotOpenedReports::Get() {
    static NotOpenedReports reports;
    return reports;
}

DocumentOpener::DocumentOpener() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
}

DocumentOpener::~DocumentOpener() {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void DocumentOpener::open(const QUrl& url) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        bool opened = false;
        WithChildEnvironment([&url, &opened] { opened = QDesktopServices::openUrl(url); });
        for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
        if (!opened) emit NotOpenedReports::Get().notOpened(url);
        return;
    }
    // No parent: the handler, and a browser it runs in the foreground, may outlive the game.
    auto* handler = new QProcess;
    handler->setProgram(opener);
    handler->setArguments({QString::fromUtf8(url.toEncoded())});
    handler->setProcessEnvironment(ChildEnvironment());
    handler->setProcessChannelMode(QProcess::ForwardedChannels);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(handler, &QProcess::finished, handler,
                     [handler, url, started](int exitCode, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || exitCode != 0) && started->elapsed() < kQuickFailureMs)
                             emit NotOpenedReports::Get().notOpened(url);
                         handler->deleteLater();
                     });
    QObject::connect(handler, &QProcess::errorOccurred, handler, [handler, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        emit NotOpenedReports::Get().notOpened(url);
        handler->deleteLater();
    });
    handler->start();
}

}  // namespace hv
