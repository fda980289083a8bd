// Writes the picture sheets and the program picture into the folder given as argument, the
// icon theme's pictures into its icons/ folder, and a contact sheet of the piece art into the
// file given as the optional second argument.
#include "gfx/core/png_file.h"
#include "tools/sheetgen/contact.h"
#include "tools/sheetgen/sheetgen.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: sheetgen <assets folder> [contact sheet png]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const hv::SheetArt art = hv::DrawSheets();
    struct Out {
        const char* file;
        const hv::Surface* s;
        const std::vector<uint8_t>* alpha;
    };
    const Out outs[] = {{"cpic.png", &art.pieces, nullptr},    {"bpic.png", &art.wallTiles, nullptr},
                        {"MsgP.png", &art.words, nullptr},     {"OkP.png", &art.okWord, nullptr},
                        {"Title.png", &art.titleArt, nullptr}, {"icon.png", &art.icon, &art.iconAlpha}};
    for (const Out& o : outs) {
        std::string error;
        // The game reads these at every start; the theme's pictures below are the desktop's.
        if (!hv::WritePng(dir + "/" + o.file, *o.s, o.alpha, &error, hv::PngPacking::FastestToRead)) {
            std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
            return 1;
        }
    }
    std::error_code made;
    std::filesystem::create_directories(dir + "/icons", made);
    for (const hv::ThemeIcon& icon : hv::DrawThemeIcons()) {
        const std::string size = std::to_string(icon.size);
        std::string error;
        if (!hv::WritePng(dir + "/icons/" + size + "x" + size + ".png", icon.picture, &icon.alpha, &error)) {
            std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
            return 1;
        }
    }
    if (argc == 3) {
        std::string error;
        if (!hv::WritePng(argv[2], hv::art::DrawContactSheet(art.pieces), nullptr, &error)) {
            std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
