// Runs the soak: `halvora_soak [--events N] [--seed S]`. Prints what it reached; exits with 1
// on a finding.
#include "shell/controls.h"
#include "shell/sheet_loader.h"
#include "tests/soak/monkey.h"
#include "tests/soak/soak.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads only the counts the soak gathered as it ran, so a run cut short by a finding prints what
// it reached up to then.
void Print(const hv::soak::Figures& f, uint64_t seed, double minutes, int findings) {
    using hv::Screen;
    const char* levels[4] = {"Easy", "Normal", "Hard", "Special"};
    std::printf("soak: seed %llu, %ld events in %.1f minutes, %d findings\n", static_cast<unsigned long long>(seed),
                f.events, minutes, findings);
    std::printf("games finished:");
    // Slot k belongs to level k + 1: the soak counts under level() - 1.
    for (int k = 0; k < 4; ++k) std::printf(" %s %d", levels[k], f.finished[k]);
    std::printf("\nnew best times:");
    for (int k = 0; k < 4; ++k) std::printf(" %s %d", levels[k], f.newBests[k]);
    // The names are a set, so "Mia" entered twice and "x" once print as 3 (2 different).
    std::printf("\nnames entered: %d (%zu different)\n", f.namesEntered, f.names.size());
    std::printf("screens (times entered, events on it):\n");
    // A screen counts as entered when a check finds it changed. The title a program opens on adds
    // to the second column but not to the first.
    for (int s = 0; s < hv::kScreenCount; ++s)
        std::printf("  %-17s %6d %8ld\n", hv::soak::ScreenName(static_cast<Screen>(s)), f.entered[s], f.eventsOn[s]);
    std::printf(
        "starts %d (%d on damaged records), about window %d, help page %d, homepage %d, clears %d, "
        "minimised %d\n",
        f.starts, f.damagedStarts, f.aboutOpened, f.helpOpened, f.linksOpened, f.clears, f.minimised);

    std::vector<std::string> all(f.clickable.begin(), f.clickable.end());
    // ClickControl counts a click on any piece under this one key, so it is looked up beside the
    // named controls.
    all.push_back("pieces");
    std::string never;
    std::size_t clicked = 0;
    for (const std::string& name : all) {
        if (f.clicked.count(name))
            ++clicked;
        else
            never += " " + name;
    }
    std::printf("controls clicked: %zu of %zu%s%s\n", clicked, all.size(),
                never.empty() ? "" : "; never:", never.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    long events = 100000;
    uint64_t seed = 1;
    // Options are read in pairs, so a last one without its value is ignored: "--events 500 --seed"
    // runs 500 events on seed 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--events") == 0) events = std::atol(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    // Qt picks its platform when QApplication is built, so this must come first. A platform
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hv::RegisterFontSubstitutes();

    // The soak keeps a reference to these, so they must outlive it.
    hv::Sheets sheets;
    QPixmap icon;
    QString error;
    if (!hv::LoadSheets(QStringLiteral(HV_SOURCE_DIR "/assets"), sheets, icon, &error)) {
        std::fprintf(stderr, "halvora_soak: %s\n", error.toLocal8Bit().constData());
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    int findings = 0;
    {
        hv::soak::Soak soak(events, seed, sheets);
        findings = soak.Run();
        const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
        // The figures live inside the soak, so they are printed before the block destroys it.
        Print(soak.figures(), seed, minutes, findings);
    }
    return findings ? 1 : 0;
}
