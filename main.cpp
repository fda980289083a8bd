// Wires the program together: one copy only, the sheets checked, then the main window.
#include "frame/bring_forward.h"
#include "frame/command_line.h"
#include "frame/desktop_scale.h"
#include "frame/display_check.h"
#include "frame/document_opener.h"
#include "frame/end_on_signals.h"
#include "frame/platform.h"
#include "frame/session_bus.h"
#include "frame/single_copy.h"
#include "records/best_store.h"
#include "shell/about_settings.h"
#include "shell/after_first_frame.h"
#include "shell/controls.h"
#include "shell/sheets_read_ahead.h"
#include "window/main_window.h"
#include "window/window_zoom.h"

#include <QApplication>
#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    const hv::CommandLine command = hv::ReadCommandLine(argc, argv);
    switch (command.request) {
        case hv::CommandLine::Request::kHelp: return hv::PrintAnswer(hv::Usage());
        case hv::CommandLine::Request::kVersion: return hv::PrintAnswer("halvora " HV_VERSION "\n");
        case hv::CommandLine::Request::kWrong:
            std::fprintf(stderr, "halvora: %s\n%s", command.wrong.c_str(), hv::Usage().c_str());
            return 2;
        case hv::CommandLine::Request::kPlay: break;
    }
    // A file-size limit fails a save with EFBIG instead of ending the game.
    hv::IgnoreFileSizeSignal();
    // Before anything can reach for a session bus: where none runs, the game starts none.
    hv::NoSessionBusOfOurOwn();
    // Being told to end (a logout, a kill from a task manager, Ctrl+C) ends the game as its close
    // button does, between two handlers, so no save is cut short; one told while the game starts
    // ends it once its window is up.
    hv::EndOnSignals endOnSignals;
    const hv::LaunchTokens launch = hv::ThisLaunch();
    // Whole device pixels only, so the pixel art scales crisply: the screen's own factor is
    // rounded, and a fractional one asked of Qt is shown by the windows' zoom instead.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    const hv::DesktopScale desktopScale;
    // A launch that will run the game decodes its sheets while the toolkit connects to the display;
    // one that sees a running copy to hand over to decodes none.
    hv::SheetsReadAhead sheetsAhead(hv::SingleCopy::RunningCopySeen() ? std::string() : hv::ProgramFolderBeforeStart());
    std::optional<hv::DisplayCheck> displayCheck(std::in_place);
    QApplication app(argc, argv);
    displayCheck.reset();
    desktopScale.GiveBack();
    QApplication::setApplicationName(QStringLiteral("halvora"));
    // The desktop entry's id: the app id on Wayland, by which the desktop finds the entry's
    // name and icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral(HV_APP_ID));

    // A later launch hands its tokens to the running copy, which comes forward, and ends
    // without touching a file; one started while the running copy is still starting waits.
    hv::SingleCopy single;
    switch (single.AcquireOrHandOver(hv::FormatLaunch(launch), 10000)) {
        case hv::SingleCopy::Start::Run: break;
        case hv::SingleCopy::Start::HandedOver: return 0;
        case hv::SingleCopy::Start::Unanswered: return 1;  // the reason is printed
    }

    const QString program = hv::ProgramFolder();
    hv::Sheets sheets;
    QPixmap icon;
    QString error;
    if (!sheetsAhead.Take(program + QStringLiteral("/assets"), sheets, icon, &error)) {
        std::fprintf(stderr, "halvora: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    hv::RegisterFontSubstitutes();
    // The help page and the homepage open through xdg-open, whose failure the window tells.
    const hv::DocumentOpener documentOpener;
    QApplication::setWindowIcon(QIcon(icon));

    // Records that cannot stay in the program's folder start from the copies there.
    const QString records = hv::RecordsFolder(program);
    hv::MainWindow window(std::move(sheets), icon, records, records == program ? QString() : program,
                          hv::SystemClockReading, hv::SteadyClockReading);
    endOnSignals.Start([&window] { window.EndProgram(); });
    hv::WindowZoom zoom(&window, desktopScale.factor(), hv::ZoomSetting(hv::ZoomSetting::PlayersFile()));
    zoom.Start();
    window.show();
    hv::LoadFontsAtFirstInput(&window);
    // A later launch waits for the running copy to listen, so the first frame need not.
    hv::AfterFirstFrame(&window, [&single, &window] {
        single.Listen([&window](const QByteArray& request) { hv::BringForward(&window, hv::ParseLaunch(request)); });
    });
    return app.exec();
}
