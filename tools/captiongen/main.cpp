// Writes caption.png into the assets folder given as argument: the caption bar's texts in each
// of their looks, drawn by the game's fonts exactly as its labels draw them.
#include "gfx/core/png_file.h"
#include "shell/caption_bar.h"
#include "shell/fonts.h"

#include <QApplication>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: captiongen <assets folder>\n");
        return 2;
    }
    const std::string file = std::string(argv[1]) + "/caption.png";
    // No display is needed: the labels draw into pictures.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hv::RegisterFontSubstitutes();
    std::string error;
    if (!hv::WritePng(file, hv::CaptionBar::DrawTextsSheet(), nullptr, &error, hv::PngPacking::FastestToRead)) {
        std::fprintf(stderr, "captiongen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
